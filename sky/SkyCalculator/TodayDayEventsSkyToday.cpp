/*
 * Builds the list of events worth watching in the current day and night. SkyTodayEvents takes the
 * period of interest, has SkyTodayServerEvents match the stored calendar events against it, drops
 * those already over or too faint, then appends satellite passes and transits of the spot.
 * SkyTodayShortcutEvents thins that list to one event per object, where the first in the list
 * wins, so the order matters. An empty optional means the list could not be worked out, while an
 * empty list means nothing is on.
 */
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/PlanetSurfaceTransitEventsProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Visibility = CalendarEventExtensions_Visibility;

constexpr double kGrsSeparation = 0.01;       // days between two transits taken
constexpr std::size_t kAllObjectKinds = 13;   // None to SatelliteGroup
constexpr float kGrsMaxMagnitudeFloor = 10.f; // a stricter magnitude limit hides the spot

// The smallest range covering both parts that exist.
std::optional<DoubleRange> Cover(const TodaySpecialEventsCalculator::PeriodOfInterest& p) {
    // With neither part present this returns the empty second one. A day of 0.25 to 0.75 and a
    // night of 0.75 to 1.25 give 0.25 to 1.25.
    if (!p.first) return p.second;
    if (!p.second) return p.first;
    return DoubleRange::CreateFromBounds(std::min(p.first->Low(), p.second->Low()),
                                         std::max(p.first->High(), p.second->High()));
}

} // namespace

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::SkyTodayEvents(const SkyTodayParams* params,
                                                                                  PassSearchCounts* counts) {
    if (todayData_->NeedCalculateData() || !todayData_->GetCalculator().GetLocation()) return std::nullopt;
    const auto period = SkyTodayPeriodOfInterest();
    const double now = todayData_->NowOrLocalNightJd();
    std::vector<CalendarEvent> list;
    // Without calendar events the passes and transits below are still added, so the result is then
    // a list and not an empty optional.
    if (const auto server = SkyTodayServerEvents(period, params)) {
        for (const auto& e : *server) {
            const auto window = Visibility::VisibilityInfo(e);
            if (!window || !(window->Period.High() > now)) continue;
            if (!CheckMagnitude(e, params ? params->MaxMagnitude : std::nullopt,
                                params ? params->CalcEventMagnitude : nullptr))
                continue;
            list.push_back(e);
        }
    }
    if (period.second) {
        auto passes = SkyTodayPasses(*period.second, now, params, counts);
        list.insert(list.end(), std::make_move_iterator(passes.begin()), std::make_move_iterator(passes.end()));
    }
    // Passes and transits go in after the calendar events and are not sorted among them by
    // priority.
    TryAddGrsTransitEvents(period, list, params);
    return list;
}

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::SkyTodayServerEvents(const PeriodOfInterest& period,
                                                                                        const SkyTodayParams* params) {
    const auto& events = todayData_->CalendarEvents;
    if (!events) return std::nullopt;
    const double m = todayData_->LocalNightJd();
    const bool defaultKinds = !params || !params->SkyObjectTypes;
    std::vector<CalendarEvent> list;
    for (const auto& e : *events) {
        if (!EventTypeToSkyTodayPriority().contains(e.Type)) continue;
        // With no kinds chosen, the list keeps to main objects visible to the naked eye and leaves
        // out the transits of planet moons and their shadows.
        if (defaultKinds) {
            if (e.Type == T::PlanetMoonTransit || e.Type == T::PlanetMoonShadowTransit) continue;
            if (!CheckVisibleToNakedEyeMainObjects(&e)) continue;
        } else if (!CheckSkyObjectTypes(&e, params->SkyObjectTypes)) {
            continue;
        }
        const auto window = Visibility::VisibilityInfo(e);
        if (!window) continue;
        // Each kind is matched against the time it can be seen in: solar eclipses by day, lunar
        // eclipses and occultations by day or night, approaches at any time of the date, and the
        // rest at night. If that part is missing, the event is dropped.
        std::optional<DoubleRange> reference;
        bool clipped = true;
        if (CalendarEventTypeExtensions::IsSolarEclipse(e.Type)) {
            reference = period.first;
        } else if (CalendarEventTypeExtensions::IsLunarEclipse(e.Type) || e.Type == T::Occultation) {
            reference = Cover(period);
            clipped = false;
        } else if (e.Type == T::ClosestApproach || e.Type == T::FarthestApproach) {
            // The second argument is a length, so this runs from m to m + 1.
            reference = DoubleRange(m, 1);
        } else {
            reference = period.second;
        }
        DoubleRange common;
        if (!reference || !reference->Intersect(window->Period, common)) continue;
        // An instant counts when it meets the period at all; a longer window needs a second of it.
        if (window->Period.Length() >= SecondJd && common.Length() < SecondJd) continue;
        // With a night starting at 21:00, a window of 20:00 to 23:00 is cut to 21:00 to 23:00,
        // while a lunar eclipse with the same window keeps all three hours.
        std::optional<DoubleRange> kept = clipped ? common : window->Period;
        if (params && params->Direction) {
            kept = ClampByDirection(e, kept, params->Direction, params->DirectionTolerance);
            if (!kept) continue;
        }
        // The narrowed window goes on a clone, because the stored event must keep its full window
        // for later calls with another period or direction.
        CalendarEvent clone = e.Clone();
        clone.AssociatedInfo()[EventVisibility::VisibilityKey] =
            EventVisibility::Info(*kept, window->Extra).ToDictionary();
        list.push_back(std::move(clone));
    }
    // Stable, so events alike in priority and window keep the calendar's order on every run.
    std::stable_sort(list.begin(), list.end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        const int pa = SkyTodayPriority(a.Type), pb = SkyTodayPriority(b.Type);
        // Within one priority the later start comes first, so a window from 23:00 stands before
        // one from 21:00.
        if (pa != pb) return pa > pb;
        const auto wa = Visibility::VisibilityInfo(a), wb = Visibility::VisibilityInfo(b);
        if (wa && wb) return wa->Period.Low() > wb->Period.Low();
        return a.StartDate > b.StartDate;
    });
    return list;
}

void TodaySpecialEventsCalculator::TryAddGrsTransitEvents(const PeriodOfInterest& period,
                                                          std::vector<CalendarEvent>& events,
                                                          const SkyTodayParams* params) {
    // A choice of all kinds counts as no particular interest in planets, so the spot is added only
    // for a narrower choice that includes them.
    if (!params || !params->SkyObjectTypes || params->SkyObjectTypes->size() == kAllObjectKinds ||
        !params->SkyObjectTypes->contains(SkyObjectType::Planet))
        return;
    if (params->MaxMagnitude && *params->MaxMagnitude < kGrsMaxMagnitudeFloor) return;
    if (!period.second) return;
    auto& calculator = todayData_->GetCalculator();
    const auto transits = calculator.CalcGrsTransits(period.second->Low(), period.second->Length(), false);
    if (!transits) return;
    const double now = todayData_->NowOrLocalNightJd();
    std::vector<CalendarEvent> taken;
    for (const auto& t : *transits) {
        // Only transits already taken are compared, and 0.01 days is 14.4 minutes. Of transits at
        // 0, 0.004 and 0.012 days, the second is dropped and the third stays, provided the first
        // was taken.
        const bool near = std::any_of(taken.begin(), taken.end(), [&t](const CalendarEvent& other) {
            return std::fabs(other.StartDate - t.StartDate) < kGrsSeparation;
        });
        if (near) continue;
        const auto window = todayData_->EventVisibility().Calc(t);
        if (window && window->Period.High() > now) taken.push_back(t);
    }
    if (taken.empty()) return;
    auto filled = PlanetSurfaceTransitEventsProvider::GetFillEvents(taken, calculator);
    events.insert(events.end(), std::make_move_iterator(filled.begin()), std::make_move_iterator(filled.end()));
}

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::SkyTodayShortcutEvents() {
    const auto all = SkyTodayEvents();
    if (!all) return std::nullopt;
    return OneEventPerObject(*all);
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::OneEventPerObject(const std::vector<CalendarEvent>& events) {
    // These two may share the Moon, since HasSupermoon needs to find both in the list.
    const auto isMoonPair = [](T t) { return t == T::FullMoon || t == T::MoonAtPerigee; };
    std::map<CalendarEventObject, T> seen;
    std::vector<CalendarEvent> list;
    for (const auto& e : events) {
        bool keep = true;
        if (e.Objects)
            for (const auto& o : *e.Objects) {
                // emplace leaves an existing entry alone, so an object stays tied to the type of
                // the first event that named it. Events without objects skip this loop and are
                // kept.
                const auto [it, added] = seen.emplace(o, e.Type);
                if (added || (isMoonPair(e.Type) && isMoonPair(it->second))) continue;
                keep = false;
                break;
            }
        if (keep) list.push_back(e);
    }
    return list;
}

// Dates are not compared, so the answer means something only for a list that covers a single day
// and night.
bool TodaySpecialEventsCalculator::HasSupermoon(const std::vector<CalendarEvent>* events) {
    if (!events) return false;
    const auto has = [events](T type) {
        return std::any_of(events->begin(), events->end(), [type](const CalendarEvent& e) { return e.Type == type; });
    };
    return has(T::FullMoon) && has(T::MoonAtPerigee);
}

} // namespace Morvane::Sky::SkyCalculator
