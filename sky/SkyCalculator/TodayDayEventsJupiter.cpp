/*
 * Builds the night's list of events around Jupiter. Moon events are computed for the night part,
 * ordered by start, and kept if their visibility window has not ended and meets the night. The Red
 * Spot step of the sky-today list then appends its transits, steered by fixed parameters.
 */
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <algorithm>

namespace Morvane::Sky::SkyCalculator {

namespace {
// Io, Europa, Ganymede, Callisto.
constexpr int kJupiterMoons[] = {54, 53, 52, 51};
} // namespace

const TodaySpecialEventsCalculator::SkyTodayParams& TodaySpecialEventsCalculator::GrsTransitParams() {
    static const SkyTodayParams params = [] {
        SkyTodayParams p;
        // Only the kinds are set. The magnitude limit and the direction stay empty and so cannot
        // hold a transit back.
        p.SkyObjectTypes = std::set<SkyObjectType>{SkyObjectType::Planet};
        return p;
    }();
    return params;
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::JupiterNightEvents() {
    std::vector<CalendarEvent> list;
    if (todayData_->NeedCalculateData() || !todayData_->GetCalculator().GetLocation()) return list;
    const auto period = SkyTodayPeriodOfInterest();
    if (!period.second) return list;
    const DoubleRange night = *period.second;
    const double now = todayData_->NowOrLocalNightJd();
    // Without a calendar provider the moon events are skipped, but the Red Spot step below still
    // runs.
    if (auto* calendar = todayData_->GetDataProvider().CalendarDataProvider()) {
        std::vector<CalendarEvent> moons;
        for (const int number : kJupiterMoons) {
            auto events = calendar->GetJupiterMoonEvents(CalendarEventObject(SkyObjectType::Planet, number),
                                                         night.Low(), night.Length());
            moons.insert(moons.end(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
        }
        // Events arrive moon by moon, so they need sorting by time. Equal starts keep the order of
        // the moon table.
        std::stable_sort(moons.begin(), moons.end(),
                         [](const CalendarEvent& a, const CalendarEvent& b) { return a.StartDate < b.StartDate; });
        for (const auto& e : moons) {
            // The computed events ignore the horizon; the window asks for darkness and Jupiter high enough.
            const auto window = todayData_->EventVisibility().Calc(e);
            // The overlap only decides; it is not stored. With a night of 0.8 to 1.2 and now at
            // 1.0, a window of 0.7 to 0.9 is dropped as over, while 0.9 to 1.3 is kept and stored
            // whole.
            DoubleRange common;
            if (!window || !(window->Period.High() > now) || !night.Intersect(window->Period, common)) continue;
            CalendarEvent clone = e.Clone();
            clone.AssociatedInfo()[EventVisibility::VisibilityKey] = window->ToDictionary();
            list.push_back(std::move(clone));
        }
    }
    // Appended after the sort, so transits follow the moon events whatever their time.
    TryAddGrsTransitEvents(period, list, &GrsTransitParams());
    return list;
}

} // namespace Morvane::Sky::SkyCalculator
