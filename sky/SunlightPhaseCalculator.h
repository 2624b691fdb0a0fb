#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Sky {

class INavigator;
class SolarObject;

// When the Sun enters and leaves the altitude bands of the twilights, the
// blue hour and the golden hour, for one band or for all bands of a day.
// Julian dates (UTC), 0 for a bound the Sun does not pass. Bound 0 is the
// upper limb with refraction (sunrise and sunset); every other bound is met by
// the refracted centre. Static and stateless apart from the read-only band
// table; any thread.
class SunlightPhaseCalculator {
public:
    enum class SunlightPhase {
        AstronomicalTwilightMorning = 0,
        AstronomicalTwilightEvening = 1,
        NauticalTwilightMorning = 2,
        NauticalTwilightEvening = 3,
        CivilTwilightMorning = 4,
        CivilTwilightEvening = 5,
        BlueHourMorning = 6,
        BlueHourEvening = 7,
        GoldenHourMorning = 8,
        GoldenHourEvening = 9,
    };
    static constexpr int PhaseCount = 10;

    // A band in degrees: a morning band climbs from Start to End (Start < End),
    // an evening band sinks from Start to End.
    struct DegreePair {
        int Start = 0;
        int End = 0;
        constexpr DegreePair(int start, int end) : Start(start), End(end) {}
    };

    struct SunlightPhaseTime {
        double StartDate = 0; // Julian date, UTC; 0 when not found
        double EndDate = 0;
        SunlightPhaseTime(double start, double end) : StartDate(start), EndDate(end) {}
        double Duration() const; // days
        // End minus start, zero when either date has no calendar form.
        std::chrono::duration<double> DurationTimeSpan() const;
    };

    // The times of every phase of one day; a phase without times holds none.
    class SunlightPhasesInfo {
    public:
        SunlightPhasesInfo();
        void Add(SunlightPhase type, double start, double end);
        const std::optional<SunlightPhaseTime>& operator[](SunlightPhase type) const;
        // Every phase in value order with its start, end and duration in UTC.
        std::string ToString() const;
        // "-" without a date, else the short time of the date in the zone.
        static std::string FormatTime(std::optional<double> jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone);

    private:
        std::map<SunlightPhase, std::optional<SunlightPhaseTime>> phasesInfo_;
    };

    // The altitude (degrees) searched for a bound: the Sun's altitude above
    // the bound, for the observer of the navigator.
    using PhaseAltitudeDelegate = std::function<double(double jdUtc, INavigator& navigator, double phaseBound)>;

    // The bands in their table order.
    static const std::vector<std::pair<SunlightPhase, DegreePair>>& TwilightsDegrees();
    static DegreePair Degrees(SunlightPhase type);
    static const char* Name(SunlightPhase type);

    static SunlightPhaseTime GetTodaySunlightPhasesInfo(SolarObject& sun, double jdUtc, INavigator& navigator,
                                                        SunlightPhase type);
    // Start and end of the band searched from jdUtc (one day, ends up to half a
    // day beyond).
    static std::pair<double, double> SunlightPhasesTimeCalc(SolarObject& sun, double jdUtc, INavigator& navigator,
                                                            SunlightPhase type);
    static std::pair<double, double> SunlightPhasesTimeCalc(const PhaseAltitudeDelegate& altitude, double jdUtc,
                                                            INavigator& navigator, SunlightPhase type);
    // Corrected altitude for bound 0, else refracted centre altitude; minus the bound.
    static double SunlightPhaseAltitude(SolarObject& sun, double jdUtc, INavigator& navigator, double phaseBound);
    // The Sun's altitude plus the refraction taken at its upper limb.
    static double GetCenterAltitude(SolarObject& sun, double jdUtc, INavigator& navigator);

    // All bands of the day that begins at jdUtc, in one forward pass.
    static SunlightPhasesInfo AllSunlightPhasesTimeCalc(SolarObject& sun, double jdUtc, INavigator& navigator);
    static SunlightPhasesInfo AllSunlightPhasesTimeCalc(const PhaseAltitudeDelegate& altitude, double jdUtc,
                                                        INavigator& navigator);
    // The days jdUtc + i for i below period rounded to a whole number.
    static std::vector<SunlightPhasesInfo> AllSunlightPhasesTimeCalc(SolarObject& sun, double jdUtc, double period,
                                                                     INavigator& navigator);

    static PhaseAltitudeDelegate SunAltitude(SolarObject& sun);
};

} // namespace Morvane::Sky
