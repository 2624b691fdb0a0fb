#pragma once

#include <cstddef>
#include <span>

#include "math/Vector3D.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::Vector3D;

// Contract of every position theory: kilometres relative to the parent body
// at a TDB Julian date, returned as (X, Z, -Y) of the theory's right-handed
// frame so that the second component points to the frame's pole.
//
// The class also carries the classical almanac routines shared by the
// analytic planet and Moon orbits. Their time argument t is in Julian
// centuries from 1900 January 0.5 unless stated otherwise; angles are radians.
class Orbit {
public:
    virtual ~Orbit() = default;

    virtual Vector3D positionAtTime(double jdTdb) = 0;
    virtual Vector3D velocityAtTime(double jdTdb) = 0;
    // km[i] at jdTdb[i], each as a first request at that date gives it; a
    // theory may evaluate the dates side by side.
    virtual void positionsAtTimes(std::span<const double> jdTdb, std::span<Vector3D> km) {
        for (std::size_t i = 0; i < jdTdb.size(); ++i) {
            km[i] = positionAtTime(jdTdb[i]);
        }
    }
    virtual double getPeriod() const = 0;
    virtual double getBoundingRadius() const = 0;
    virtual bool isPeriodic() const { return true; }
    virtual void getValidRange(double& begin, double& end) const {
        begin = 0;
        end = 0;
    }

    // Positive remainder; a negative exact multiple of y gives y, not 0.
    static double Pfmod(double x, double y);
    static double Obliquity(double t);
    static void Nutation(double t, double& deps, double& dpsi);
    // t is ignored: the conversion uses the obliquity and nutation of t = 0.
    static void EclipticToEquatorial(double t, double eclLat, double eclLon, double& RA, double& dec);
    static void EpochConvert(double jdFrom, double jdTo, double a0, double d0, double& a, double& d);
    static double meanAnomalySun(double t);
    static void anomaly(double meanAnomaly, double eccentricity, double& trueAnomaly, double& eccentricAnomaly);

    static void computePlanetElements(double t, std::span<const int> planets);
    static void computePlanetCoords(int p, double map, double da, double dhl, double dl, double dm, double dml,
                                    double dr, double ds, double& eclLong, double& eclLat, double& distance);
    static void AuxJSun(double t, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6);

    // Mean elements of Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune
    // and Pluto as cubic polynomials in t (see Orbit.cpp for the columns).
    static const double gElements[8][23];
    // Results of computePlanetElements. Each thread has its own table, so
    // orbits evaluated on a worker do not disturb those of the main thread.
    static constinit thread_local double gPlanetElements[8][9];
};

} // namespace Morvane::Astronomy::Planets::Celestia
