// One pass of the sky blur.
#define BLUR_VERTICAL
#include "CamerasEffects/Blur"
