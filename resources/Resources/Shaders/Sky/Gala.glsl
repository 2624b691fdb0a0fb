// The Milky Way box drawn with one band.
#include "Sky/GalaFace"
