#pragma once
#include <optional>
#include <string>

namespace Morvane::StarSpotter {

// A camera picture size in pixels.
struct CameraResolution {
    int width = 0;
    int height = 0;
    bool operator==(const CameraResolution&) const = default;
    std::string ToString() const { return std::to_string(width) + " x " + std::to_string(height); }
};

// A size with the frame rate asked for it, when one was.
struct CameraConfiguration {
    CameraResolution resolution;
    std::optional<int> frameRate;
    bool operator==(const CameraConfiguration&) const = default;
};

} // namespace Morvane::StarSpotter
