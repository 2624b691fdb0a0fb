// One pass of the rectangle blur.
#define BLUR_HORIZONTAL
#include "Interface/BlurRect"
