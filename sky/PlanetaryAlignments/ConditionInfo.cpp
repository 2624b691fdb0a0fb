/*
 * Turns an alignment condition into one line of text, with the skip rule named by
 * SkippablePlanetsName.
 */
#include "sky/PlanetaryAlignments/ConditionInfo.h"

namespace Morvane::PlanetaryAlignments {

std::string ConditionInfo::ToString() const {
    return "Planet count = " + std::to_string(PlanetCount) + ", angle = " + std::to_string(LimitAngle) +
           "\u00b0, skip " + SkippablePlanetsName(SkippablePlanets);
}

} // namespace Morvane::PlanetaryAlignments
