/*
 * Finds the passes of sky objects in a night and picks those worth listing. SkyTodayPasses forms
 * groups of objects, most important first, and sends each through CalcFilterAndEnumPasses, which
 * computes passes and tests direction, time, magnitude and visibility. One PassSearch travels
 * through all groups, so an object searched in one is skipped in the later ones. Satellites are
 * cut to a sunlit stretch on the way. The two Passes methods use the same calculation and
 * visibility test for a single object, without the other filters or limits.
 */
#include "astronomy/TimeUtils.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <algorithm>
#include <map>
#include <set>

namespace Morvane::Sky::SkyCalculator {

namespace {

using Obj = CalendarEventObject;

constexpr double kMinAltitudeForMaximum = 10; // degrees
// 1/48 of a day is 30 minutes.
constexpr double kExtraSearch = 1.0 / 48;     // days searched beyond both ends
// Bounds the work for large catalogues, since each object that gets through may cost a pass
// calculation of its own.
constexpr std::size_t kMaxOrderedObjects = 200;

// No value or below 1: no limit.
std::optional<int> Limit(const std::optional<int>& value) {
    // Folds a missing, zero or negative limit into one form, so the loops need only ask whether
    // there is a limit.
    if (!value || *value < 1) return std::nullopt;
    return value;
}

// True only for a kind that was asked for by name. Without parameters or without a set it is
// false, whereas CheckSkyObjectTypes lets everything through in that case.
bool Holds(const TodaySpecialEventsCalculator::SkyTodayParams* params, SkyObjectType type) {
    return params && params->SkyObjectTypes && params->SkyObjectTypes->contains(type);
}

// Keeps the order of the ids, so a list sorted by brightness is searched brightest first.
std::vector<Obj> AsObjects(SkyObjectType type, const std::vector<std::int32_t>& ids) {
    std::vector<Obj> objects;
    objects.reserve(ids.size());
    for (auto id : ids) objects.emplace_back(type, id);
    return objects;
}

void StoreWindow(CalendarEvent& event, DoubleRange window) {
    // Replaces a window that the event may already carry.
    event.AssociatedInfo()[EventVisibility::VisibilityKey] = EventVisibility::Info(window, std::nullopt).ToDictionary();
}

} // namespace

// The working state of one call of SkyTodayPasses.
struct TodaySpecialEventsCalculator::PassSearch {
    DoubleRange night;
    // A pass whose usable range ends at or before this time is dropped.
    double nowOrLocalNightJd = 0;
    const SkyTodayParams* params = nullptr;
    // Null when there is no object cache; it is handed on to the magnitude calculation as it is.
    std::shared_ptr<SolarObject> sun;
    // The current time, from which the validity of satellite data is judged; it is separate from
    // the time above.
    double nowJd = 0;
    // Filled across all groups. An object enters it when it is searched, even if no pass comes of
    // it.
    std::set<Obj> processedObjs;
};

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::CalcPasses(const CalendarEventObject& eventObject,
                                                                              DoubleRange period) {
    // The one place that sets the search conditions, so the sky-today passes and the passes of a
    // single object follow the same rules.
    return todayData_->GetCalculator().CalcPasses(eventObject, period.Low(), period.Length(), kMinAltitudeForMaximum, 0,
                                                  true, kExtraSearch, 1);
}

TodaySpecialEventsCalculator::Range TodaySpecialEventsCalculator::CheckDirection(PassSearch& search,
                                                                                 CalendarEvent& pass) {
    // Without a wanted direction the whole pass is the range. With one, the range is the longest
    // stretch in that direction, or none if the object never stands there.
    Range range = DoubleRange::CreateFromBounds(pass.StartDate, pass.EndDate);
    if (search.params && search.params->Direction)
        range = ClampByDirection(pass, std::nullopt, search.params->Direction, search.params->DirectionTolerance);
    // Only the window is recorded; the pass keeps its own start and end. This has to happen before
    // IsPassVisible, which makes the copy that ends up in the list.
    if (range) StoreWindow(pass, *range);
    return range;
}

// Returns how many objects were searched, not how many passes were added to the output.
int TodaySpecialEventsCalculator::CalcFilterAndEnumPasses(PassSearch& search, const std::vector<Obj>& objects,
                                                          std::optional<int> groupLimit,
                                                          std::vector<CalendarEvent>& out) {
    const auto* params = search.params;
    const auto types = params ? params->SkyObjectTypes : std::nullopt;
    // Applies to every group, including those called without a group limit. Without parameters
    // each object gives at most one pass.
    const auto perObject = params ? Limit(params->MaxPassesPerSkyObject) : std::optional<int>(1);
    int searched = 0, yieldedInGroup = 0;
    for (const auto& object : objects) {
        // Tested before the object is marked, so objects not reached because of the limit stay
        // available to later groups.
        if (groupLimit && yieldedInGroup >= *groupLimit) break;
        if (!CheckSkyObjectTypes(&object, types) || search.processedObjs.contains(object)) continue;
        // Marked before the calculation, so an object without passes is not computed again for
        // another group.
        search.processedObjs.insert(object);
        ++searched;
        auto passes = CalcPasses(object, search.night);
        if (!passes) continue;
        int yielded = 0;
        for (auto& pass : *passes) {
            if (groupLimit && yieldedInGroup >= *groupLimit) break;
            const auto range = CheckDirection(search, pass);
            // Judges by the end of the clamped range, not of the pass. With a pass of 0.80 to
            // 1.10, a range of 0.85 to 0.95 and now at 1.00, the pass is still running but is
            // dropped.
            if (!range || range->High() <= search.nowOrLocalNightJd) continue;
            if (!CheckMagnitude(pass, params ? params->MaxMagnitude : std::nullopt,
                                params ? params->CalcEventMagnitude : nullptr))
                continue;
            std::optional<CalendarEvent> visible;
            if (!IsPassVisible(pass, visible)) continue;
            out.push_back(visible ? std::move(*visible) : std::move(pass));
            // Counted only after all tests, so rejected passes use up no limit. With a group limit
            // of 6 and one pass per object, the search goes on until six objects have given a
            // pass.
            ++yieldedInGroup;
            if (perObject && ++yielded >= *perObject) break;
        }
    }
    return searched;
}

// Orders a catalogue group by brightness before the costly pass search. Satellites are ranked by
// their standard magnitude, other objects by their magnitude in the middle of the night, so one
// moment serves for all of these.
template <class Record>
std::vector<Obj> TodaySpecialEventsCalculator::SortAndFilter(PassSearch& search,
                                                             const std::vector<std::shared_ptr<Record>>& records) {
    auto& calculator = todayData_->GetCalculator();
    auto& cache = *calculator.GetSkyObjectCache();
    const auto& navigator = calculator.Navigator();
    // A night starting at 0.75 with a length of 0.5 is judged at 1.0.
    const double checkJd = search.night.Low() + search.night.Length() * 0.5;
    std::vector<std::pair<double, Obj>> bright;
    for (const auto& record : records) {
        if (!record) continue;
        const Obj object(Record::kType, record->Id);
        const auto sky = cache.Get(object);
        if (!sky) continue;
        if (auto* satellite = dynamic_cast<Satellite*>(sky.get())) {
            // Leaves out satellites whose data do not hold for the start of the night, so they
            // take none of the places below.
            if (!satellite->IsValidTimeInterval(search.nowJd, search.night.Low())) continue;
            bright.emplace_back(satellite->StdMagnitude, object);
        } else if (navigator) {
            // This needs the navigator; without one, objects other than satellites are left out.
            bright.emplace_back(sky->GetMagnitude(search.sun.get(), checkJd, *navigator), object);
        }
    }
    // Smaller magnitudes are brighter. Equal ones keep the catalogue's order, which makes the
    // result repeatable.
    std::stable_sort(bright.begin(), bright.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (bright.size() > kMaxOrderedObjects) bright.erase(bright.begin() + kMaxOrderedObjects, bright.end());
    std::vector<Obj> objects;
    objects.reserve(bright.size());
    for (const auto& [magnitude, object] : bright) objects.push_back(object);
    return objects;
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::SkyTodayPasses(DoubleRange nightPart, double nowOrLocalNightJd,
                                                                        const SkyTodayParams* params,
                                                                        PassSearchCounts* counts) {
    auto& calculator = todayData_->GetCalculator();
    const auto cache = calculator.GetSkyObjectCache();
    PassSearch search{nightPart,
                      nowOrLocalNightJd,
                      params,
                      cache ? cache->GetAs<SolarObject>(Obj::Sun) : nullptr,
                      Astronomy::TimeUtils::GetNowJD(),
                      {}};
    PassSearchCounts local;
    auto& n = counts ? *counts : local;
    // Clears the caller's counts as well, so a group that is not searched reports 0 and not a
    // value from an earlier call.
    n = {};
    std::vector<CalendarEvent> result;
    auto* catalogue = cache ? cache->ObjectsDataProvider() : nullptr;
    // Records of a kind; a catalogue without them gives an empty group.
    const auto records = [catalogue]<class Record>() {
        // The record type cannot be deduced from the call, so the uses below spell out operator()
        // with it.
        return catalogue ? catalogue->Get<Record>(Record::kType) : std::vector<std::shared_ptr<Record>>{};
    };

    // The Moon and the planets, all their passes.
    std::vector<Obj> main;
    if (Holds(params, SkyObjectType::Planet)) {
        // Takes the records whose parent is 0, except number 9, and the Moon whatever its parent
        // is.
        std::vector<std::shared_ptr<Data::Planet>> planets;
        for (const auto& p : records.operator()<Data::Planet>())
            if ((p->ParentId && *p->ParentId == 0 && p->Id != 9) || p->Id == Obj::Moon.Number()) planets.push_back(p);
        main = SortAndFilter(search, planets);
    } else {
        for (const auto& o : VisibleToNakedEyeMainObjects())
            if (o != Obj::Sun) main.push_back(o);
    }
    // Searched first and without a group limit, so these objects cannot be crowded out by the
    // others.
    n.main = CalcFilterAndEnumPasses(search, main, std::nullopt, result);

    if (AdditionalNakedEyeObjectsLimit > 0 && AdditionalNakedEyeObjects && !AdditionalNakedEyeObjects->empty()) {
        // The first entry for an object wins: listed with priority 2 and again with 5, it is
        // searched once and keeps 2.
        std::map<Obj, std::int32_t> priorities;
        std::vector<Obj> objects;
        for (const auto& [object, priority] : *AdditionalNakedEyeObjects)
            if (priorities.emplace(object, priority).second) objects.push_back(object);
        // Collected apart from the result, because the passes must be ranked before the limit cuts
        // them.
        std::vector<CalendarEvent> passes;
        n.additional = CalcFilterAndEnumPasses(search, objects, std::nullopt, passes);
        // Points into the passes above, which must not grow or move while the ranking is in use.
        struct Ranked {
            std::int32_t priority;
            bool built;
            double magnitude;
            CalendarEvent* pass;
        };
        std::vector<Ranked> ranked;
        const auto& navigator = calculator.Navigator();
        for (auto& pass : passes) {
            const Obj& first = pass.Objects->front();
            const auto sky = cache ? cache->Get(first) : nullptr;
            // The middle of the pass, not of the night, so each pass is ranked by the brightness
            // during its own time.
            const double middle = (pass.StartDate + pass.EndDate) / 2;
            ranked.push_back({priorities[first], sky != nullptr,
                              sky && navigator ? sky->GetMagnitude(search.sun.get(), middle, *navigator) : 0, &pass});
        }
        // Stable, so equals keep the order they were found in.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            // Higher priority wins, then objects that could not be built come before built ones,
            // then the brighter one. With a limit of 2, a pass of priority 3 at magnitude -1 loses
            // to two passes of priority 5, however faint they are.
            if (a.priority != b.priority) return a.priority > b.priority;
            if (a.built != b.built) return !a.built;
            return a.magnitude < b.magnitude;
        });
        // Passes beyond the limit are gone for good: their objects are already marked as searched,
        // so no later group brings them back.
        for (std::size_t i = 0; i < ranked.size() && i < static_cast<std::size_t>(AdditionalNakedEyeObjectsLimit); ++i)
            result.push_back(*ranked[i].pass);
    }

    // Without parameters each of the following groups gives at most 6 passes; with parameters a
    // missing limit or one below 1 lifts the cap.
    const auto groupLimit = params ? Limit(params->MaxPassesPerSkyObjectType)
                                   : std::optional<int>(SkyTodayParams::DefaultMaxPassesPerSkyObjectType);
    if (Holds(params, SkyObjectType::Satellite))
        n.satellites = CalcFilterAndEnumPasses(search, SortAndFilter(search, records.operator()<Data::Satellite>()),
                                               groupLimit, result);
    if (Holds(params, SkyObjectType::Dwarf)) {
        auto dwarfs = SortAndFilter(search, records.operator()<Data::Dwarf>());
        // Put in front so that the group limit cannot cut it off before it is searched. If the
        // records hold it too, the set of searched objects stops the second try.
        dwarfs.insert(dwarfs.begin(), Obj::Pluto);
        n.dwarfs = CalcFilterAndEnumPasses(search, dwarfs, groupLimit, result);
    }
    if (Holds(params, SkyObjectType::Comet))
        n.comets = CalcFilterAndEnumPasses(search, SortAndFilter(search, records.operator()<Data::Comet>()), groupLimit,
                                           result);
    if (Holds(params, SkyObjectType::Asteroid))
        n.asteroids = CalcFilterAndEnumPasses(search, SortAndFilter(search, records.operator()<Data::Asteroid>()),
                                              groupLimit, result);

    auto& dataProvider = todayData_->GetDataProvider();
    std::vector<std::int32_t> constellations;
    // Asking for constellations by name opens the full list; otherwise just the fixed selection is
    // tried. The kinds are tested again in the search, so with {Planet} neither constellations nor
    // stars get through.
    const bool allConstellations = Holds(params, SkyObjectType::Constellation);
    for (auto id : dataProvider.ConstellationIdsSortedByBrightness())
        if (allConstellations || SkyTodayEventConstellationIds().contains(id)) constellations.push_back(id);
    n.constellations =
        CalcFilterAndEnumPasses(search, AsObjects(SkyObjectType::Constellation, constellations), groupLimit, result);
    n.stars = CalcFilterAndEnumPasses(search, AsObjects(SkyObjectType::Star, dataProvider.StarsIdsSortedByBrightness()),
                                      groupLimit, result);
    // Asked for by name, the whole catalogue is ranked; otherwise the provider's ready list is
    // used in its order.
    const auto deepSky = Holds(params, SkyObjectType::DeepSpace)
                             ? SortAndFilter(search, records.operator()<Data::DeepSpace>())
                             : AsObjects(SkyObjectType::DeepSpace, dataProvider.DsoIdsSortedByBrightness());
    n.deepSky = CalcFilterAndEnumPasses(search, deepSky, groupLimit, result);
    return result;
}

bool TodaySpecialEventsCalculator::IsPassVisible(const CalendarEvent& pass, std::optional<CalendarEvent>& newPass) {
    // Set at the start so that each early return of true hands back the full pass.
    newPass = pass;
    const auto cache = todayData_->GetCalculator().GetSkyObjectCache();
    if (!cache || !pass.Objects || pass.Objects->empty()) return true;
    auto object = cache->Get(pass.Objects->front());
    if (auto* group = dynamic_cast<SatelliteGroup*>(object.get())) {
        // The leading satellite stands for the group. If it cannot be found in the cache, the pass
        // counts as visible and stays uncut.
        if (const auto leader = group->LeadingSatelliteId()) {
            object = cache->Get(SkyObjectType::Satellite, *leader);
            if (!object) return true;
        }
    }
    auto* satellite = dynamic_cast<Satellite*>(object.get());
    if (!satellite) return true;
    const double now = Astronomy::TimeUtils::GetNowJD();
    // Both ends must lie within the time for which the satellite's data hold. The preset copy is
    // cleared, so a refused pass leaves nothing behind.
    if (!satellite->IsValidTimeInterval(now, pass.EndDate) || !satellite->IsValidTimeInterval(now, pass.StartDate)) {
        newPass.reset();
        return false;
    }
    return IsSatellitePathVisible(*satellite, pass, newPass);
}

bool TodaySpecialEventsCalculator::IsSatellitePathVisible(Satellite& satellite, const CalendarEvent& pass,
                                                          std::optional<CalendarEvent>& newPass) {
    // Cleared first, so a result of false comes with no pass.
    newPass.reset();
    auto& calculator = todayData_->GetCalculator();
    const auto& navigator = calculator.Navigator();
    const auto cache = calculator.GetSkyObjectCache();
    if (!navigator) return false;
    auto sun = cache ? cache->Get(Obj::Sun) : nullptr;
    for (const auto& stretch : satellite.VisibilityPeriods(pass.StartDate, pass.EndDate, *navigator, sun.get())) {
        // The first visible stretch wins and later ones are ignored. A pass of 600 seconds that is
        // dark until 120, lit until 400 and dark again becomes 120 to 400.
        if (stretch.type != Satellite::VisibilityType::Visible) continue;
        CalendarEvent clone = pass.Clone();
        clone.StartDate = stretch.start;
        clone.EndDate = stretch.End();
        newPass = std::move(clone);
        return true;
    }
    return false;
}

double TodaySpecialEventsCalculator::PassCulminationTime(SkyObject& object, const CalendarEvent& pass) {
    const auto& navigator = todayData_->GetCalculator().Navigator();
    // Without a navigator nothing can be searched, so the start of the pass stands in.
    if (!navigator) return pass.StartDate;
    const double t = SkyObjectCalculator::GetCulminationTime(object, *navigator, pass.StartDate, pass.EndDate, 1);
    // A culmination 0.4 seconds after the start moves to 1.4 seconds after it; one 0.5 seconds
    // before the end moves to 1.5 seconds before it. The start is tested first.
    if (t - pass.StartDate < SecondJd) return t + SecondJd;
    if (pass.EndDate - t < SecondJd) return t - SecondJd;
    return t;
}

TodaySpecialEventsCalculator::Range
TodaySpecialEventsCalculator::ClampByDirection(const CalendarEvent& event, Range range,
                                               const std::optional<Direction>& direction, Direction tolerance) {
    const DoubleRange r = range ? *range : DoubleRange::CreateFromBounds(event.StartDate, event.EndDate);
    // An event without objects gives no range, even when no direction is asked for.
    if (!event.Objects || event.Objects->empty()) return std::nullopt;
    const auto ranges = ClampByDirection(event.Objects->front(), r, direction, tolerance);
    if (!ranges || ranges->empty()) return std::nullopt;
    // Of stretches lasting 0.02, 0.05 and 0.05 days the third is returned.
    const DoubleRange* longest = &ranges->front();
    for (const auto& candidate : *ranges)
        if (candidate.Length() >= longest->Length()) longest = &candidate;
    return *longest;
}

std::optional<std::vector<DoubleRange>>
TodaySpecialEventsCalculator::ClampByDirection(const CalendarEventObject& eventObject, DoubleRange range,
                                               const std::optional<Direction>& direction, Direction tolerance) {
    const bool byAzimuth = tolerance.first > 0, byAltitude = tolerance.second > 0;
    // With nothing to test, the range comes back whole as a single stretch, so callers need no
    // special case.
    if (!direction || (!byAzimuth && !byAltitude)) return std::vector<DoubleRange>{range};
    auto& calculator = todayData_->GetCalculator();
    if (byAzimuth && byAltitude)
        return calculator.JdByAzimuthAltitude(eventObject, range.Low(), range.Length(), direction->first,
                                              tolerance.first, direction->second, tolerance.second);
    // Exactly one coordinate is left to test here; the direction's other component is not used.
    if (byAzimuth)
        return calculator.JdByAzimuth(eventObject, range.Low(), range.Length(), direction->first, tolerance.first);
    return calculator.JdByAltitude(eventObject, range.Low(), range.Length(), direction->second, tolerance.second);
}

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::Passes(const CalendarEventObject& eventObject) {
    if (!todayData_->GetCalculator().GetLocation()) return std::nullopt;
    const double m = todayData_->LocalNightJd();
    // The Sun is searched over one full day from the local night's start, since a night period
    // would miss its daytime pass.
    const Range period = eventObject == Obj::Sun ? Range(DoubleRange(m, 1)) : FirstPeriodOfNight();
    // A place without a night period gives an empty list, while a missing place gives no list.
    if (!period) return std::vector<CalendarEvent>{};
    return Passes(*period, &eventObject);
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::Passes(DoubleRange period,
                                                                const CalendarEventObject* eventObject) {
    std::vector<CalendarEvent> visible;
    if (!eventObject) return visible;
    const auto passes = CalcPasses(*eventObject, period);
    if (!passes) return visible;
    for (const auto& pass : *passes) {
        // Passes that are already over stay in this list, since only visibility is tested. For a
        // satellite the cut copy is stored in place of the full pass.
        std::optional<CalendarEvent> shown;
        if (IsPassVisible(pass, shown)) visible.push_back(shown ? std::move(*shown) : pass);
    }
    return visible;
}

} // namespace Morvane::Sky::SkyCalculator
