// The Milky Way box cross-fading two bands.
#define GALA_BLEND
#include "Sky/GalaFace"
