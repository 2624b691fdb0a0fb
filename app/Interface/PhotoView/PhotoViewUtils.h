#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/FloatRange.h"

namespace Morvane::Noctilo {

// The ISO and exposure values offered for a camera's ranges, the nearest
// entry of such a list, and their texts. Single precision, as the camera's
// ranges are.
class PhotoViewUtils {
public:
    // Ascending.
    static std::vector<float> ChooseIsoValues(const FloatRange& range);
    // Seconds, longest first.
    static std::vector<float> ChooseExposureValues(const FloatRange& seconds);
    // Ties keep the earlier entry; none for an empty list or a value that is not a number.
    static std::optional<int> FindIndexForNearest(float x, const std::vector<float>& values);

    static std::string FormatIso(float iso);
    static std::vector<std::string> FormatIso(const std::vector<float>& values);
    // Whole seconds, or "1/n" below a second; empty for 0 and less.
    static std::string FormatExposure(float seconds);
    static std::vector<std::string> FormatExposure(const std::vector<float>& values);
    static std::string FormatExposureWithSeconds(float seconds);
};

} // namespace Morvane::Noctilo
