/*
 * Converts ad unit types to names and back through one table, so both directions use the same
 * spelling.
 */
#include "common/Services/Ads/AdUnitType.h"

#include <array>
#include <cctype>
#include <utility>

namespace Morvane::Service::Ads {
namespace {

// A new type needs a row here and a larger array size.
constexpr std::array<std::pair<AdUnitType, const char*>, 6> kNames{{
    {AdUnitType::MOBILEADS, "MOBILEADS"},
    {AdUnitType::VIDEONETWORK, "VIDEONETWORK"},
    {AdUnitType::SOCIALAUDIENCE, "SOCIALAUDIENCE"},
    {AdUnitType::PHONEMAKER, "PHONEMAKER"},
    {AdUnitType::MEDIATION, "MEDIATION"},
    {AdUnitType::ADMANAGER, "ADMANAGER"},
}};

} // namespace

std::string AdUnitTypeName(AdUnitType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    // A value without a row, such as 9, gives "9", which ParseAdUnitType does not read back.
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<AdUnitType> ParseAdUnitType(const std::string& text) {
    std::string upper = text;
    // The unsigned char cast matters: toupper is undefined for negative char values.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [value, name] : kNames)
        if (upper == name) return value;
    return std::nullopt;
}

} // namespace Morvane::Service::Ads
