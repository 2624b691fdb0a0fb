/*
 * Converts between geodetic, inertial and Earth-fixed positions, with Greenwich sidereal time as
 * the link between the rotating and inertial axes. LocalSiderealAngle adds the longitude to it for
 * ToEci, while FromEci and EciToEcf take it out again. Both directions must use the same date and
 * ellipsoid for a point to survive the round trip.
 */
#include "astronomy/norad/Geodetic.h"

#include <cmath>

namespace Morvane::Astronomy::Norad {

namespace {
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
}

double Geodetic::GreenwichSiderealSeconds(double jdUtc) {
    // Split at 0h so the large secular term works on whole days only.
    double f = std::fmod(jdUtc + 0.5, 1.0);
    double t = (jdUtc - 2451545.0 - f) / 36525.0;
    // At 2451545.0, f is 0.5 and the sum is 43318.278 + 24110.548 - 118.278 = 67310.548 seconds.
    double g =
        std::fmod(f * 86636.555366976 + 24110.54841 + t * (8640184.812866 + t * (0.093104 + t * -6.2e-6)), 86400.0);
    return g < 0.0 ? g + 86400.0 : g;
}

double Geodetic::LocalSiderealAngle(double longitudeRad, double jdUtc) {
    double a = std::fmod(longitudeRad + GreenwichSiderealSeconds(jdUtc) / 86400.0 * kTwoPi, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

MathLib::Vector3D Geodetic::ToEci(const GeodeticPoint& p, double jdUtc, const GravityModel& e) {
    double theta = LocalSiderealAngle(p.longitudeRad, jdUtc);
    double f = e.flattening, sinLat = std::sin(p.latitudeRad), cosLat = std::cos(p.latitudeRad);
    // Since f * (f - 2) is -e^2, c is 1 at the equator and 1 / (1 - f) at a pole, where s becomes
    // 1 - f.
    double c = 1.0 / std::sqrt(1.0 + f * (f - 2.0) * sinLat * sinLat);
    double s = (1.0 - f) * (1.0 - f) * c;
    double rc = (p.altitudeKm + e.radiusEarthKm * c) * cosLat;
    return {rc * std::cos(theta), rc * std::sin(theta), (p.altitudeKm + e.radiusEarthKm * s) * sinLat};
}

GeodeticPoint Geodetic::FromEci(const MathLib::Vector3D& r, double jdUtc, const GravityModel& e) {
    GeodeticPoint p;
    double theta = std::atan2(r.y, r.x);
    double lon = std::fmod(theta - GreenwichSiderealSeconds(jdUtc) / 86400.0 * kTwoPi, kTwoPi);
    if (lon > kTwoPi / 2.0) lon -= kTwoPi;
    if (lon <= -kTwoPi / 2.0) lon += kTwoPi;
    p.longitudeRad = lon;
    double rxy = std::sqrt(r.x * r.x + r.y * r.y);
    double e2 = e.flattening * (2.0 - e.flattening);
    double lat = std::atan2(r.z, rxy), c = 1.0;
    // Starts from the geocentric latitude and repeats until a pass moves it by less than 1e-12
    // radians, or 20 passes are done.
    for (int i = 0; i < 20; ++i) {
        double sinLat = std::sin(lat);
        c = 1.0 / std::sqrt(1.0 - e2 * sinLat * sinLat);
        double next = std::atan2(r.z + e.radiusEarthKm * c * e2 * sinLat, rxy);
        bool done = std::fabs(next - lat) < 1e-12;
        lat = next;
        if (done) break;
    }
    double sinLat = std::sin(lat), cosLat = std::cos(lat);
    // The loop's c belongs to the latitude before its last update.
    c = 1.0 / std::sqrt(1.0 - e2 * sinLat * sinLat);
    p.latitudeRad = lat;
    // Near the poles the height follows from z rather than from the distance to the axis.
    p.altitudeKm =
        std::fabs(cosLat) > 1e-3 ? rxy / cosLat - e.radiusEarthKm * c : r.z / sinLat - e.radiusEarthKm * c * (1.0 - e2);
    return p;
}

// The date cancels out, as long as both calls get the same one.
MathLib::Vector3D Geodetic::ToEcf(const GeodeticPoint& p, const GravityModel& e) {
    // The inertial position at the moment Greenwich's sidereal angle is zero.
    return EciToEcf(ToEci(p, 2451545.0, e), 2451545.0);
}

MathLib::Vector3D Geodetic::EciToEcf(const MathLib::Vector3D& r, double jdUtc) {
    const double g = GreenwichSiderealSeconds(jdUtc) / 86400.0 * kTwoPi;
    const double c = std::cos(g), s = std::sin(g);
    return {c * r.x + s * r.y, -s * r.x + c * r.y, r.z};
}

// The fixed date affects only the longitude, which is dropped here.
double Geodetic::Altitude(const MathLib::Vector3D& r, const GravityModel& e) {
    return FromEci(r, 2451545.0, e).altitudeKm;
}

} // namespace Morvane::Astronomy::Norad
