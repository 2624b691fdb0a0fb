#pragma once
#include "sky/Objects/Solar/Surface/SolidSurface.h"

#include <string>

namespace Morvane {
class LodResourceLoaderHelper;
}

namespace Morvane::Sky {

// A planet's moon: its own model and maps from the small-body content pack
// when that was downloaded, else the moon maps and sphere the build made.
class PlanetMoonSurface : public SolidSurface {
public:
    static void RegisterComponentType();
    void ConfigureLoader() override;
    // Whether the pack has a main map at some level.
    static bool HasPack(const LodResourceLoaderHelper& helper, const std::string& pack);
};

} // namespace Morvane::Sky
