#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Sky::SkyCalculator {

// How good one night is for watching the sky at one place, 0 to 100, with
// the formula values it was made of.
class StargazingIndex {
public:
    double LocalNightJd = 0;
    std::optional<LocationService::Location> Location;
    double MoonFormulaValue = 0;
    double PlanetsFormulaValue = 0;
    double LightPollution = 0;
    double Cloudiness = 0;
    double CloudinessFormulaValue = 0;
    double Visibility = 0;
    double VisibilityFormulaValue = 0;
    std::int32_t MagicValue = 0;

    // "Poor" up to 40, "Fair" to 60, "Good" to 80, "Great" above.
    static std::string GetMagicLevel(int magicValue);
    std::string GetMagicLevel() const { return GetMagicLevel(MagicValue); }

    // None without a place or a night.
    std::optional<Json> ToDictionary() const;
    static std::optional<StargazingIndex> FromDictionary(const Json* dictionary);
};

} // namespace Morvane::Sky::SkyCalculator
