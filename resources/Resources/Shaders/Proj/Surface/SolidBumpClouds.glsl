// The picture globe with clouds: the sky's globe program, its cloud layer always on.
#define CLOUDS
#include "Morvane/Planet"
