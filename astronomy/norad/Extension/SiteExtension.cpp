/*
 * Places a site in the inertial frame through Geodetic and measures how high a position stands
 * above its horizon.
 */
#include "astronomy/norad/Extension/SiteExtension.h"

#include <cmath>

namespace Morvane::Astronomy::Norad {

MathLib::Vector3D SiteExtension::GetPositionEci(const Site& site, const GeodeticPoint& geo, double jdUtc) {
    return Geodetic::ToEci(geo, jdUtc, site.Ellipsoid());
}

double SiteExtension::GetLookAngleElevationRad(const Site& site, const MathLib::Vector3D& r, double jdUtc) {
    const GeodeticPoint& g = site.Geo();
    MathLib::Vector3D o = GetPositionEci(site, g, jdUtc);
    double dx = r.x - o.x, dy = r.y - o.y, dz = r.z - o.z;
    double theta = Geodetic::LocalSiderealAngle(g.longitudeRad, jdUtc);
    double cosLat = std::cos(g.latitudeRad);
    // Projects the range vector onto the ellipsoid's normal at the site; dividing by the range,
    // which must not be zero, gives the sine of the elevation.
    double up = std::sin(g.latitudeRad) * dz + cosLat * std::cos(theta) * dx + cosLat * std::sin(theta) * dy;
    return std::asin(up / std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace Morvane::Astronomy::Norad
