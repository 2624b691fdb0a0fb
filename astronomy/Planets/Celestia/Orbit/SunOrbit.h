#pragma once

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The origin of the heliocentric system: the Sun stays at the centre.
class SunOrbit : public CachingOrbit {
public:
    double getPeriod() const override { return 0; }
    double getBoundingRadius() const override { return 0; }
    Vector3D computePosition(double /*jd*/) override { return Vector3D(0, 0, 0); }
};

} // namespace Morvane::Astronomy::Planets::Celestia
