/*
 * Computes and holds the figures for one local day and decides when they are out of date.
 * UpdateData first has server data loaded if that is needed, then queues RecalculateData on the
 * thread pool, and Refresh tells listeners when to look. Two atomic flags keep control in order:
 * isRequestedUpdate_ covers a server load in flight and isCalculating_ a running calculation. The
 * day and place used are recorded at the end of a calculation, and NeedCalculateData compares them
 * with the current ones. ToDictionary and FromDictionary carry the figures together with that
 * record, so restored data can be judged the same way.
 */
#include "sky/SkyCalculator/TodayData.h"

#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Android/AndroidRuntime.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/LocationHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Obj = CalendarEventObject;

// Used in both directions, by MoonPhaseName for writing and by ParseMoonPhase for reading, so a
// changed name no longer matches data saved earlier.
constexpr std::array<std::pair<Sky::MoonPhase, const char*>, 9> kPhaseNames = {{
    {MoonPhase::Full, "Full"},
    {MoonPhase::WaningGibbous, "WaningGibbous"},
    {MoonPhase::LastQuarter, "LastQuarter"},
    {MoonPhase::WaningCrescent, "WaningCrescent"},
    {MoonPhase::New, "New"},
    {MoonPhase::WaxingCrescent, "WaxingCrescent"},
    {MoonPhase::FirstQuarter, "FirstQuarter"},
    {MoonPhase::WaxingGibbous, "WaxingGibbous"},
    {MoonPhase::None, "None"},
}};

double ReadTime(const Json& map, const char* key) { return JsonHelper::GetDouble(&map, key).value_or(0); }

// Takes an integer or a string that is a whole decimal number, and gives 0 for everything else: 45
// and "45" read as 45, but "45%", "" and 45.5 read as 0.
int ReadPercent(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return 0;
    if (it->is_number_integer()) return static_cast<int>(it->get<std::int64_t>());
    if (!it->is_string()) return 0;
    const std::string text = it->get<std::string>();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' ? static_cast<int>(value) : 0;
}

// Items that cannot be read as events are left out, so the result may be shorter than the array.
std::vector<CalendarEvent> ReadEvents(const Json& array) {
    std::vector<CalendarEvent> events;
    for (const auto& item : array)
        if (auto event = CalendarEvent::FromDictionary(&item)) events.push_back(std::move(*event));
    return events;
}

Json WriteEvents(const std::vector<CalendarEvent>& events) {
    Json array = Json::array();
    for (const auto& e : events) array.push_back(e.ToDictionary());
    return array;
}

} // namespace

std::shared_ptr<TodayData> TodayData::Create(double localNightJd, std::shared_ptr<DataProvider> dataProvider,
                                             std::shared_ptr<Calculator> calculator, std::string containerName) {
    // Written as a negated comparison so that NaN is refused along with zero and negative dates.
    if (!(localNightJd > 0) || !dataProvider || !calculator) return nullptr;
    return std::shared_ptr<TodayData>(
        new TodayData(localNightJd, std::move(dataProvider), std::move(calculator), std::move(containerName)));
}

// Members are initialised in the order the class declares them, not the order written here.
// eventVisibility_ reads containerName_ and calculator_, so it must stay declared after both. The
// parameters of those names have been moved from by then, which is why the members are passed.
TodayData::TodayData(double localNightJd, std::shared_ptr<DataProvider> dataProvider,
                     std::shared_ptr<Calculator> calculator, std::string containerName)
    : mainPlanets_{Obj::Sun, Obj::Moon, Obj::Mercury, Obj::Venus, Obj::Mars, Obj::Jupiter, Obj::Saturn},
      containerName_(std::move(containerName)), dataProvider_(std::move(dataProvider)),
      calculator_(std::move(calculator)), eventVisibility_(containerName_, calculator_.get()),
      objects_(ServiceInitializer::Instance<IObjects>()) {
    LocalNightJd(localNightJd);
}

void TodayData::LocalNightJd(double value) {
    if (value > 0) localNightJd_ = value;
}

// Gives the present moment while it falls within the chosen day and the day's start otherwise. For
// a day starting at 2460000.5, a now of 2460001.0 is returned as it is, but 2460001.5 already
// belongs to the next day and gives 2460000.5.
double TodayData::NowOrLocalNightJd() const {
    const double now = Astronomy::TimeUtils::GetNowJD();
    return now >= localNightJd_ && now < localNightJd_ + 1 ? now : localNightJd_;
}

std::string TodayData::CombineContainerPath(const std::string& fileName, const std::string& containerName) {
    return DataProvider::CombineContainerPath(fileName, containerName);
}

// --- deciding

bool TodayData::NeedLoadDataProvider() const {
    // The station's passes need its object, so a missing one calls for a load however recent the
    // last was. A missing object registry counts as a missing object.
    if (dataProvider_->HasRequest(DataProvider::IssRequest) &&
        !(objects_ && objects_->SkyObject(Obj::Iss.Type(), Obj::Iss.Number())))
        return true;
    if (dataProvider_->HasRequest(DataProvider::ServerEventsRequest) && !dataProvider_->HasServerEvents()) return true;
    // The load time starts at 0 and Julian dates are in the millions, so this holds until a first
    // load succeeds. After that it holds again once a full day has gone by.
    return Astronomy::TimeUtils::GetNowJD() - lastDataProviderLoadJd_.load() >= 1.0;
}

bool TodayData::NeedCalculateData() const {
    const auto& location = calculator_->GetLocation();
    const Location* used = locationUsedForCalculation_ ? &*locationUsedForCalculation_ : nullptr;
    // Without a current place this test is skipped, since RecalculateData could do nothing without
    // one.
    if (location && !LocationHelper::AreNear(location.get(), used)) return true;
    // Days are compared with a tolerance of one second, about 0.0000116 of a day, so rounding in a
    // computed midnight does not set off a calculation.
    return std::fabs(localNightJd_ - localNightJdUsedForCalculation_) > SecondJd;
}

TodayData::UpdateDataResult TodayData::UpdateData(bool onlyDataProvider) {
    // While a load is in flight its callback will raise Refresh or start the calculation, so a
    // second request only has to wait.
    if (isRequestedUpdate_.load()) return UpdateDataResult::WaitForRefresh;
    if (NeedLoadDataProvider()) {
        isRequestedUpdate_ = true;
        // The callback holds a weak pointer so that a slow load does not keep this object alive.
        // If the object is gone by then, the answer is ignored.
        std::weak_ptr<TodayData> weak = weak_from_this();
        dataProvider_->LoadServerData([weak, onlyDataProvider](bool loaded) {
            const auto self = weak.lock();
            if (!self) return;
            // Cleared before Refresh is raised, so a listener that calls UpdateData from its
            // handler is not turned away.
            self->isRequestedUpdate_ = false;
            // A failed load leaves the old time in place, so the next UpdateData may ask again.
            // The calculation still goes ahead with the data at hand.
            if (loaded) self->lastDataProviderLoadJd_ = Astronomy::TimeUtils::GetNowJD();
            if (onlyDataProvider) self->Refresh.Raise();
            else self->StartRecalculation();
        });
        return UpdateDataResult::WaitForRefresh;
    }
    // A caller who wants only the provider refreshed gets NotNeeded even when the figures
    // themselves are out of date.
    if (!NeedCalculateData() || onlyDataProvider) return UpdateDataResult::NotNeeded;
    StartRecalculation();
    return UpdateDataResult::WaitForRefresh;
}

void TodayData::StartRecalculation() {
    std::weak_ptr<TodayData> weak = weak_from_this();
    ThreadPool::QueueUserWorkItem([weak] {
        // The shared pointer taken here keeps the object alive until the calculation and the
        // Refresh handlers are done.
        const auto self = weak.lock();
        if (!self) return;
        // Comes first so that the pool thread is already attached to the runtime when the
        // calculation and the listeners run on it.
        Engine::AndroidRuntime::AttachCurrentThread();
        self->RecalculateData();
        // Raised without looking at the result, so a caller told to wait is answered even when
        // there was no place to calculate for.
        self->Refresh.Raise();
    });
}

// --- calculating

bool TodayData::RecalculateData() {
    // The exchange tests and sets the flag in one step, so two threads cannot both pass. Each way
    // out below has to clear it, or every later calculation would be refused.
    if (isCalculating_.exchange(true)) return false;
    const auto location = calculator_->GetLocation();
    if (!location) {
        isCalculating_ = false;
        return false;
    }
    auto& calc = *calculator_;
    const double day = localNightJd_;
    std::tie(SunRiseTime, SunSetTime) = calc.CalcRiseSetTime(Obj::Sun, day, false);
    std::tie(SunNextRiseTime, SunNextSetTime) = calc.CalcRiseSetTime(Obj::Sun, day + 1, true);
    std::tie(MoonRiseTime, MoonSetTime) = calc.CalcRiseSetTime(Obj::Moon, day, false);
    MoonPhaseAngle = calc.CalcMoonPhaseAngle(day);
    MoonPhasePercent = calc.CalcMoonPhasePercent(calc.CalcMoonPhaseTime(day));
    MoonPhase = MoonObjectCalculator::Phase(day);

    // Of each body's events only rise, set and culmination are kept. A body without any still gets
    // an entry with an empty list, so the entries match mainPlanets_ in number and order.
    PlanetEventMap planetEvents;
    for (const auto& body : mainPlanets_) {
        std::vector<CalendarEvent> kept;
        if (auto events = calc.CalcEventsForPasses(body, day, 1, std::nullopt, 0, false, 0))
            for (auto& e : *events)
                if (e.Type == T::Rise || e.Type == T::Set || e.Type == T::Culmination) kept.push_back(std::move(e));
        planetEvents.emplace_back(body, std::move(kept));
    }
    PlanetEvents = std::move(planetEvents);

    // Passes already over today are not searched for. The search ends at day + 2 whatever its
    // start: from day + 0.4 it spans 1.6 days.
    const double from = NowOrLocalNightJd();
    const auto passes = calc.CalcEventsForPasses(Obj::Iss, from, day + 2 - from, std::nullopt, 0, false, 0);
    if (passes) IssEvents = FilterIssEvents(*passes);
    else IssEvents.reset();

    CalcCalendarEvents();
    PlanetsAboveHorizon = calc.CalcPlanetsAboveHorizon(mainPlanets_, day);
    // The record of place and day is written after the figures, so NeedCalculateData does not
    // report them as current before they have been computed.
    locationUsedForCalculation_ = *location;
    localNightJdUsedForCalculation_ = day;
    ++recalculationCount_;
    isCalculating_ = false;
    return true;
}

void TodayData::CalcCalendarEvents() {
    std::vector<CalendarEvent> visible;
    const auto serverEvents = dataProvider_->ServerEvents();
    if (!serverEvents.empty()) {
        const double day = localNightJd_;
        // Has to run before the loop, which takes its windows from this cache through GetCached.
        // An event without a cached window is left out.
        eventVisibility_.UpdateCacheForServerEvents(dataProvider_.get(), DoubleRange(day - 1, 30));
        const double from = NowOrLocalNightJd(), to = from + SoonEventsJdPeriod;
        for (const auto& event : serverEvents) {
            const auto window = eventVisibility_.GetCached(event);
            if (!window) continue;
            // Windows that only touch the month do not overlap it.
            if (!(std::max(window->Period.Low(), from) < std::min(window->Period.High(), to))) continue;
            // The window is attached to a copy, leaving the provider's event untouched.
            CalendarEvent copy = event;
            copy.AssociatedInfo()[EventVisibility::VisibilityKey] = window->ToDictionary();
            visible.push_back(std::move(copy));
        }
        Calculator::SortEvents(&visible);
    }
    // Assigned even when the server has no events, so after a calculation the list is empty rather
    // than unset.
    CalendarEvents = std::move(visible);
}

std::vector<CalendarEvent> TodayData::FilterIssEvents(const std::vector<CalendarEvent>& events) {
    std::vector<CalendarEvent> taken;
    auto& calc = *calculator_;
    const auto& cache = calc.GetSkyObjectCache();
    // Looks for Rise, Culmination and Set in direct succession. On a mismatch it moves on by one
    // event, so Culmination, Set, Rise, Culmination, Set loses its first two and yields one pass
    // from the last three.
    for (std::size_t i = 0; i < events.size();) {
        const bool pass = i + 2 < events.size() && events[i].Type == T::Rise && events[i + 1].Type == T::Culmination &&
                          events[i + 2].Type == T::Set;
        if (!pass) {
            ++i;
            continue;
        }
        const CalendarEvent &rise = events[i], &culmination = events[i + 1], &set = events[i + 2];
        // Advanced before the checks below, because each of them may continue the loop and would
        // otherwise meet the same pass forever.
        i += 3;
        const Obj station = rise.Objects && !rise.Objects->empty() ? rise.Objects->front() : Obj::Iss;
        const auto sunAltitude = calc.CalcAltitude(Obj::Sun, culmination.StartDate);
        const auto stationAltitude = calc.CalcAltitude(station, culmination.StartDate);
        // Both altitudes are taken at the culmination, the pass's highest point. A Sun at exactly
        // 0 drops the pass and a station at exactly 10 degrees keeps it, while an altitude that
        // cannot be computed drops it.
        if (!sunAltitude || !stationAltitude || *sunAltitude >= 0 || *stationAltitude < MinIssAltitude) continue;
        // The shadow test needs the event's own object, the cache, a navigator and a satellite
        // found in that cache. If one of them is missing the pass is kept untested.
        if (rise.Objects && !rise.Objects->empty() && cache && calc.Navigator()) {
            if (const auto satellite = cache->GetAs<SolarObject>(rise.Objects->front());
                satellite && satellite->type() == SkyObjectType::Satellite) {
                const auto sun = cache->Get(Obj::Sun);
                if (satellite->CheckIntervalInEarthShadow(rise.StartDate, set.StartDate, *calc.Navigator(), sun.get()))
                    continue;
            }
        }
        CalendarEvent above(T::AboveHorizon, rise.StartDate, set.StartDate, rise.Objects);
        // The rise event's extra information is copied first, and the culmination time is then
        // added to it, since the new event itself holds only a start and an end.
        above.AssociatedInfo() = rise.AssociatedInfo();
        above.AssociatedInfo()[CalendarEvent::CulminationJdKey] = culmination.StartDate;
        taken.push_back(std::move(above));
    }
    return taken;
}

// --- lists

std::vector<CalendarEvent> TodayData::EventsIn(double from, double to) const {
    // Collects what overlaps the span by more than a second, so an event that merely touches an
    // edge stays out. For 100 to 101, one lasting from 99.5 to 100 is left out and one from 100.9
    // to 102 is taken. A list not yet calculated adds nothing.
    std::vector<CalendarEvent> events;
    for (const EventList* list : {&IssEvents, &CalendarEvents})
        if (*list)
            for (const auto& e : **list)
                if (e.StartDate < to - SecondJd && e.EndDate > from + SecondJd) events.push_back(e);
    Calculator::SortEvents(&events);
    return events;
}

std::vector<CalendarEvent> TodayData::GetTodayEvents() const {
    return EventsIn(NowOrLocalNightJd(), localNightJd_ + 1);
}

std::vector<CalendarEvent> TodayData::GetSoonEvents() const {
    // Starts where GetTodayEvents ends, so an event running across that midnight appears in both
    // lists.
    return EventsIn(localNightJd_ + 1, localNightJd_ + SoonEventsJdPeriod);
}

std::vector<CalendarEvent> TodayData::GetTodayAndSoonEvents() const {
    // Asks for one span instead of joining the two lists, which would repeat events that cross
    // midnight. It also reaches one day further than GetSoonEvents, to day 31.
    return EventsIn(NowOrLocalNightJd(), localNightJd_ + SoonEventsJdPeriod + 1);
}

// --- the dictionary form

std::string TodayData::MoonPhaseName(Sky::MoonPhase phase) {
    for (const auto& [p, name] : kPhaseNames)
        if (p == phase) return name;
    return "None";
}

Sky::MoonPhase TodayData::ParseMoonPhase(const Json* value) {
    if (value == nullptr || !value->is_string()) return Sky::MoonPhase::None;
    std::string text = value->get<std::string>();
    // The unsigned char parameter matters because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [p, name] : kPhaseNames) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == text) return p;
    }
    return Sky::MoonPhase::None;
}

Json TodayData::ToDictionary() const {
    Json map = Json::object();
    // Saves the day the figures were calculated for, which may differ from the day now chosen.
    map["localNightJD"] = localNightJdUsedForCalculation_;
    map["sunRiseTime"] = SunRiseTime;
    map["sunSetTime"] = SunSetTime;
    map["sunNextRiseTime"] = SunNextRiseTime;
    map["sunNextSetTime"] = SunNextSetTime;
    map["moonRiseTime"] = MoonRiseTime;
    map["moonSetTime"] = MoonSetTime;
    map["moonPhaseAngle"] = MoonPhaseAngle;
    map["moonPhasePercent"] = MoonPhasePercent;
    map["moonPhase"] = MoonPhaseName(MoonPhase);
    if (PlanetEvents) {
        Json array = Json::array();
        // Each body is written as a pair of its own dictionary and its events, because a JSON
        // object could take only strings as keys. The array also keeps the order.
        for (const auto& [body, events] : *PlanetEvents)
            array.push_back(Json::array({body.ToDictionary(), WriteEvents(events)}));
        map["planetEvents"] = std::move(array);
    }
    Json above = Json::array();
    if (PlanetsAboveHorizon)
        for (const auto& body : *PlanetsAboveHorizon) above.push_back(body.ToDictionary());
    // Written even when unset, unlike the optional lists around it, so an unset value comes back
    // from FromDictionary as an empty list.
    map["planetAboveHorizon"] = std::move(above);
    if (IssEvents) map["issEvents"] = WriteEvents(*IssEvents);
    if (CalendarEvents) map["calendarEvents"] = WriteEvents(*CalendarEvents);
    if (locationUsedForCalculation_)
        if (auto place = LocationHelper::ToDictionary(&*locationUsedForCalculation_)) map["location"] = *place;
    return map;
}

void TodayData::FromDictionary(const Json* dictionary) {
    // Input that is not an object changes nothing. With an object, a missing figure becomes 0 or
    // unset rather than keeping its old value.
    if (dictionary == nullptr || !dictionary->is_object()) return;
    const Json& map = *dictionary;
    localNightJdUsedForCalculation_ = ReadTime(map, "localNightJD");
    // The setter ignores 0, so data without a day leaves the chosen day as it was. The recorded
    // day is then 0, and NeedCalculateData asks for a new calculation.
    LocalNightJd(localNightJdUsedForCalculation_);
    SunRiseTime = ReadTime(map, "sunRiseTime");
    SunSetTime = ReadTime(map, "sunSetTime");
    SunNextRiseTime = ReadTime(map, "sunNextRiseTime");
    SunNextSetTime = ReadTime(map, "sunNextSetTime");
    MoonRiseTime = ReadTime(map, "moonRiseTime");
    MoonSetTime = ReadTime(map, "moonSetTime");
    MoonPhaseAngle = ReadTime(map, "moonPhaseAngle");
    MoonPhasePercent = ReadPercent(map, "moonPhasePercent");
    const auto phase = map.find("moonPhase");
    MoonPhase = ParseMoonPhase(phase == map.end() ? nullptr : &*phase);

    // Cleared before reading, so a list missing from the dictionary does not survive from the
    // previous state beside newly read figures.
    PlanetEvents.reset();
    PlanetsAboveHorizon.reset();
    IssEvents.reset();
    CalendarEvents.reset();
    locationUsedForCalculation_.reset();
    if (const auto it = map.find("planetEvents"); it != map.end() && it->is_array()) {
        PlanetEventMap events;
        for (const auto& item : *it) {
            // A malformed pair is skipped alone and the remaining bodies are still read. The size
            // test must come before item[1] is touched.
            if (!item.is_array() || item.size() < 2 || !item[1].is_array()) continue;
            const auto body = CalendarEventObject::FromDictionary(&item[0]);
            if (body) events.emplace_back(*body, ReadEvents(item[1]));
        }
        PlanetEvents = std::move(events);
    }
    if (const auto it = map.find("planetAboveHorizon"); it != map.end() && it->is_array()) {
        std::vector<CalendarEventObject> bodies;
        for (const auto& item : *it)
            if (const auto body = CalendarEventObject::FromDictionary(&item)) bodies.push_back(*body);
        PlanetsAboveHorizon = std::move(bodies);
    }
    if (const auto it = map.find("issEvents"); it != map.end() && it->is_array()) IssEvents = ReadEvents(*it);
    if (const auto it = map.find("calendarEvents"); it != map.end() && it->is_array()) CalendarEvents = ReadEvents(*it);
    if (const auto it = map.find("location"); it != map.end() && it->is_object())
        locationUsedForCalculation_ = LocationHelper::FromDictionary(&*it);
}

} // namespace Morvane::Sky::SkyCalculator
