// The Moon's disc during a lunar eclipse: the plain disc darkened by the Earth's shadow.
#define EARTH_SHADOW
#include "Interface/PlanetSprite"
