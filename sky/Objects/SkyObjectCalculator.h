#pragma once
#include <functional>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {

class INavigator;
class SkyObject;

// A value of the date for an observer whose sign tells whether a condition
// holds (for a sky object: its corrected altitude in degrees).
using VisualAltitudeDelegate = std::function<double(double jd, INavigator& navigator)>;

// Time searches on functions of the date: the first zero crossing, the
// extreme, the meridian transit and the rise and set inside one local day.
// Julian dates (UTC); a search that finds nothing answers 0. Static and
// stateless; it runs on the caller's thread, with that thread's objects.
// Stand-in until the sky calculators land: the searches the object
// information and the solar objects ask for.
class SkyObjectCalculator {
public:
    static constexpr double DT = 1.1574074074074073e-05; // one second, in days
    static constexpr double CrossStep = 0.02;            // days

    // The first sign change of the function going from fromJD towards toJD
    // (backwards when toJD < fromJD), to a second. It may lie up to one step
    // past toJD unless allowOutOfRange is false, which answers 0 for it.
    static double NextCrossZeroTime(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD,
                                    double toJD, bool allowOutOfRange = true);
    static double NextCrossZeroTime(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                    bool allowOutOfRange = true);

    // Where sign × function is largest between the dates.
    static double GetCulminationTime(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD,
                                     double toJD, int sign);
    static double GetCulminationTime(SkyObject& obj, INavigator& navigator, double fromJD, double toJD, int sign);

    // Where the object's planet-fixed longitude comes closest to the observer's (degrees).
    static double GetTransitTime(SkyObject& obj, INavigator& navigator, double observerLongitude, double fromJD,
                                 double toJD);

    // The upward crossing of the corrected altitude inside the local day of JD.
    static double GetTodayRiseTime(SkyObject& obj, double jd, INavigator& navigator,
                                   const Astronomy::AstronomyTimeZoneInfo& zone);
    static double GetTodayRiseTime(double jd, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                   const Astronomy::AstronomyTimeZoneInfo& zone);
    // The downward crossing inside the local day of JD whose appearance rose
    // at riseTime or later (0 accepts any).
    static double GetTodaySetTime(SkyObject& obj, double jd, INavigator& navigator,
                                  const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime);
    static double GetTodaySetTime(double jd, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                  const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime);

    // The local day's search window [start, start + 1) in the zone.
    static double DayStart(double jd, const Astronomy::AstronomyTimeZoneInfo& zone);

private:
    struct RiseSet {
        double rise = 0, set = 0;
    };
    static RiseSet NextRiseSet(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD,
                               double toJD);
};

} // namespace Morvane::Sky
