// The camera-picture pass of the compositing material.
#define SIMPLEMAT_AR
#include "CamerasEffects/SimpleMat"
