// One pass of the rectangle blur.
#define BLUR_SGX
#define BLUR_VERTICAL
#include "Interface/BlurRect"
