#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Service::Ads {

// The ad network of an interstitial unit. The names are the rules' unit types
// (any case) and the analytics' "Type".
enum class AdUnitType : int32_t {
    MOBILEADS = 0,
    VIDEONETWORK = 1,
    SOCIALAUDIENCE = 2,
    PHONEMAKER = 3, // no adapter
    MEDIATION = 4,
    ADMANAGER = 5, // no ad is made for it
};

// The upper-case name; the decimal value for a value without one.
std::string AdUnitTypeName(AdUnitType type);
// Without regard to case; none for a text that names no type.
std::optional<AdUnitType> ParseAdUnitType(const std::string& text);

} // namespace Morvane::Service::Ads
