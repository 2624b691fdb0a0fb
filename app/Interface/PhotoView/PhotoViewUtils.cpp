#include "app/Interface/PhotoView/PhotoViewUtils.h"

#include <cmath>
#include <limits>

#include "common/Localization/Localization.h"

namespace Morvane::Noctilo {
namespace {
constexpr int kLastDoubledDenominator = 10000;
std::string Rounded(float v) { return std::to_string(static_cast<int>(v + 0.5f)); }
} // namespace

std::vector<float> PhotoViewUtils::ChooseIsoValues(const FloatRange& range) {
    std::vector<float> out;
    // The two lowest steps are offered whatever the top of the range.
    if (range.Low() <= 25) out.push_back(25);
    if (range.Low() <= 50) out.push_back(50);
    for (float iso = 100; iso <= range.High(); iso += 100)
        if (iso >= range.Low()) out.push_back(iso);
    return out;
}

std::vector<float> PhotoViewUtils::ChooseExposureValues(const FloatRange& seconds) {
    std::vector<float> out;
    const float low = seconds.Low(), high = seconds.High();
    if (std::isfinite(high) && high >= 1)
        for (int s = static_cast<int>(high); s >= 1; --s) out.push_back(static_cast<float>(s));
    for (int d = 2; d <= 9; ++d) {
        float v = 1.0f / static_cast<float>(d);
        if (v > high) continue;
        if (v < low) break;
        out.push_back(v);
    }
    for (int d = 10; d <= kLastDoubledDenominator; d *= 2) {
        float v = 1.0f / static_cast<float>(d);
        if (v > high) continue;
        if (v < low) break;
        out.push_back(v);
    }
    return out;
}

std::optional<int> PhotoViewUtils::FindIndexForNearest(float x, const std::vector<float>& values) {
    std::optional<int> best;
    float bestDifference = std::numeric_limits<float>::max();
    for (size_t i = 0; i < values.size(); ++i) {
        float d = std::abs(values[i] - x);
        if (d < bestDifference) {
            bestDifference = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::string PhotoViewUtils::FormatIso(float iso) { return Rounded(iso); }

std::vector<std::string> PhotoViewUtils::FormatIso(const std::vector<float>& values) {
    std::vector<std::string> out;
    for (float v : values) out.push_back(FormatIso(v));
    return out;
}

std::string PhotoViewUtils::FormatExposure(float seconds) {
    if (!(seconds > std::numeric_limits<float>::denorm_min())) return "";
    if (seconds >= 1) return Rounded(seconds);
    return "1/" + Rounded(1.0f / seconds);
}

std::vector<std::string> PhotoViewUtils::FormatExposure(const std::vector<float>& values) {
    std::vector<std::string> out;
    for (float v : values) out.push_back(FormatExposure(v));
    return out;
}

std::string PhotoViewUtils::FormatExposureWithSeconds(float seconds) {
    return FormatExposure(seconds) + Localization::Localize("ssecond");
}

} // namespace Morvane::Noctilo
