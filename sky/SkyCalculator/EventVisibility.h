#pragma once
#include "common/DoubleRange.h"
#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky::SkyCalculator {

class Calculator;
class DataProvider;

// When an event can be watched from the calculator's place: a window of UTC
// Julian dates, by a rule per event kind (darkness and bodies at least 10°
// high for short events, the nearest suitable night or day for long ones,
// the nights of a meteor shower, the calculator's own search for eclipses
// and occultations). Windows of server events are kept per place in memory
// and in "EventVisibility_v4.json"; the file is replaced whole, so
// instances sharing it never see a half-written one. Holds no lock: one
// thread at a time per instance.
class EventVisibility {
public:
    using Location = LocationService::Location;

    static constexpr const char* VisibilityKey = "visibility";
    static constexpr const char* CacheFileName = "EventVisibility_v4.json";
    static constexpr double MinVisibleAltitude = 10; // degrees

    // A window of UTC Julian dates with further facts of it (for eclipses and
    // occultations, the visible phase's associated info). A value.
    struct Info {
        static constexpr const char* StartJdKey = "StartJd";
        static constexpr const char* FinishJdKey = "FinishJd";

        Info(DoubleRange period, std::optional<Json> extra) : Period(period), Extra(std::move(extra)) {}

        DoubleRange Period;
        // A JSON object, or none.
        std::optional<Json> Extra;

        // The facts, then "StartJd" and "FinishJd" over any of those names.
        Json ToDictionary() const;
        // None unless both bounds read as numbers (numeric text included).
        static std::optional<Info> Parse(const Json* dictionary);
        std::optional<double> CulminationJd() const;
    };

    // The windows of one place by event id; (0, 0) marks "computed, not visible".
    struct VisibilityCache {
        Location Place;
        std::map<std::string, Info> EventIdToVisibilityInfo;

        static std::optional<VisibilityCache> Create(const Location* location,
                                                     const std::map<std::string, Info>* windows);
        Json ToDictionary() const;
        // None without a readable "location"; windows that do not parse are skipped.
        static std::optional<VisibilityCache> Parse(const Json* dictionary);
    };

    // The calculator is not owned and must outlive this.
    EventVisibility(std::string containerName, Calculator* calculator)
        : containerName_(std::move(containerName)), calculator_(calculator) {}

    const std::string& ContainerName() const { return containerName_; }
    Calculator* GetCalculator() const { return calculator_; }

    // The cached window when there is one, else a computed one (not cached).
    std::optional<Info> Get(const CalendarEvent& event);
    std::optional<Info> GetCached(const CalendarEvent& event) const;
    std::optional<Info> Calc(const CalendarEvent& event);
    static std::optional<Info> FilterPrecalculated(const CalendarEvent* event);

    // Brings the cache up to date for the events touching the period: keeps
    // windows of a near place, computes the others, drops the rest, and
    // saves when something was computed.
    void UpdateCacheForServerEvents(const std::vector<CalendarEvent>* serverEvents, DoubleRange period);
    // The same for the server events of a provider; nothing without one.
    void UpdateCacheForServerEvents(DataProvider* dataProvider, DoubleRange period);
    // Windows computed by updates so far.
    int ComputedWindowCount() const { return computedWindowCount_; }
    const std::optional<VisibilityCache>& Cache() const { return cache_; }

    void LoadCache();
    // False when the file could not be written; the old file then stays.
    bool SaveCache() const;
    std::string CombineCachePath() const;

    // --- the rules
    std::optional<Info> CalcShortEventNightVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcOccultationVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcLunarEclipseVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcSolarEclipseVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcWholeLocalDayVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcNextLocalNightVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcNearestNightVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcNearestDayVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcNightEventVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcMeteorShowerWholeVisibilityInfo(const CalendarEvent& e);
    std::optional<Info> CalcMeteorShowerFirstNightVisibilityInfo(const CalendarEvent& e);

    // --- tools; altitudes in degrees
    bool CheckIsNight(double jdUtc, double sunAltitudeLimit);
    bool CheckIsDay(double jdUtc, double sunAltitudeLimit);
    bool CheckVisibleAltitude(const CalendarEvent& e, double jdUtc, bool skipSun);
    bool CheckVisibleAltitude(const CalendarEventObject& eventObject, double jdUtc);
    std::optional<DoubleRange> CalcNearestNight(double jdUtc, double sunAltitudeLimit);
    std::optional<DoubleRange> CalcNearestDay(double jdUtc, double sunAltitudeLimit);
    std::optional<DoubleRange> ClampWithVisibleAltitudeEvents(const CalendarEvent& e, DoubleRange range, bool skipSun);
    std::optional<DoubleRange> ClampWithVisibleAltitudeEvents(const CalendarEventObject* eventObject,
                                                              DoubleRange range);
    std::optional<DoubleRange> OverridePeriodIfNeededForMeteorShower(const CalendarEventObject& eventObject,
                                                                     DoubleRange range);
    std::optional<DoubleRange> NearestPeriodForMeteorShower(const CalendarEventObject& eventObject, double jdUtc);

private:
    // The Sun's rises and sets around a date, or over a span.
    std::optional<std::vector<CalendarEvent>> SunRiseSetEvents(double jdUtc, double period, double limit,
                                                               int errorSign);
    std::optional<DoubleRange> NearestSpan(double jdUtc, double limit, bool night);
    std::optional<Info> ClampedNight(const CalendarEvent& e, std::optional<DoubleRange> night);
    static std::optional<Info> Window(const std::optional<CalendarEvent>& seen);
    std::optional<DoubleRange> VisibleNightPass(const CalendarEventObject& shower,
                                                const std::vector<CalendarEvent>& events, bool backward,
                                                std::optional<double>& open);
    double StartOfLocalDay(double jdUtc) const;

    std::string containerName_;
    Calculator* calculator_;
    std::optional<VisibilityCache> cache_;
    int computedWindowCount_ = 0;
};

} // namespace Morvane::Sky::SkyCalculator
