#pragma once

namespace Morvane::Noctilo {

// Sky features by the device's graphics tier (Device::Quality; higher allows more).
class FeatureAvailability {
public:
    static bool SupportStarTwinkle();
    static bool SupportStarTrails();
    static bool SupportWater();
    static bool SupportSunEffect();
    static bool SupportStarsInBlur();
    // 4 from level 3 up, else 0.
    static int SupportInterfaceBlur();
    static bool SupportPreloadSelectedObject() { return true; }
};

} // namespace Morvane::Noctilo
