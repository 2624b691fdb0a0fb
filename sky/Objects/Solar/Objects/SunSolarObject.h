#pragma once
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

namespace Morvane::Sky {

// The type of the Sun's object (id 0, no parent, not a moon); it behaves as any planet.
class SunSolarObject : public PlanetSolarObject {
public:
    using PlanetSolarObject::PlanetSolarObject;
};

} // namespace Morvane::Sky
