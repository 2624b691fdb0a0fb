#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One size a camera can deliver and its frame rate there.
struct WebCamResolution {
    int width = 0;
    int height = 0;
    double refreshRate = 0;

    bool operator==(const WebCamResolution&) const = default;
    // "1920 x 1080 @ 30Hz", the form the logs use.
    std::string ToString() const;
};

// A camera as the device list reports it; resolutions are none when the back
// end cannot enumerate them.
struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
    std::optional<std::vector<WebCamResolution>> availableResolutions;
};

} // namespace Engine
