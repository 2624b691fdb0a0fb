#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Io, Europa, Ganymede and Callisto relative to Jupiter from the periodic
// terms of the higher-accuracy method derived from the E5 theory: longitude,
// latitude and radius in Jupiter's equator plane, kilometres, Y-up axes.
//
// The method's own rotations carry the moons from Jupiter's equator through
// its orbit to the ecliptic of date; the ecliptic precession then brings them
// to J2000 and into Jupiter's equator as the body factories fix it there, so
// the frame is the same at every date.
class JupiterMoonsOrbit {
public:
    JupiterMoonsOrbit() = delete;

    static constexpr double LPEJ = 0.23509484;       // longitude of Jupiter's perihelion
    static constexpr double JupiterRadius = 71398.0; // km

    // The angles of the method, radians.
    struct GalileanArguments {
        std::array<double, 4> l, p, w;
        double gamma, phi, psi, G, Gp;
    };

    // One periodic term: coefficient × sin or cos of Σ multiples·angles +
    // ownLongitude·L + sigmaFactor·Σ + phase (degrees), angles in the order
    // l1..l4, p1..p4, w1..w4, phi, psi, G, G', Π.
    struct GalileanTerm {
        double coefficient;
        double phaseDegrees;
        double sigmaFactor;
        int ownLongitude;
        std::array<std::int8_t, 17> multiples;
    };

    struct GalileanSeries {
        std::span<const GalileanTerm> sigma; // longitude, degrees
        std::span<const GalileanTerm> tanB;  // tangent of the latitude
        std::span<const GalileanTerm> R;     // relative radius correction
    };

    // Generated from the published terms, Io to Callisto.
    static const GalileanSeries Series[4];

    // t in days from JD 2443000.5.
    static void ComputeGalileanElements(double t, double& l1, double& l2, double& l3, double& l4, double& p1,
                                        double& p2, double& p3, double& p4, double& w1, double& w2, double& w3,
                                        double& w4, double& gamma, double& phi, double& psi, double& G, double& Gp);

    // Moon k = 0 (Io) ... 3 (Callisto) at jdTdb.
    static Vector3D GalileanPosition(int k, double jdTdb);

    class IoOrbit;
    class EuropaOrbit;
    class GanymedeOrbit;
    class CallistoOrbit;

private:
    template <int Moon>
    class MoonOrbit;
};

template <int Moon>
class JupiterMoonsOrbit::MoonOrbit : public CachingOrbit {
public:
    Vector3D computePosition(double jdTdb) override { return GalileanPosition(Moon, jdTdb); }
    double getPeriod() const override;
    double getBoundingRadius() const override;
};

class JupiterMoonsOrbit::IoOrbit : public MoonOrbit<0> {};
class JupiterMoonsOrbit::EuropaOrbit : public MoonOrbit<1> {};
class JupiterMoonsOrbit::GanymedeOrbit : public MoonOrbit<2> {};
class JupiterMoonsOrbit::CallistoOrbit : public MoonOrbit<3> {};

} // namespace Morvane::Astronomy::Planets::Celestia
