// One pass of the sky blur.
#define BLUR_DOWNSAMPLE
#include "CamerasEffects/Blur"
