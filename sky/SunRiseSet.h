#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include <utility>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::LocationService {
class Location;
}

namespace Morvane::Sky {

class INavigator;
class SkyParams;
class SolarObject;

// The Sun's rise, transit and set from its equatorial position of date, the
// local sidereal time and the hour-angle equation, refined once. Answers are
// local clock hours counted from the day's start; 100 for both rise and set
// means the Sun stays above the limb all day, -100 below. Only the Sun:
// anything else is a programming error (std::invalid_argument "Works only for
// Sun"). Static and stateless; the caller's thread.
class SunRiseSet {
public:
    struct Times {
        double rise = 0, transit = 0, set = 0; // hours
    };

    static Times RiseSetTime(SolarObject& obj, const SkyParams& param, INavigator& navigator, SolarObject& earth,
                             bool hasAtmosphere, double targetAngle);
    static Times FindRiseSet(SolarObject& obj, double jdUtc, INavigator& navigator, SolarObject& earth,
                             const LocationService::Location& location,
                             const Astronomy::AstronomyTimeZoneInfo& timeZone, bool hasAtmosphere, double targetAngle);

    static double MeanSolarDay(SolarObject& obj, double jdUtc);   // days
    static double SiderealDay(SolarObject& obj, double jdUtc);    // days
    static double SiderealPeriod(SolarObject& obj, double jdUtc); // days
    // Greenwich mean sidereal time in degrees, [0, 360), for a UTC Julian date.
    static double SiderealTime(double jdUtc);
    static double LocalSiderealTime(double jdUtc, const LocationService::Location& location); // radians
    // From the observer to the object, J2000 equator, astronomical units.
    static MathLib::Vector3D J2000EquatorialPos(SolarObject& obj, double jdUtc, INavigator& navigator);
    static MathLib::QuaternionD EquatorOrientation(double jdUtc);
    // From the observer to the object on the mean equator and equinox of date.
    static MathLib::Vector3D J2000ToEquinoxEqu(SolarObject& obj, double jdUtc, INavigator& navigator);
    // As above, turned by the local sidereal time (hour angle from the x axis).
    static MathLib::Vector3D SiderealPosGeometric(SolarObject& obj, double jdUtc, INavigator& navigator,
                                                  const LocationService::Location& location);
    // (longitude, latitude) in radians, rounded to single precision.
    static std::pair<double, double> RectToSphe(const MathLib::Vector3D& pos);
    static MathLib::Vector3D SpheToRect(double ra, double dec);
};

} // namespace Morvane::Sky
