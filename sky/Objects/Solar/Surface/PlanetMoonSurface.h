#pragma once
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Morvane::Sky {

// A planet's moon with its own model in the small-body content pack.
class PlanetMoonSurface : public SolidSurface {
public:
    static void RegisterComponentType();
    void ConfigureLoader() override;
};

} // namespace Morvane::Sky
