#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/DoubleRange.h"

namespace Morvane::PlanetaryAlignments {

// Planets that are all up at night together for a while: what the azimuth
// check then samples.
struct PotentialPlanetaryAlignmentInfo {
    std::shared_ptr<std::vector<std::int32_t>> PlanetIds;
    DoubleRange Interval; // Julian dates

    // The same array object and the same interval.
    friend bool operator==(const PotentialPlanetaryAlignmentInfo& a, const PotentialPlanetaryAlignmentInfo& b) {
        return a.PlanetIds == b.PlanetIds && a.Interval == b.Interval;
    }
};

} // namespace Morvane::PlanetaryAlignments
