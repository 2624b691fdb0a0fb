#pragma once

#include "astronomy/Planets/Celestia/Orbit/Orbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Base of the theories that are costly to evaluate: remembers the position
// and velocity of the last date asked (one slot shared by both) so that the
// several reads of a body at one date in a frame run the theory once.
class CachingOrbit : public Orbit {
public:
    static constexpr double BoundingRadiusSlack = 1.2;
    static constexpr double ORBITAL_VELOCITY_DIFF_DELTA = 1.0 / 1440.0;

    Vector3D positionAtTime(double jdTdb) override;
    Vector3D velocityAtTime(double jdTdb) override;

    // The theory itself, without touching the cache.
    virtual Vector3D computePosition(double jdTdb) = 0;
    // Kilometres per day by a one-minute forward difference.
    virtual Vector3D computeVelocity(double jdTdb);

private:
    Vector3D lastPosition{0, 0, 0};
    Vector3D lastVelocity{0, 0, 0};
    double lastTime = -1e30;
    bool positionCacheValid = false;
    bool velocityCacheValid = false;
};

} // namespace Morvane::Astronomy::Planets::Celestia
