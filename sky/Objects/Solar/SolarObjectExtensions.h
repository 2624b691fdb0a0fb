#pragma once
#include <functional>

namespace Morvane::Sky {

class SolarObject;

// The smallest on-screen size a solar body is drawn at, in pixels. A
// component may install GetMinAllowablePixelSize; without it the default
// rule holds. Main thread.
class SolarObjectExtensions {
public:
    using MinAllowablePixelSizeHook = std::function<float(const SolarObject*)>;
    static MinAllowablePixelSizeHook GetMinAllowablePixelSize;

    static float MinAllowablePixelSize(const SolarObject* solarObject);
    // 10 for a selectable planet, 4 for another planet, 8 for a mission, 4
    // for the rest and for none, in big-kind pixel scales.
    static float DefaultMinAllowablePixelSize(const SolarObject* solarObject);
    // The Sun and the planets Mercury to Neptune.
    static bool IsClassicSolarObject(const SolarObject* solarObject);
};

} // namespace Morvane::Sky
