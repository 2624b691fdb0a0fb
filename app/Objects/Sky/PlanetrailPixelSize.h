#pragma once
#include <functional>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

// In planetrail mode, a body's sprite size in pixels (0 for an object without a sprite): what the
// sky viewer gives as the body's pixel size then. The solar layer binds it while it lives.
inline std::function<float(const Sky::SkyObject&)>& PlanetrailPixelSize() {
    static std::function<float(const Sky::SkyObject&)> measure;
    return measure;
}

} // namespace Morvane::Noctilo
