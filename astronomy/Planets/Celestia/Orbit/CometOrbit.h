#pragma once

#include "astronomy/Planets/Celestia/Orbit/Orbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Comet orbit from perihelion elements in astronomical units, for elliptic,
// parabolic and hyperbolic orbits. Angles and the mean motion are given in
// degrees (per day) and kept in radians.
class CometOrbit : public Orbit {
public:
    // Bound of the hyperbolic solver; it converges in a handful of steps for finite input.
    static constexpr int MaxHyperbolicSteps = 100;

    double EPSILON;
    double ParabolicEccentricityBorder;
    double pericenterDistance;
    double eccentricity;
    double timeAtPerihelion;
    double meanMotion;
    double ascendingNode;
    double inclination;
    double argOfPerhelion;

    CometOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
               double argOfPerhelion, double timeAtPerihelion, double meanMotion);

    Vector3D positionAtTime(double jdTdb) override;
    // The comet theory carries no velocity: always the zero vector.
    Vector3D velocityAtTime(double jdTdb) override;
    double getPeriod() const override;
    double getBoundingRadius() const override;
    bool isPeriodic() const override;
};

} // namespace Morvane::Astronomy::Planets::Celestia
