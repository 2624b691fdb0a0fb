#pragma once

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Saturn's moons relative to Saturn by the classical method for the
// satellites of Saturn: longitude, inclination and node on a fixed plane and
// a distance in Saturn radii, returned in kilometres in the Y-up axes.
class SaturnMoonsOrbit {
public:
    SaturnMoonsOrbit() = delete;

    static constexpr double SatAscendingNode = 168.8112;
    static constexpr double SatTilt = 28.0817;
    static constexpr double SaturnRadius = 60330.0;

    static double sinD(double x);
    static double cosD(double x);
    static double cube(double d) { return d * d * d; }

    struct Elements {
        double t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11;
        double W0, W1, W2, W3, W4, W5, W6, W7, W8;
    };
    static void ComputeSaturnianElements(double t, Elements& e);
    static Vector3D SaturnMoonPosition(double lam, double gam, double Om, double r);
    // Returns the position from the reduced elements; the out values are those of the reduction.
    static Vector3D OuterSaturnMoonParams(double a, double e, double i, double Om_, double M, double lam_, double& lam,
                                          double& gam, double& r, double& w);
    // Number of passes of Titan's pericentre loop in the last evaluation (always 3).
    static inline thread_local int TitanLoopCount = 0;

#define NOCTILO_SATURN_MOON(Name, Period, Radius)                                                                      \
    class Name : public CachingOrbit {                                                                                 \
    public:                                                                                                            \
        double getPeriod() const override { return Period; }                                                           \
        double getBoundingRadius() const override { return Radius; }                                                   \
        Vector3D computePosition(double jdTdb) override;                                                               \
    };
    NOCTILO_SATURN_MOON(MimasOrbit, 0.9424218, 226800.0)
    NOCTILO_SATURN_MOON(EnceladusOrbit, 1.370218, 286800.0)
    NOCTILO_SATURN_MOON(TethysOrbit, 1.887802, 354000.0)
    NOCTILO_SATURN_MOON(DioneOrbit, 2.736915, 453600.0)
    NOCTILO_SATURN_MOON(RheaOrbit, 4.5175, 633600.0)
    NOCTILO_SATURN_MOON(TitanOrbit, 15.94544758, 1512000.0)
    NOCTILO_SATURN_MOON(HyperionOrbit, 21.276609, 1968000.0)
    NOCTILO_SATURN_MOON(IapetusOrbit, 79.330183, 4392000.0)
    NOCTILO_SATURN_MOON(PhoebeOrbit, 548.212279, 1.812e7)
#undef NOCTILO_SATURN_MOON
};

} // namespace Morvane::Astronomy::Planets::Celestia
