#pragma once
#include <optional>

#include "astronomy/norad/Sgp4Orbit.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Norad {

// Time conversions and straight-line geometry against the ellipsoid. Times
// are UTC Julian dates where the pass records speak of date-times.
class Utility {
public:
    static double MpeToTime(const Sgp4Orbit& orbit, double mpe) { return orbit.EpochJd() + mpe / 1440.0; }
    static double TimeToMpe(const Sgp4Orbit& orbit, double jdUtc) { return (jdUtc - orbit.EpochJd()) * 1440.0; }
    // Rounded to the nearest whole second (halves up).
    static double NearestSecond(double jdUtc);
    // Calendar fields of a Julian date (taken as it is, no zone).
    static Engine::DateTimeParts ToParts(double jd);

    static double EciAltitude(const GravityModel& ellipsoid, const MathLib::Vector3D& p);
    static MathLib::Vector3D MidPoint(const MathLib::Vector3D& a, const MathLib::Vector3D& b);
    // Lowest altitude (km) along the segment p1-p2, to within about 1 km along it.
    static double SurfaceDistance(const GravityModel& ellipsoid, const MathLib::Vector3D& p1,
                                  const MathLib::Vector3D& p2);
    static bool LineIntersects(const GravityModel& ellipsoid, const MathLib::Vector3D& p1, const MathLib::Vector3D& p2,
                               double kmAltitude) {
        return SurfaceDistance(ellipsoid, p1, p2) <= kmAltitude;
    }
    // Where the line from p1 towards p2 first meets the ellipsoid; none when it does not.
    static std::optional<MathLib::Vector3D> Intersection(const GravityModel& ellipsoid, const MathLib::Vector3D& p1,
                                                         const MathLib::Vector3D& p2);
    // First time (mpe, to half a second) in [t1, t2] at which the orbit is found
    // decayed; none when it is still up at t2.
    static std::optional<double> CalcDecayTime(const Sgp4Orbit& orbit, double t1, double t2);
    // Revolution number at a time, counted from the ascending node before the epoch.
    static int RevAtTime(const Sgp4Orbit& orbit, double mpe);
};

} // namespace Morvane::Astronomy::Norad
