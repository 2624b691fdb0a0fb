#pragma once
#include "common/DoubleRange.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
class Satellite;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Sky::SkyCalculator {

class Calculator;
class TodayData;

// Picks from one local day's sky summary the events worth offering for that
// day: the day and night parts that matter, the night's passes of bright
// objects, the sky-today list, the notification list and diagnostic lists.
// Short-lived: made over a ready summary on a pool worker, asked for one list
// and dropped. Takes no locks, so the summary, its calculator and its object
// cache belong to the calling thread for the call. Julian dates are UTC days.
class TodaySpecialEventsCalculator {
public:
    using Range = std::optional<DoubleRange>;
    // (day part, night part).
    using PeriodOfInterest = std::pair<Range, Range>;
    using Events = std::optional<std::vector<CalendarEvent>>;
    using ObjectPriority = std::pair<CalendarEventObject, std::int32_t>;
    // Azimuth then altitude, degrees.
    using Direction = std::pair<float, float>;

    static constexpr double SecondJd = 1.0 / 86400;

    // Gives computed Great Red Spot transits their calendar ids and tags;
    // installed by the calendar. Without it the transits stay out of the list.
    using FillGrsEvents =
        std::function<std::vector<CalendarEvent>(const std::vector<CalendarEvent>& transits, Calculator& calculator)>;
    static FillGrsEvents& FillGrsEventsHook() {
        static FillGrsEvents fill;
        return fill;
    }

    // Optional filters of the sky-today list; none at all means these defaults.
    struct SkyTodayParams {
        static constexpr int DefaultMaxPassesPerSkyObjectType = 6;
        static constexpr int DefaultMaxPassesPerSkyObject = 1;

        // Events brighter than this stay; only with CalcEventMagnitude. Below 10 no Red Spot transit.
        std::optional<float> MaxMagnitude;
        std::function<float(const CalendarEvent&)> CalcEventMagnitude;
        std::optional<TodaySpecialEventsCalculator::Direction> Direction;
        // Half-widths; a component at or below 0 switches that coordinate's test off.
        TodaySpecialEventsCalculator::Direction DirectionTolerance{0.f, 0.f};
        // None: each step's default kinds.
        std::optional<std::set<SkyObjectType>> SkyObjectTypes;
        // No value or below 1: no limit.
        std::optional<int> MaxPassesPerSkyObjectType = DefaultMaxPassesPerSkyObjectType;
        std::optional<int> MaxPassesPerSkyObject = DefaultMaxPassesPerSkyObject;
    };

    explicit TodaySpecialEventsCalculator(std::shared_ptr<SkyCalculator::TodayData> todayData);

    const std::shared_ptr<SkyCalculator::TodayData>& GetTodayData() const { return todayData_; }
    void SetTodayData(std::shared_ptr<SkyCalculator::TodayData> value) { todayData_ = std::move(value); }
    // Objects whose night passes join the list, each at most once; none by default.
    std::optional<std::vector<ObjectPriority>> AdditionalNakedEyeObjects;
    // How many of their passes are added; 0 or less adds none.
    std::int32_t AdditionalNakedEyeObjectsLimit = 0;

    // --- tables (built once, read only afterwards)
    // In insertion order.
    static const std::vector<CalendarEventType>& AutoNotificationEventTypes();
    static bool IsAutoNotificationEventType(CalendarEventType type);
    // Types without entry never enter the sky-today list.
    static const std::map<CalendarEventType, int>& EventTypeToSkyTodayPriority();
    static int SkyTodayPriority(CalendarEventType type);
    static const std::set<CalendarEventType>& IgnoreMagnitudeEventTypes();
    // The twelve zodiac constellations and the twenty brightest others.
    static const std::set<std::int32_t>& SkyTodayEventConstellationIds();
    // Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, in that order.
    static const std::vector<CalendarEventObject>& VisibleToNakedEyeMainObjects();

    // --- filters
    static bool CheckVisibleToNakedEyeMainObjects(const CalendarEvent* event);
    static bool CheckSkyObjectTypes(const CalendarEvent* event, const std::optional<std::set<SkyObjectType>>& types);
    static bool CheckSkyObjectTypes(const CalendarEventObject* eventObject,
                                    const std::optional<std::set<SkyObjectType>>& types);
    // Equality passes.
    static bool CheckMagnitude(const CalendarEvent& event, std::optional<float> maxMagnitude,
                               const std::function<float(const CalendarEvent&)>& magnitude);

    // --- list tools
    template <class T>
    static void AddFiltered(const std::vector<T>* source, std::vector<T>* target,
                            const std::function<bool(const T&)>& filter = nullptr) {
        if (!source || !target) return;
        for (const auto& item : *source)
            if (!filter || filter(item)) target->push_back(item);
    }
    template <class T>
    static std::optional<T> GetFirst(const std::vector<T>* list,
                                     const std::function<bool(const T&)>& filter = nullptr) {
        if (!list) return std::nullopt;
        for (const auto& item : *list)
            if (!filter || filter(item)) return item;
        return std::nullopt;
    }
    template <class T>
    static std::optional<T> GetLast(const std::vector<T>* list, const std::function<bool(const T&)>& filter = nullptr) {
        if (!list) return std::nullopt;
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (!filter || filter(*it)) return *it;
        return std::nullopt;
    }

    // --- day and night parts
    // (previous sunset, sunrise, sunset, next sunrise); 0 for one not found.
    std::array<double, 4> SunTimestamps() const;
    PeriodOfInterest SkyTodayPeriodOfInterest() const;
    // [0, 0] without a night part.
    DoubleRange SkyTodayPeriodOfInterestWholeNight() const;
    Range FirstPeriodOfNight() const;

    // --- night passes
    // How many objects each group of the night passes searched; for diagnostics.
    struct PassSearchCounts {
        int main = 0, additional = 0, satellites = 0, dwarfs = 0, comets = 0, asteroids = 0, constellations = 0,
            stars = 0, deepSky = 0;
        int Total() const {
            return main + additional + satellites + dwarfs + comets + asteroids + constellations + stars + deepSky;
        }
    };
    // The night's passes: the Moon and bright planets, the additional objects,
    // then limited numbers of satellites, small bodies, constellations, stars
    // and deep-sky objects.
    std::vector<CalendarEvent> SkyTodayPasses(DoubleRange nightPart, double nowOrLocalNightJd,
                                              const SkyTodayParams* params, PassSearchCounts* counts = nullptr);
    // The visible passes in the first night period (the local day for the Sun); none without a place.
    Events Passes(const CalendarEventObject& eventObject);
    std::vector<CalendarEvent> Passes(DoubleRange period, const CalendarEventObject* eventObject);
    // A satellite's pass is cut to its first sunlit stretch; anything else passes unchanged.
    bool IsPassVisible(const CalendarEvent& pass, std::optional<CalendarEvent>& newPass);
    bool IsSatellitePathVisible(Satellite& satellite, const CalendarEvent& pass, std::optional<CalendarEvent>& newPass);
    // Kept a second away from both ends.
    double PassCulminationTime(SkyObject& object, const CalendarEvent& pass);
    // The longest stretch (of equal ones the last) in which the event's first object stands in the direction.
    Range ClampByDirection(const CalendarEvent& event, Range range, const std::optional<Direction>& direction,
                           Direction tolerance);
    std::optional<std::vector<DoubleRange>> ClampByDirection(const CalendarEventObject& eventObject, DoubleRange range,
                                                             const std::optional<Direction>& direction,
                                                             Direction tolerance);

    // --- the sky-today list
    // Calendar events visible in the part of the day that matters for them,
    // by importance, then the night's passes, then Red Spot transits; none
    // when the summary is stale or has no place.
    Events SkyTodayEvents(const SkyTodayParams* params = nullptr, PassSearchCounts* counts = nullptr);
    // The list without parameters, one event per object (a full Moon and a Moon at perigee may share).
    Events SkyTodayShortcutEvents();
    static bool HasSupermoon(const std::vector<CalendarEvent>* events);
    // The events whose objects no earlier event named, in order.
    static std::vector<CalendarEvent> OneEventPerObject(const std::vector<CalendarEvent>& events);
    // The calendar part; none when the summary has no calendar events.
    Events SkyTodayServerEvents(const PeriodOfInterest& period, const SkyTodayParams* params);
    void TryAddGrsTransitEvents(const PeriodOfInterest& period, std::vector<CalendarEvent>& events,
                                const SkyTodayParams* params);
    // The parameters that let the Great Red Spot's transits into the sky-today list.
    static const SkyTodayParams& GrsTransitParams();
    // What a small telescope shows of Jupiter in the night part: the moons'
    // transits, shadows, occultations and eclipses from the calendar's computed
    // events that can be watched from the place (each with its window, as the
    // calendar part keeps it), then the Great Red Spot's transits. Empty when
    // the summary is stale, has no place or no night.
    std::vector<CalendarEvent> JupiterNightEvents();

    // --- notification, widget and diagnostic lists
    // Calendar events of the notified kinds, then the station's sunlit passes
    // of the next ten days; none when the summary is stale or has no place.
    Events LocalNotificationEvents(bool includeCalendarEvents, bool includeIssEvents);
    // No widget list is offered.
    Events TodayWidgetEvents() const { return std::nullopt; }
    // The station's visible passes of the next seven days.
    Events IssEvents();
    std::vector<CalendarEvent> PlanetEvents() const;
    static bool AreEqual(DoubleRange a, DoubleRange b, double tolerance);
    static bool AreEqual(const PeriodOfInterest& a, const PeriodOfInterest& b, double tolerance);
    using TimeZoneCallback = std::function<const Astronomy::AstronomyTimeZoneInfo&()>;
    // Logs every list with its texts; times in UTC.
    void PrintEvents();
    // Writes each event's window into it while printing.
    void PrintEvents(std::vector<CalendarEvent>* events, const std::string& tag, ISkyObjectsInfoProvider* info,
                     const TimeZoneCallback& timeZone);
    static std::vector<CalendarEvent> FakeEvents();

private:
    struct PassSearch;

    double SunAltitude(double jdUtc) const;
    // Passes of the objects in order, until the group's limit of passes (none: no limit).
    int CalcFilterAndEnumPasses(PassSearch& search, const std::vector<CalendarEventObject>& objects,
                                std::optional<int> groupLimit, std::vector<CalendarEvent>& out);
    Range CheckDirection(PassSearch& search, CalendarEvent& pass);
    Events CalcPasses(const CalendarEventObject& eventObject, DoubleRange period);
    // The brightest 200 of the records' objects, brightest first.
    template <class Record>
    std::vector<CalendarEventObject> SortAndFilter(PassSearch& search,
                                                   const std::vector<std::shared_ptr<Record>>& records);

    std::shared_ptr<SkyCalculator::TodayData> todayData_;
};

} // namespace Morvane::Sky::SkyCalculator
