#pragma once
#include "sky/Objects/Appearance.h"

#include <functional>
#include <optional>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {

class INavigator;
class SkyObject;

// A value of the date for an observer whose sign tells whether a condition
// holds (for a sky object: its corrected altitude in degrees).
using VisualAltitudeDelegate = std::function<double(double jdUtc, INavigator& navigator)>;

// Time searches on functions of the date: the first zero crossing, the
// extreme, one or several appearances (rise, culmination, set), the meridian
// transit and the rise and set inside one local day. Julian dates (UTC); a
// search that finds nothing answers 0 (or the all-zero Appearance, or an
// empty list), also for a function that answers NaN or never settles: every
// walk and halving has a bound on its steps. Static and stateless; it runs on
// the caller's thread, so the functions it is given must be safe there.
class SkyObjectCalculator {
public:
    // Satellites answer from their own pass search. The satellite layer
    // installs this: it returns the passages for a satellite seen through a
    // planet navigator and nothing for any other object, which then goes
    // through the corrected altitude. Install before searching; not guarded
    // against a change while searches run.
    using SatelliteAppearances = std::function<std::optional<std::vector<Appearance>>(
        SkyObject& obj, INavigator& navigator, int count, double fromJD, double toJD, double filter,
        double minAltitude)>;
    static void SetSatelliteAppearances(SatelliteAppearances hook);
    static bool HasSatelliteAppearances();

    static constexpr double DT = 1.1574074074074073e-05; // one second, in days
    static constexpr double CrossStep = 0.02;            // days
    static constexpr double MinVisibleElevationDeg = 10.0;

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

    // The passage met first going from fromJD towards toJD; with a filter, the
    // first whose culmination reaches filter, the function shifted down by
    // minAltitude for its rise and set.
    static Appearance GetNextAppearance(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD,
                                        double toJD);
    static Appearance GetNextAppearance(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD,
                                        double toJD, double filter, double minAltitude);
    static Appearance GetNextAppearance(SkyObject& obj, INavigator& navigator, double fromJD, double toJD);
    static Appearance GetNextAppearance(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                        double filter, double minAltitude = 0);

    // The passage in progress at fromJD (or the last before it), then the
    // following ones up to count + 1 complete passages, in time order.
    static std::vector<Appearance> GetAppearances(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                                  int count, double fromJD, double toJD, double filter,
                                                  double minAltitude = 0);
    static std::vector<Appearance> GetAppearances(SkyObject& obj, INavigator& navigator, int count, double fromJD,
                                                  double toJD, double filter, double minAltitude = 0);

    // Where the object's planet-fixed longitude comes closest to the observer's (degrees).
    static double GetTransitTime(SkyObject& obj, INavigator& navigator, double observerLongitude, double fromJD,
                                 double toJD);
    // The meridian transit in the day after jdUtc, or 0 when it would sit on an end of that day.
    static double MeridianTime(SkyObject& obj, double jdUtc, INavigator& navigator);

    // The passage of the local day of JD; one that rose before the day began
    // gives way to the next.
    static Appearance GetTodayAppearance(SkyObject& obj, double jdUtc, INavigator& navigator,
                                         const Astronomy::AstronomyTimeZoneInfo& zone);
    // The upward crossing of the corrected altitude inside the local day of JD.
    static double GetTodayRiseTime(SkyObject& obj, double jdUtc, INavigator& navigator,
                                   const Astronomy::AstronomyTimeZoneInfo& zone);
    static double GetTodayRiseTime(double jdUtc, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                   const Astronomy::AstronomyTimeZoneInfo& zone);
    // The downward crossing inside the local day of JD whose appearance rose
    // at riseTime or later (0 accepts any).
    static double GetTodaySetTime(SkyObject& obj, double jdUtc, INavigator& navigator,
                                  const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime);
    static double GetTodaySetTime(double jdUtc, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                  const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime);
    // The uncorrected altitude (degrees) at the local day's culmination.
    static double GetMaximalRise(SkyObject& obj, double jdUtc, INavigator& navigator,
                                 const Astronomy::AstronomyTimeZoneInfo& zone);

    // The local day's search window [start, start + 1) in the zone.
    static double DayStart(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone);
};

} // namespace Morvane::Sky
