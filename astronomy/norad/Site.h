#pragma once
#include <string>

#include "astronomy/norad/Geodetic.h"

namespace Morvane::Astronomy::Norad {

// Direction and distance of a target seen from a site.
struct TopoAngles {
    double azimuthRad = 0; // from north through east, [0, 2 pi)
    double elevationRad = 0;
    double rangeKm = 0;
};

// An observer fixed on the rotating Earth.
class Site {
public:
    Site(double latDeg, double lonDeg, double altKm, const GravityModel& ellipsoid = GravityModel::Wgs84(),
         std::string name = {});
    virtual ~Site() = default;

    const GeodeticPoint& Geo() const { return geo_; }
    const GravityModel& Ellipsoid() const { return ellipsoid_; }
    const std::string& Name() const { return name_; }
    virtual std::string ToString() const;

    MathLib::Vector3D GetPositionEci(double jdUtc) const { return Geodetic::ToEci(geo_, jdUtc, ellipsoid_); }
    // Look angles of an inertial position (km) at its date.
    TopoAngles GetLookAngle(const MathLib::Vector3D& target, double jdUtc) const;

private:
    GeodeticPoint geo_;
    GravityModel ellipsoid_;
    std::string name_;
};

} // namespace Morvane::Astronomy::Norad
