// One pass of the rectangle blur.
#define BLUR_CONE
#include "Interface/BlurRect"
