/*
 * Computes where a target stands in an observer's sky. The constructor takes degrees and stores
 * radians, so ToString divides by kDeg to print degrees again. GetLookAngle subtracts the site's
 * own inertial position at the date from the target, then turns the difference into local axes
 * with the sidereal angle and the latitude.
 */
#include "astronomy/norad/Site.h"

#include <cmath>

#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Norad {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
} // namespace

Site::Site(double latDeg, double lonDeg, double altKm, const GravityModel& ellipsoid, std::string name)
    : geo_{latDeg * kDeg, lonDeg * kDeg, altKm}, ellipsoid_(ellipsoid), name_(std::move(name)) {}

std::string Site::ToString() const {
    return Engine::DotNetFormat::Format("{0} {1:F3} {2:F3} {3:F3}", name_, geo_.latitudeRad / kDeg,
                                        geo_.longitudeRad / kDeg, geo_.altitudeKm);
}

TopoAngles Site::GetLookAngle(const MathLib::Vector3D& target, double jdUtc) const {
    MathLib::Vector3D o = GetPositionEci(jdUtc);
    double dx = target.x - o.x, dy = target.y - o.y, dz = target.z - o.z;
    double theta = Geodetic::LocalSiderealAngle(geo_.longitudeRad, jdUtc);
    double sinLat = std::sin(geo_.latitudeRad), cosLat = std::cos(geo_.latitudeRad);
    double sinT = std::sin(theta), cosT = std::cos(theta);
    // South, east and up components on the geodetic horizon.
    double south = sinLat * cosT * dx + sinLat * sinT * dy - cosLat * dz;
    double east = -sinT * dx + cosT * dy;
    double up = cosLat * cosT * dx + cosLat * sinT * dy + sinLat * dz;
    TopoAngles a;
    a.rangeKm = std::sqrt(dx * dx + dy * dy + dz * dz);
    a.elevationRad = std::asin(up / a.rangeKm);
    // South is negated because azimuth starts at north: due east has south 0 and east positive,
    // which gives pi / 2.
    a.azimuthRad = std::atan2(east, -south);
    // atan2 is negative for targets in the west: due west gives -pi / 2, stored as 3 pi / 2.
    if (a.azimuthRad < 0.0) a.azimuthRad += 2.0 * kPi;
    return a;
}

} // namespace Morvane::Astronomy::Norad
