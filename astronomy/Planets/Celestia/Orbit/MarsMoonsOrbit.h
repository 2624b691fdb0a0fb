#pragma once

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Phobos and Deimos as precessing ellipses on their Laplace planes, turned
// into Mars's equator; kilometres relative to Mars, Y-up axes.
class MarsMoonsOrbit {
public:
    MarsMoonsOrbit() = delete;

    // Three fixed-point steps of Kepler's equation, enough for these
    // eccentricities; (a(cos E - e), 0, -a·sqrt(1 - e²)·sin E).
    static Vector3D ellipsePosition(double a, double e, double M);

    class PhobosOrbit : public CachingOrbit {
    public:
        Vector3D computePosition(double jdTdb) override;
        double getPeriod() const override { return 0.319; }
        double getBoundingRadius() const override { return 11256.0; }
    };

    class DeimosOrbit : public CachingOrbit {
    public:
        Vector3D computePosition(double jdTdb) override;
        double getPeriod() const override { return 1.262441; }
        double getBoundingRadius() const override { return 28154.399999999998; }
    };
};

} // namespace Morvane::Astronomy::Planets::Celestia
