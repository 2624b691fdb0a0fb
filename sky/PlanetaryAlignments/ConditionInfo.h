#pragma once
#include <cstdint>
#include <string>

#include "sky/PlanetaryAlignments/SkippablePlanets.h"

namespace Morvane::PlanetaryAlignments {

// What counts as an alignment: how many planets within how many degrees of
// azimuth, and whether Uranus and Neptune may be among them.
class ConditionInfo {
public:
    ConditionInfo(std::int32_t planetCount, std::int32_t limitAngle, PlanetaryAlignments::SkippablePlanets skippable)
        : PlanetCount(planetCount), LimitAngle(limitAngle), SkippablePlanets(skippable) {}

    std::int32_t PlanetCount;
    std::int32_t LimitAngle; // degrees
    PlanetaryAlignments::SkippablePlanets SkippablePlanets;

    std::string ToString() const;
};

} // namespace Morvane::PlanetaryAlignments
