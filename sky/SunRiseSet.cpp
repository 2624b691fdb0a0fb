/*
 * Finds the Sun's rise, transit and set from its hour angle and declination, as hours from the
 * start of the day. RiseSetTime drives the work: it estimates all three from the Sun's place half
 * a day after param.Jd, then repeats the calculation at the estimated rise and set. For each
 * estimate the position passes from world coordinates to the J2000 equator, to the equator of
 * date, and into a frame turned by the local sidereal time. No state is kept between calls.
 */
#include "sky/SunRiseSet.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/Precession.h"
#include "astronomy/Refraction.h"
#include "astronomy/TimeUtils.h"
#include "common/LocationService/Location.h"
#include "math/MathEx.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SolarBodyAccess.h"
#include "sky/SkyParams.h"

#include <cmath>
#include <stdexcept>

namespace Morvane::Sky {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = kPi / 180;
constexpr double kEarthRadiiPerAu = 23481.065876628472;
constexpr double kMoonLimb = 0.01206240679284581; // radians
constexpr int kSunId = 0;
constexpr int kMoonId = 31;

int IdOf(SolarObject& obj) { return SolarBodyAccess::AsSkyObject(obj).id(); }

} // namespace

// Accepts only the object with id 0 and throws for others; param.Location must be set.
SunRiseSet::Times SunRiseSet::RiseSetTime(SolarObject& obj, const SkyParams& param, INavigator& navigator,
                                          SolarObject& earth, bool hasAtmosphere, double targetAngle) {
    if (IdOf(obj) != kSunId) throw std::invalid_argument("Works only for Sun");
    const auto& location = *param.Location;
    // Starting from the middle of the day keeps the Sun's place at most half a day away from any
    // event in it.
    Times t = FindRiseSet(obj, param.Jd + 0.5, navigator, earth, location, param.TimeZone, hasAtmosphere, targetAngle);
    // One refinement at the first estimate; events on a neighbouring day stay as they are.
    if (t.rise >= 0 && t.rise < 24)
        t.rise = FindRiseSet(obj, param.Jd + t.rise / 24, navigator, earth, location, param.TimeZone, hasAtmosphere,
                             targetAngle)
                     .rise;
    if (t.set >= 0 && t.set < 24)
        t.set = FindRiseSet(obj, param.Jd + t.set / 24, navigator, earth, location, param.TimeZone, hasAtmosphere,
                            targetAngle)
                    .set;
    return t;
}

SunRiseSet::Times SunRiseSet::FindRiseSet(SolarObject& obj, double jdUtc, INavigator& navigator, SolarObject& earth,
                                          const LocationService::Location& location,
                                          const Astronomy::AstronomyTimeZoneInfo& timeZone, bool hasAtmosphere,
                                          double targetAngle) {
    // h0 is the altitude of the body's centre at the event, in radians. For the Sun it is minus
    // half the angular size, which puts the upper limb on the horizon; a target angle other than
    // 0, in degrees, replaces it. Refraction is added to either.
    double h0 = 0;
    if (IdOf(obj) == kMoonId) h0 = kMoonLimb;
    if (IdOf(obj) == kSunId) h0 = -SolarBodyAccess::AngularSize(obj, jdUtc, navigator) / 2;
    if (std::fabs(targetAngle) > 1e-5) h0 = targetAngle * kDegToRad;
    if (hasAtmosphere) h0 += Astronomy::Refraction::BackwardCorrection(0, 1013, 15) * kDegToRad;

    const double phi = location.Latitude * kDegToRad;
    const double k = MeanSolarDay(earth, jdUtc) / SiderealDay(earth, jdUtc);
    const auto [alpha, delta] = RectToSphe(SiderealPosGeometric(obj, jdUtc, navigator, location));
    // alpha is counted from the local meridian, against the hour angle, and lies between -pi and
    // pi. The two reductions bring the result into -12 to 12: alpha of -pi/2 gives 30, then 6, six
    // hours past the meridian; pi/2 gives 18, then -6.
    double hourAngle = (2 * kPi - alpha) * 12 / kPi;
    if (hourAngle > 24) hourAngle -= 24;
    if (hourAngle > 12) hourAngle -= 24;
    const double zone = Astronomy::TimeUtils::LocalZoneHour(jdUtc, timeZone);
    // A Julian date begins at noon, hence the 12. At midnight UTC in zone +2, with the Sun 10
    // hours before the meridian and k taken as 1, the sum is 12 + 10 + 14 = 36, which is 12:00
    // local time.
    const double transit =
        MathLib::MathEx::Remainder((jdUtc - std::floor(jdUtc)) * 24 - k * hourAngle + (zone + 12), 24.0);

    // Cosine of the hour angle at which the Sun stands at altitude h0. Below -1 it stays higher
    // all day, above 1 it stays lower, and acos would have no answer for either.
    const double cosH0 = (std::sin(h0) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
    if (cosH0 < -1) return {100, transit, 100};
    if (cosH0 > 1) return {-100, transit, -100};
    // Half the arc above h0, in hours. An arc of 90 degrees gives about 6, so a transit at 12 has
    // its rise near 6 and its set near 18. Rise may fall below 0 and set beyond 24.
    const double m = k * std::acos(cosH0) * 12 / kPi;
    return {transit - m, transit, transit + m};
}

double SunRiseSet::SiderealDay(SolarObject& obj, double jdUtc) {
    if (IdOf(obj) == kSunId) return 27.2754;
    return SolarBodyAccess::SpinPeriod(obj, jdUtc);
}

double SunRiseSet::SiderealPeriod(SolarObject& obj, double jdUtc) {
    if (IdOf(obj) == kSunId) return 1;
    return SolarBodyAccess::Period(obj, jdUtc);
}

double SunRiseSet::MeanSolarDay(SolarObject& obj, double jdUtc) {
    if (IdOf(obj) == kSunId) return 1;
    const double p = SiderealDay(obj, jdUtc);
    if (SolarBodyAccess::IsMoon(obj)) {
        const auto parent = SolarBodyAccess::Parent(obj, jdUtc);
        const double r = parent ? SiderealPeriod(*parent, jdUtc) : 0;
        // Equals 1 / (1/p - 1/r). A rotation of 27.32 days and a parent year of 365.26 give 29.53
        // days.
        return p * (r / p) / (r / p - 1);
    }
    const double q = SiderealPeriod(obj, jdUtc);
    // Venus and Pluto turn backwards.
    const double c = IdOf(obj) == 2 || IdOf(obj) == 91 ? -1 : 1;
    // For Earth, 0.99727 / (1 - 0.99727 / 365.256) comes to 1 day. With c at -1 the divisor grows
    // above 1, so the solar day is shorter than the rotation.
    return p * c / (1 - std::fabs(p / q) * c);
}

// Sums seconds of time and returns degrees within one turn; the last factor is 1/240, as 86400
// seconds make 360 degrees. LocalSiderealTime returns radians instead.
double SunRiseSet::SiderealTime(double jdUtc) {
    const double t = (Astronomy::AstroDate::JDtoTDB(jdUtc) - Astronomy::AstroConstants::J2000) /
                     Astronomy::AstroConstants::DaysPerJulianCentury;
    const double u = (jdUtc - Astronomy::AstroConstants::J2000) / Astronomy::AstroConstants::DaysPerJulianCentury;
    // clang-format off
    const double seconds = (jdUtc - std::floor(jdUtc) + 0.5) * 86400 + 24110.5493771 + 8640184.79447825 * u +
                           307.4771013 * (t - u) + 0.09277211 * t * t - 2.926e-7 * t * t * t -
                           1.99708e-6 * t * t * t * t - 2.454e-9 * t * t * t * t * t;
    // clang-format on
    return MathLib::MathEx::CircleRemainder(seconds * 0.004166666666666667, 360.0);
}

double SunRiseSet::LocalSiderealTime(double jdUtc, const LocationService::Location& location) {
    return (SiderealTime(jdUtc) + location.Longitude) * kDegToRad;
}

MathLib::Vector3D SunRiseSet::J2000EquatorialPos(SolarObject& obj, double jdUtc, INavigator& navigator) {
    const MathLib::Vector3D world = SolarBodyAccess::AsSkyObject(obj).GetPosition(jdUtc, MathLib::Vector3D::zero()) -
                                    navigator.Center(jdUtc) - navigator.Position(jdUtc);
    // The axes are reordered as well as scaled: (1, 2, 3) becomes (-1, -3, 2) before scaling. The
    // scale does not affect RectToSphe, which uses the direction alone.
    const MathLib::Vector3D ecliptic = MathLib::Vector3D(-world.x, -world.z, world.y) * (1.0 / kEarthRadiiPerAu);
    return Astronomy::AstroConstants::Vsop87ToJ2000Rot() * ecliptic;
}

MathLib::QuaternionD SunRiseSet::EquatorOrientation(double jdUtc) {
    const auto angles = Astronomy::Precession::PrecessionAnglesVondrak(Astronomy::AstroDate::JDtoTDB(jdUtc));
    using Q = MathLib::QuaternionD;
    return Q::ZRotation(-angles.w) * Q::XRotation(-angles.z) * Q::ZRotation(angles.y);
}

MathLib::Vector3D SunRiseSet::J2000ToEquinoxEqu(SolarObject& obj, double jdUtc, INavigator& navigator) {
    // The product leads from the equator of date to J2000, so its inverse is needed here.
    // Rotations do not commute, so the factors must keep their order.
    const auto toDate =
        MathLib::QuaternionD::Inverse(Astronomy::AstroConstants::Vsop87ToJ2000Rot() * EquatorOrientation(jdUtc));
    return toDate * J2000EquatorialPos(obj, jdUtc, navigator);
}

MathLib::Vector3D SunRiseSet::SiderealPosGeometric(SolarObject& obj, double jdUtc, INavigator& navigator,
                                                   const LocationService::Location& location) {
    // Turning back by the sidereal time puts the local meridian at angle 0, which FindRiseSet
    // relies on for its hour angle.
    return MathLib::QuaternionD::ZRotation(-LocalSiderealTime(jdUtc, location)) *
           J2000ToEquinoxEqu(obj, jdUtc, navigator);
}

// The first angle lies between -pi and pi, not 0 and 2 pi. Both are rounded to float precision,
// and pos must not be the zero vector because its length is a divisor.
std::pair<double, double> SunRiseSet::RectToSphe(const MathLib::Vector3D& pos) {
    const double ra = static_cast<float>(std::atan2(pos.y, pos.x));
    const double dec = static_cast<float>(std::asin(pos.z / pos.magnitude()));
    return {ra, dec};
}

// Reverses RectToSphe up to length: the result is a unit vector, and the distance is not restored.
MathLib::Vector3D SunRiseSet::SpheToRect(double ra, double dec) {
    return {std::cos(ra) * std::cos(dec), std::sin(ra) * std::cos(dec), std::sin(dec)};
}

} // namespace Morvane::Sky
