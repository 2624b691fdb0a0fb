#pragma once
#include <optional>

namespace Morvane::Noctilo {

// The sky core's global shader state, pushed only when it changes:
// "_DeviceScreenParams" (width, height, aspect, big pixel scale),
// "NIGHTMODE_ON"/"NIGHTMODE_OFF" and "_ProjectionQuality". On a desktop the
// window's size is published as it is; the resolution is never forced.
// Main thread only.
class SkyShaderGlobals {
public:
    // True when it published (and reset the cached pixel scales).
    bool PublishScreenParams(int width, int height, float aspect);
    bool PublishNightMode(bool on);
    bool PublishProjectionQuality(bool high);

private:
    std::optional<int> width_, height_;
    std::optional<float> aspect_;
    std::optional<bool> night_, quality_;
};

} // namespace Morvane::Noctilo
