#pragma once

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Base of the geocentric lunar theories: the Moon's sidereal period and a
// radius around the Earth that it never leaves.
class LunarOrbit : public CachingOrbit {
public:
    static constexpr double Period = 27.321661;
    static constexpr double BoundingRadius = 486604.8;

    double getPeriod() const override { return Period; }
    double getBoundingRadius() const override { return BoundingRadius; }
};

} // namespace Morvane::Astronomy::Planets::Celestia
