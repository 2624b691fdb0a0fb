#pragma once
#include "astronomy/norad/GravityModel.h"
#include "math/Vector3D.h"

namespace Morvane::Astronomy::Norad {

// A point on or above the reference ellipsoid (radians, km).
struct GeodeticPoint {
    double latitudeRad = 0, longitudeRad = 0, altitudeKm = 0;
};

// Conversions between geodetic points and the propagator's inertial frame,
// turned by the IAU 1982 mean sidereal time (UTC standing in for UT1).
class Geodetic {
public:
    // Greenwich mean sidereal time of a UTC Julian date, seconds in [0, 86400).
    static double GreenwichSiderealSeconds(double jdUtc);
    // Local mean sidereal angle of a longitude, radians in [0, 2 pi).
    static double LocalSiderealAngle(double longitudeRad, double jdUtc);
    // Inertial position (km) of a geodetic point at a date.
    static MathLib::Vector3D ToEci(const GeodeticPoint& p, double jdUtc, const GravityModel& ellipsoid);
    // Geodetic point under an inertial position (km) at a date.
    static GeodeticPoint FromEci(const MathLib::Vector3D& r, double jdUtc, const GravityModel& ellipsoid);
    // Earth-fixed position (km, x towards longitude 0) of a geodetic point.
    static MathLib::Vector3D ToEcf(const GeodeticPoint& p, const GravityModel& ellipsoid);
    // An inertial position (km) at a date in Earth-fixed axes.
    static MathLib::Vector3D EciToEcf(const MathLib::Vector3D& r, double jdUtc);
    // Height (km) of an inertial point above the ellipsoid; the rotation does not matter.
    static double Altitude(const MathLib::Vector3D& r, const GravityModel& ellipsoid);
};

} // namespace Morvane::Astronomy::Norad
