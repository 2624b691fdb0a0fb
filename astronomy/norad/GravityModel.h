#pragma once
#include <cmath>

namespace Morvane::Astronomy::Norad {

// Earth constants the propagator depends on. The verification set was produced
// with WGS-72; the product propagates with WGS-84.
struct GravityModel {
    double mu;            // km^3/s^2
    double radiusEarthKm; // equatorial radius, km
    double xke;           // sqrt(mu) in Earth radii^1.5 per minute
    double tumin;         // minutes per time unit
    double j2, j3, j4, j3oj2;
    double flattening; // ellipsoid flattening for geodetic points

    static GravityModel Make(double mu, double radius, double j2, double j3, double j4, double flattening) {
        double xke = 60.0 / std::sqrt(radius * radius * radius / mu);
        return {mu, radius, xke, 1.0 / xke, j2, j3, j4, j3 / j2, flattening};
    }
    static GravityModel Wgs72() {
        return Make(398600.8, 6378.135, 0.001082616, -0.00000253881, -0.00000165597, 1.0 / 298.26);
    }
    static GravityModel Wgs84() {
        return Make(398600.5, 6378.137, 0.00108262998905, -0.00000253215306, -0.00000161098761, 1.0 / 298.257223563);
    }
};

} // namespace Morvane::Astronomy::Norad
