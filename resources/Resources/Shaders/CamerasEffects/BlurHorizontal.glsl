// One pass of the sky blur.
#define BLUR_HORIZONTAL
#include "CamerasEffects/Blur"
