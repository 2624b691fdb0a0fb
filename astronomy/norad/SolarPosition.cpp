/*
 * Evaluates linear mean elements and a two-term correction for the Sun's ecliptic longitude, adds
 * a distance series, and tilts the result by the obliquity into equatorial axes.
 */
#include "astronomy/norad/SolarPosition.h"

#include <cmath>

namespace Morvane::Astronomy::Norad {

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kKmPerAu = 149597870.7;
} // namespace

MathLib::Vector3D SolarPosition::Eci(double jdUtc) {
    // Days since J2000.0, negative for earlier dates; the rates below are degrees per day.
    const double n = jdUtc - 2451545.0;
    const double meanLongitude = (280.460 + 0.9856474 * n) * kDeg;
    const double meanAnomaly = (357.528 + 0.9856003 * n) * kDeg;
    const double longitude = meanLongitude + (1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly)) * kDeg;
    const double obliquity = (23.439 - 4e-7 * n) * kDeg;
    const double au = 1.00014 - 0.01671 * std::cos(meanAnomaly) - 0.00014 * std::cos(2 * meanAnomaly);
    const double r = au * kKmPerAu;
    // The ecliptic latitude is taken as zero, so y and z share the same sine.
    return {r * std::cos(longitude), r * std::cos(obliquity) * std::sin(longitude),
            r * std::sin(obliquity) * std::sin(longitude)};
}

} // namespace Morvane::Astronomy::Norad
