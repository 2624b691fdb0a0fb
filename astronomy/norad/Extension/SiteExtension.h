#pragma once
#include "astronomy/norad/Geodetic.h"
#include "astronomy/norad/Site.h"

namespace Morvane::Astronomy::Norad {

// A fast elevation of an inertial position seen from a site: the elevation
// function the pass search samples.
class SiteExtension {
public:
    // Inertial position (km) of a geodetic point at a UTC Julian date; the site is not consulted.
    static MathLib::Vector3D GetPositionEci(const Site& site, const GeodeticPoint& geo, double jdUtc);
    // Elevation (radians) of a position (km) at its UTC Julian date, seen from the site.
    static double GetLookAngleElevationRad(const Site& site, const MathLib::Vector3D& position, double jdUtc);
};

} // namespace Morvane::Astronomy::Norad
