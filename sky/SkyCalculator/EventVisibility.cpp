/*
 * Turns a calendar event into the span of time in which it can be watched, and remembers those
 * spans for server events. A lookup tries the event's own bounds, then the cache, then Calc, which
 * picks one rule by event type. Most night and day rules share one path: the Sun's sets and rises
 * give a dark or light span, which is then narrowed to the time the event's bodies stand high
 * enough. Cache updates go through Calc as well and write the result to disk as JSON. The rules
 * and tools use calculator_ without testing it, so direct callers need a non-null one.
 */
#include "sky/SkyCalculator/EventVisibility.h"
#include "platform/Core/JsonReader.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/LocationHelper.h"

#include <cmath>
#include <cstdlib>

namespace Morvane::Sky::SkyCalculator {

Json EventVisibility::Info::ToDictionary() const {
    Json map = Json::object();
    // Extra may hold any JSON value, and only an object has named facts to copy; other kinds are
    // left out instead of being spread under index keys.
    if (Extra && Extra->is_object())
        for (const auto& [key, value] : Extra->items()) map[key] = value;
    map[StartJdKey] = Period.Low();
    map[FinishJdKey] = Period.High();
    return map;
}

// Reads back what ToDictionary wrote. The result's Extra is an object even when no further facts
// were stored, so a window saved with no Extra returns with an empty one.
std::optional<EventVisibility::Info> EventVisibility::Info::Parse(const Json* dictionary) {
    if (dictionary == nullptr || !dictionary->is_object()) return std::nullopt;
    const auto start = JsonHelper::GetDouble(dictionary, StartJdKey);
    const auto finish = JsonHelper::GetDouble(dictionary, FinishJdKey);
    if (!start || !finish) return std::nullopt;
    Json extra = Json::object();
    for (const auto& [key, value] : dictionary->items())
        if (key != StartJdKey && key != FinishJdKey) extra[key] = value;
    // DoubleRange takes a start and a length here, not two bounds: StartJd 100.3 and FinishJd
    // 100.7 become (100.3, 0.4). The two bounds were kept out of extra, so Period is their single
    // source.
    return Info(DoubleRange(*start, *finish - *start), std::move(extra));
}

// The culmination is read from the extra facts, not computed, so a window built with no Extra, as
// the night and day rules build them, yields none.
std::optional<double> EventVisibility::Info::CulminationJd() const {
    if (!Extra) return std::nullopt;
    return JsonHelper::GetDouble(&*Extra, CalendarEvent::CulminationJdKey);
}

namespace {

using T = CalendarEventType;
using Morvane::Astronomy::AstronomyTimeZoneInfo;

bool IsRiseOrSet(const CalendarEvent& e) { return e.Type == T::Rise || e.Type == T::Set; }

// Makes an artificial Sun event of zero length. The shower rule uses it to close off the ends of
// its event list, where no real rise or set need exist.
CalendarEvent Marker(T type, double jdUtc) {
    return CalendarEvent(type, jdUtc, jdUtc, std::vector<CalendarEventObject>{CalendarEventObject::Sun});
}

} // namespace

std::optional<EventVisibility::VisibilityCache>
EventVisibility::VisibilityCache::Create(const Location* location, const std::map<std::string, Info>* windows) {
    // Both arguments are copied into the result, so the caller's location and map may change or go
    // away afterwards.
    if (location == nullptr || windows == nullptr) return std::nullopt;
    return VisibilityCache{*location, *windows};
}

Json EventVisibility::VisibilityCache::ToDictionary() const {
    Json map = Json::object();
    map["location"] = LocationHelper::ToDictionary(&Place).value_or(Json(nullptr));
    Json windows = Json::object();
    // The (0, 0) entries are written like the others, so an event found not visible is still known
    // as computed after a reload.
    for (const auto& [id, info] : EventIdToVisibilityInfo) windows[id] = info.ToDictionary();
    map["eventIdToVisibilityInfo"] = std::move(windows);
    return map;
}

std::optional<EventVisibility::VisibilityCache> EventVisibility::VisibilityCache::Parse(const Json* dictionary) {
    if (dictionary == nullptr || !dictionary->is_object()) return std::nullopt;
    const auto location = dictionary->find("location");
    if (location == dictionary->end()) return std::nullopt;
    auto place = LocationHelper::FromDictionary(&*location);
    if (!place) return std::nullopt;
    VisibilityCache cache{*place, {}};
    // A missing or non-object window list is not an error: the cache is then valid for its place
    // but empty, and an update fills it.
    if (const auto windows = dictionary->find("eventIdToVisibilityInfo");
        windows != dictionary->end() && windows->is_object())
        for (const auto& [id, value] : windows->items())
            if (auto info = Info::Parse(&value)) cache.EventIdToVisibilityInfo.emplace(id, std::move(*info));
    return cache;
}

// --- looking windows up

std::optional<EventVisibility::Info> EventVisibility::FilterPrecalculated(const CalendarEvent* event) {
    if (event == nullptr) return std::nullopt;
    // These kinds already describe the place's own sky, so their start and end are the window and
    // need neither calculator nor cache. Both GetCached and Calc ask here first, which keeps their
    // answers for such events the same.
    switch (event->Type) {
    case T::Rise:
    case T::Set:
    case T::Culmination:
    case T::AboveHorizon: return Info(DoubleRange::CreateFromBounds(event->StartDate, event->EndDate), std::nullopt);
    default: return std::nullopt;
    }
}

std::optional<EventVisibility::Info> EventVisibility::GetCached(const CalendarEvent& event) const {
    if (auto own = FilterPrecalculated(&event)) return own;
    // The id is the cache's only key, so an event with no id or an empty one cannot be looked up.
    if (!event.Id() || event.Id()->empty() || !cache_) return std::nullopt;
    const auto it = cache_->EventIdToVisibilityInfo.find(*event.Id());
    if (it == cache_->EventIdToVisibilityInfo.end()) return std::nullopt;
    // Tells a real window from the (0, 0) marker. The marker is reported as none, so from here a
    // caller cannot distinguish "computed, not visible" from "not cached";
    // UpdateCacheForServerEvents reads the map directly and does see the difference.
    if (it->second.Period.Low() > 0 || it->second.Period.High() > 0) return it->second;
    return std::nullopt;
}

std::optional<EventVisibility::Info> EventVisibility::Get(const CalendarEvent& event) {
    if (auto cached = GetCached(event)) return cached;
    return Calc(event);
}

std::optional<EventVisibility::Info> EventVisibility::Calc(const CalendarEvent& event) {
    if (auto own = FilterPrecalculated(&event)) return own;
    // Tested after the precalculated kinds, which work with no calculator, and before the switch,
    // whose rules dereference it.
    if (calculator_ == nullptr) return std::nullopt;
    switch (event.Type) {
    case T::TotalLunarEclipse:
    case T::PartialLunarEclipse:
    case T::PenumbralLunarEclipse: return CalcLunarEclipseVisibilityInfo(event);
    case T::TotalSolarEclipse:
    case T::PartialSolarEclipse:
    case T::AnnularSolarEclipse:
    case T::HybridSolarEclipse: return CalcSolarEclipseVisibilityInfo(event);
    // Approaches change slowly, so the whole local day counts as the window, with no test of
    // darkness or altitude.
    case T::ClosestApproach:
    case T::FarthestApproach: return CalcWholeLocalDayVisibilityInfo(event);
    case T::CloseApproach:
    case T::MoonCloseToPlanet:
    case T::PlanetMoonOccultationStart:
    case T::PlanetMoonOccultationEnd:
    case T::PlanetMoonShadowedStart:
    case T::PlanetMoonShadowedEnd: return CalcShortEventNightVisibilityInfo(event);
    case T::Occultation: return CalcOccultationVisibilityInfo(event);
    case T::Perihelion:
    case T::Aphelion: return CalcNextLocalNightVisibilityInfo(event);
    case T::Equinox:
    case T::Solstice: return CalcNearestDayVisibilityInfo(event);
    case T::MeteorShower: return CalcMeteorShowerWholeVisibilityInfo(event);
    case T::PlanetMoonTransit:
    case T::PlanetMoonShadowTransit:
    case T::PlanetSurfaceTransit: return CalcNightEventVisibilityInfo(event);
    case T::Conjunction:
    case T::SolarConjunction:
    case T::SuperiorSolarConjunction:
    case T::InferiorSolarConjunction:
    case T::Elongation:
    case T::Opposition:
    case T::GreatestBrightness:
    case T::Dichotomy:
    case T::MoonAtApogee:
    case T::MoonAtPerigee:
    case T::Supermoon:
    case T::Micromoon:
    case T::NewMoon:
    case T::FullMoon:
    case T::FirstQuarterMoon:
    case T::LastQuarterMoon:
    case T::DSOWellPlaced:
    case T::MeteorShowerPeak: return CalcNearestNightVisibilityInfo(event);
    // A type with no rule gives none, which a cache update stores as the (0, 0) marker. A new
    // event type needs a case above to get a window.
    default: return std::nullopt;
    }
}

// --- tools

bool EventVisibility::CheckIsNight(double jdUtc, double sunAltitudeLimit) {
    const auto altitude = calculator_->CalcAltitude(CalendarEventObject::Sun, jdUtc);
    return altitude && *altitude < sunAltitudeLimit;
}

bool EventVisibility::CheckIsDay(double jdUtc, double sunAltitudeLimit) {
    const auto altitude = calculator_->CalcAltitude(CalendarEventObject::Sun, jdUtc);
    return altitude && *altitude > sunAltitudeLimit;
}

// The limit is inclusive: a body at exactly 10 degrees passes, one at 9.9 does not, and an unknown
// altitude fails.
bool EventVisibility::CheckVisibleAltitude(const CalendarEventObject& eventObject, double jdUtc) {
    const auto altitude = calculator_->CalcAltitude(eventObject, jdUtc);
    return altitude && *altitude >= MinVisibleAltitude;
}

bool EventVisibility::CheckVisibleAltitude(const CalendarEvent& e, double jdUtc, bool skipSun) {
    if (!e.Objects || e.Objects->empty()) return false;
    for (const auto& o : *e.Objects) {
        // Earth is the observer's own ground and has no altitude to test. The night rules skip the
        // Sun too, since it is below the horizon by their own choice of span. If nothing but
        // skipped objects is left, the event passes.
        if (o == CalendarEventObject::Earth || (skipSun && o == CalendarEventObject::Sun)) continue;
        if (!CheckVisibleAltitude(o, jdUtc)) return false;
    }
    return true;
}

std::optional<DoubleRange> EventVisibility::ClampWithVisibleAltitudeEvents(const CalendarEventObject* eventObject,
                                                                           DoubleRange range) {
    if (eventObject == nullptr) return std::nullopt;
    const auto passes =
        calculator_->CalcPasses(*eventObject, range.Low(), range.Length(), MinVisibleAltitude, 0, true, 0, +1);
    if (!passes || passes->empty()) return std::nullopt;
    // Only the first pass in the range is used. A body that sinks below the limit and climbs back
    // within the range contributes its earlier pass alone.
    return DoubleRange::CreateFromBounds(passes->front().StartDate, passes->front().EndDate);
}

std::optional<DoubleRange> EventVisibility::ClampWithVisibleAltitudeEvents(const CalendarEvent& e, DoubleRange range,
                                                                           bool skipSun) {
    if (!e.Objects || e.Objects->empty()) return std::nullopt;
    for (const auto& o : *e.Objects) {
        if (o == CalendarEventObject::Earth || (skipSun && o == CalendarEventObject::Sun)) continue;
        const auto pass = ClampWithVisibleAltitudeEvents(&o, range);
        if (!pass) return std::nullopt;
        // Each body's search runs inside the pass found for the one before, so the range shrinks
        // towards the time all are up together. If the first body's pass is 100.3 to 100.5, the
        // second is searched for in those bounds only. One body with no pass ends the whole search
        // with none.
        range = *pass;
    }
    return range;
}

std::optional<std::vector<CalendarEvent>> EventVisibility::SunRiseSetEvents(double jdUtc, double period, double limit,
                                                                            int errorSign) {
    auto events = calculator_->CalcEventsForPasses(CalendarEventObject::Sun, jdUtc, period, std::nullopt, limit, false,
                                                   errorSign);
    // None means the calculator gave no answer, while an empty list means it found no crossing in
    // the span. NearestSpan treats the two differently, so they must stay apart.
    if (!events) return std::nullopt;
    // Other events of a pass, such as a culmination, are dropped because NearestSpan and
    // VisibleNightPass pair neighbours as set and rise.
    std::vector<CalendarEvent> kept;
    for (auto& e : *events)
        if (IsRiseOrSet(e)) kept.push_back(std::move(e));
    return kept;
}

// A night begins at a Set and ends at a Rise; a day the other way round.
std::optional<DoubleRange> EventVisibility::NearestSpan(double jdUtc, double limit, bool night) {
    // Searches one day to each side of the date, which normally gives about two sets and two rises
    // to choose from.
    const auto events = SunRiseSetEvents(jdUtc - 1, 2, limit, night ? -1 : +1);
    if (!events) return std::nullopt;
    // With no crossing in two days, as in polar summer or winter, the Sun stays on one side of the
    // limit. If that is the wanted side, the span is the twelve hours centred on the date: 100.0
    // gives 99.75 to 100.25. Otherwise there is no such span nearby.
    if (events->empty()) {
        const bool inside = night ? CheckIsNight(jdUtc, limit) : CheckIsDay(jdUtc, limit);
        if (!inside) return std::nullopt;
        return DoubleRange(jdUtc - 0.25, 0.5);
    }
    // The crossing nearest the date decides which night or day is taken; the strict comparison
    // below keeps the earlier one on a tie.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < events->size(); ++i)
        if (std::fabs((*events)[i].StartDate - jdUtc) < std::fabs((*events)[nearest].StartDate - jdUtc)) nearest = i;
    const auto& e = (*events)[nearest];
    const T opening = night ? T::Set : T::Rise;
    // If the nearest crossing opens the span, its right neighbour closes it. For a night with sets
    // at 99.3 and 100.3 and rises at 99.7 and 100.7, the date 100.1 is nearest the set at 100.3
    // and gives 100.3 to 100.7. A closing crossing that lies outside the searched days is replaced
    // by a point half a day later.
    if (e.Type == opening) {
        const double end = nearest + 1 < events->size() ? (*events)[nearest + 1].StartDate : e.StartDate + 0.5;
        return DoubleRange::CreateFromBounds(e.StartDate, end);
    }
    // Here the nearest crossing closes the span, so the left neighbour opens it. In the same
    // example the date 100.6 is nearest the rise at 100.7 and again gives 100.3 to 100.7.
    const double start = nearest > 0 ? (*events)[nearest - 1].StartDate : e.StartDate - 0.5;
    return DoubleRange::CreateFromBounds(start, e.StartDate);
}

std::optional<DoubleRange> EventVisibility::CalcNearestNight(double jdUtc, double sunAltitudeLimit) {
    return NearestSpan(jdUtc, sunAltitudeLimit, true);
}

std::optional<DoubleRange> EventVisibility::CalcNearestDay(double jdUtc, double sunAltitudeLimit) {
    return NearestSpan(jdUtc, sunAltitudeLimit, false);
}

// Uses the calculator's time zone, or UTC when it has none, so "local" rules still give a result.
double EventVisibility::StartOfLocalDay(double jdUtc) const {
    const auto* zone = calculator_->TimeZoneInfo();
    return Astronomy::TimeUtils::StartOfDay(jdUtc, zone ? *zone : AstronomyTimeZoneInfo::Utc());
}

// --- the rules

std::optional<EventVisibility::Info> EventVisibility::Window(const std::optional<CalendarEvent>& seen) {
    if (!seen) return std::nullopt;
    return Info(DoubleRange::CreateFromBounds(seen->StartDate, seen->EndDate), seen->AssociatedInfo());
}

std::optional<EventVisibility::Info> EventVisibility::CalcLunarEclipseVisibilityInfo(const CalendarEvent& e) {
    return Window(calculator_->CalcLunarEclipseVisibility(e, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcSolarEclipseVisibilityInfo(const CalendarEvent& e) {
    return Window(calculator_->CalcSolarEclipseVisibility(e, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcOccultationVisibilityInfo(const CalendarEvent& e) {
    return Window(calculator_->CalcOccultationVisibility(e, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcWholeLocalDayVisibilityInfo(const CalendarEvent& e) {
    return Info(DoubleRange(StartOfLocalDay(e.StartDate), 1), std::nullopt);
}

std::optional<EventVisibility::Info> EventVisibility::CalcShortEventNightVisibilityInfo(const CalendarEvent& e) {
    if (e.StartDate > e.EndDate) return std::nullopt;
    // Darkness and altitude are tested at the midpoint alone, which stands for the whole event.
    // For 100.50 to 100.54 that is 100.52; if it passes, the full 0.04 days are returned without
    // trimming to sunset or to the bodies' passes.
    const double middle = (e.StartDate + e.EndDate) / 2;
    if (!CheckIsNight(middle, 0) || !CheckVisibleAltitude(e, middle, true)) return std::nullopt;
    return Info(DoubleRange::CreateFromBounds(e.StartDate, e.EndDate), std::nullopt);
}

// Common last step of the night and day rules. The span may be a day as well as a night, and none
// is passed through so that callers need not test it first.
std::optional<EventVisibility::Info> EventVisibility::ClampedNight(const CalendarEvent& e,
                                                                   std::optional<DoubleRange> span) {
    if (!span) return std::nullopt;
    const auto seen = ClampWithVisibleAltitudeEvents(e, *span, true);
    if (!seen) return std::nullopt;
    return Info(*seen, std::nullopt);
}

namespace {
bool HasObjects(const CalendarEvent& e) { return e.Objects && !e.Objects->empty(); }
// Equal bounds are accepted, so a momentary event is valid. A NaN bound makes the comparison false
// and the event is refused.
bool Ordered(const CalendarEvent& e) { return e.StartDate <= e.EndDate; }
} // namespace

// Picks the night around the midnight that ends the event's local day. The step is 26 hours from
// the day's start: a 25-hour day lands at 01:00 of the next one and a 23-hour day at 03:00, and
// the outer StartOfLocalDay brings both back to midnight.
std::optional<EventVisibility::Info> EventVisibility::CalcNextLocalNightVisibilityInfo(const CalendarEvent& e) {
    if (!Ordered(e) || !HasObjects(e)) return std::nullopt;
    // Two hours past the day's length lands inside the next day even across a
    // change of summer time.
    const double nextDay = StartOfLocalDay(StartOfLocalDay(e.StartDate) + 1 + 2.0 / 24);
    return ClampedNight(e, CalcNearestNight(nextDay, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcNearestDayVisibilityInfo(const CalendarEvent& e) {
    if (!Ordered(e) || !HasObjects(e)) return std::nullopt;
    // Only the start date chooses the day, so the window can lie before or after the event itself.
    // CalcNearestNightVisibilityInfo chooses its night the same way.
    return ClampedNight(e, CalcNearestDay(e.StartDate, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcNearestNightVisibilityInfo(const CalendarEvent& e) {
    if (!Ordered(e) || !HasObjects(e)) return std::nullopt;
    return ClampedNight(e, CalcNearestNight(e.StartDate, 0));
}

std::optional<EventVisibility::Info> EventVisibility::CalcNightEventVisibilityInfo(const CalendarEvent& e) {
    if (!Ordered(e) || !HasObjects(e)) return std::nullopt;
    // The midpoint chooses the night, then the night is cut to the event before altitudes are
    // examined. An event from 100.2 to 100.5 has its midpoint at 100.35; with a night from 100.3
    // to 100.7 the shared part is 100.3 to 100.5.
    const auto night = CalcNearestNight((e.StartDate + e.EndDate) / 2, 0);
    if (!night) return std::nullopt;
    DoubleRange shared;
    if (!night->Intersect(DoubleRange::CreateFromBounds(e.StartDate, e.EndDate), shared)) return std::nullopt;
    return ClampedNight(e, shared);
}

// Walks the Sun's sets and rises (backward: from the end) and gives the shower's
// visible pass in the first night that has one; `open` holds the start of a
// night already running and, after the walk, one still open.
std::optional<DoubleRange> EventVisibility::VisibleNightPass(const CalendarEventObject& shower,
                                                             const std::vector<CalendarEvent>& events, bool backward,
                                                             std::optional<double>& open) {
    // Walking backward meets a night's rise before its set, so the roles of the two swap.
    const T opening = backward ? T::Rise : T::Set;
    const auto visit = [&](const CalendarEvent& event) -> std::optional<DoubleRange> {
        if (event.Type == opening) {
            open = event.StartDate;
            return std::nullopt;
        }
        // A closing event with no open night is ignored, such as the first sunrise of a list that
        // starts in daylight.
        if (!open) return std::nullopt;
        // Puts the bounds back in time order: on a backward walk the open end is the later one.
        const double a = backward ? event.StartDate : *open, b = backward ? *open : event.StartDate;
        // Cleared before the altitude search, so a night without a visible pass leaves nothing
        // behind and the walk goes on to the next one.
        open.reset();
        return ClampWithVisibleAltitudeEvents(&shower, DoubleRange::CreateFromBounds(a, b));
    };
    if (backward) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (auto pass = visit(*it)) return pass;
    } else {
        for (const auto& event : events)
            if (auto pass = visit(event)) return pass;
    }
    return std::nullopt;
}

// The window reaches from the first visible pass of the activity period to the end of the pass
// found in its last suitable night. It also covers the days between them, so it is an outer frame
// and not continuous visibility.
std::optional<EventVisibility::Info> EventVisibility::CalcMeteorShowerWholeVisibilityInfo(const CalendarEvent& e) {
    if (!Ordered(e) || !HasObjects(e)) return std::nullopt;
    const CalendarEventObject shower = e.Objects->front();
    auto events = SunRiseSetEvents(e.StartDate, e.EndDate - e.StartDate, 0, -1);
    if (!events) return std::nullopt;
    // The markers make nights cut by the period's edges complete. A period that starts in the dark
    // gets a set at its start, and one that ends in the dark gets a rise at its end. In daylight
    // the opposite marker is harmless, since it closes nothing or opens a night that is not used.
    events->insert(events->begin(), Marker(CheckIsNight(e.StartDate, 0) ? T::Set : T::Rise, e.StartDate));
    events->push_back(Marker(CheckIsNight(e.EndDate, 0) ? T::Rise : T::Set, e.EndDate));

    std::optional<double> open;
    const auto first = VisibleNightPass(shower, *events, false, open);
    // The forward walk can leave a night open, and the backward walk would take that as its own
    // starting point.
    open.reset();
    const auto last = VisibleNightPass(shower, *events, true, open);
    if (!first || !last) return std::nullopt;
    return Info(DoubleRange::CreateFromBounds(first->Low(), last->High()), std::nullopt);
}

// Gives one night where CalcMeteorShowerWholeVisibilityInfo spans the entire activity. Instead of
// markers it seeds `open` for a night running at the start and handles a night cut by the end
// separately.
std::optional<EventVisibility::Info> EventVisibility::CalcMeteorShowerFirstNightVisibilityInfo(const CalendarEvent& e) {
    if (e.Type != T::MeteorShower || !Ordered(e) || !HasObjects(e)) return std::nullopt;
    const CalendarEventObject shower = e.Objects->front();
    const auto span =
        OverridePeriodIfNeededForMeteorShower(shower, DoubleRange::CreateFromBounds(e.StartDate, e.EndDate));
    if (!span) return std::nullopt;
    const auto events = SunRiseSetEvents(span->Low(), span->Length(), 0, -1);
    if (!events) return std::nullopt;
    std::optional<double> open;
    if (CheckIsNight(span->Low(), 0)) open = span->Low();
    if (const auto pass = VisibleNightPass(shower, *events, false, open)) return Info(*pass, std::nullopt);
    // No complete night had a pass. If the last night was still running when the events ended, its
    // part up to the end of the span is tried as well.
    if (!open) return std::nullopt;
    const auto pass = ClampWithVisibleAltitudeEvents(&shower, DoubleRange::CreateFromBounds(*open, span->High()));
    if (!pass) return std::nullopt;
    return Info(*pass, std::nullopt);
}

std::optional<DoubleRange> EventVisibility::OverridePeriodIfNeededForMeteorShower(const CalendarEventObject& o,
                                                                                  DoubleRange range) {
    // A range of a day or less is too short to stand for a shower's activity, so the yearly period
    // is used in its place. If there is none, the given range is kept.
    if (range.Length() > 1) return range;
    if (auto nearest = NearestPeriodForMeteorShower(o, range.Low())) return nearest;
    return range;
}

std::optional<DoubleRange> EventVisibility::NearestPeriodForMeteorShower(const CalendarEventObject& o, double jdUtc) {
    // Written as a negated comparison so that NaN is refused along with zero and negative dates.
    if (!(jdUtc > 0)) return std::nullopt;
    const auto days = calculator_->GetMeteorShowerStaticStartFinishDay(o);
    if (!days) return std::nullopt;
    const auto& utc = AstronomyTimeZoneInfo::Utc();
    const Astronomy::AstroDate date(jdUtc, utc);
    const int year = date.year, dayOfYear = date.DayOfYear();
    const auto [firstDay, lastDay] = *days;
    int firstYear = year, lastYear = year;
    // For an activity from day 362 to day 12, a date on day 5 is 7 days from the end and 357 from
    // the start, so the period began last year. On day 360 the distances are 348 and 2, so it ends
    // next year.
    if (firstDay > lastDay) {
        // The activity runs across the new year: take the crossing nearest the date.
        if (std::abs(dayOfYear - lastDay) <= std::abs(dayOfYear - firstDay)) firstYear = year - 1;
        else lastYear = year + 1;
    }
    // Days count from 1, so day 1 is 1 January itself; the period's last bound is the start of its
    // last day, in UTC.
    const auto dayJd = [&](int y, int day) { return Astronomy::AstroDate(y, 1, 1, utc).jd + day - 1; };
    return DoubleRange::CreateFromBounds(dayJd(firstYear, firstDay), dayJd(lastYear, lastDay));
}

// --- the cache and its file

void EventVisibility::UpdateCacheForServerEvents(const std::vector<CalendarEvent>* serverEvents, DoubleRange period) {
    if (!(period.Low() > 0) || !(period.Length() > 0) || serverEvents == nullptr || serverEvents->empty()) return;
    if (!cache_) LoadCache();
    if (calculator_ == nullptr || !calculator_->GetLocation()) return;
    const Location& here = *calculator_->GetLocation();
    // Windows depend on the place, so old ones are reused only if it is near the present one;
    // otherwise each event in the period is computed again.
    const bool reusable = cache_ && LocationHelper::AreNear(&cache_->Place, &here);
    std::map<std::string, Info> windows;
    int computed = 0;
    for (const auto& event : *serverEvents) {
        if (!event.Id()) continue;
        const std::string& id = *event.Id();
        // Looked up before the period test, so a known window survives even when its event lies
        // outside the period. (0, 0) entries are reused too, which spares computing invisible
        // events at each update.
        if (reusable) {
            const auto it = cache_->EventIdToVisibilityInfo.find(id);
            if (it != cache_->EventIdToVisibilityInfo.end()) {
                windows.insert_or_assign(id, it->second);
                continue;
            }
        }
        if (event.EndDate < period.Low() || event.StartDate > period.High()) continue;
        auto window = Calc(event);
        // A missing window is stored as the marker and still counts as computed, so it also causes
        // a save.
        windows.insert_or_assign(id, window ? *window : Info(DoubleRange(0, 0), std::nullopt));
        ++computed;
    }
    // Replaced only after the loop, which reads the old map. Ids absent from the given events
    // disappear here; if nothing was computed, that change stays in memory and the file keeps its
    // former content.
    cache_ = VisibilityCache{here, std::move(windows)};
    computedWindowCount_ += computed;
    if (computed > 0) SaveCache();
}

void EventVisibility::UpdateCacheForServerEvents(DataProvider* dataProvider, DoubleRange period) {
    if (dataProvider == nullptr) return;
    const auto events = dataProvider->ServerEvents();
    UpdateCacheForServerEvents(&events, period);
}

std::string EventVisibility::CombineCachePath() const {
    // Falls back to the temporary cache folder when the container yields no path, so loading and
    // saving still agree on one file.
    if (auto path = Utils::CombineContainerPath(CacheFileName, containerName_)) return *path;
    return Paths::TemporaryCachePath() + "/" + CacheFileName;
}

void EventVisibility::LoadCache() {
    // Cleared first, so a missing, empty or unreadable file leaves no cache instead of an outdated
    // one. The next update then tries the file again.
    cache_.reset();
    const auto text = Utils::ReadAllTextSafe(CombineCachePath());
    if (!text || text->empty()) return;
    const Json parsed = Engine::JsonReader::ParseOrDiscarded<Json>(*text, "the visibility cache");
    if (parsed.is_discarded()) return;
    cache_ = VisibilityCache::Parse(&parsed);
}

bool EventVisibility::SaveCache() const {
    if (!cache_) return false;
    // Written beside the file and renamed over it: a reader or a second
    // writer never meets a half-written cache, and a failed write keeps the old one.
    return Utils::WriteAllTextSafe(CombineCachePath(), cache_->ToDictionary().dump());
}

} // namespace Morvane::Sky::SkyCalculator
