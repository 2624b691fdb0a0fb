/*
 * Produces the notification list, the station and planet lists used for diagnostics, comparisons
 * of day parts, and a fixed set of sample events. For notifications, calendar events are picked by
 * type in their stored order. Station passes then go through the calculator, the summary's own
 * filter and the sunlit cut, and get a culmination time before they join the list.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <cmath>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Obj = CalendarEventObject;

constexpr double kNotificationIssDays = 10;
constexpr double kDiagnosticIssDays = 7;

} // namespace

TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::LocalNotificationEvents(bool includeCalendarEvents,
                                                                                           bool includeIssEvents) {
    auto& calculator = todayData_->GetCalculator();
    // A stale summary or a missing place gives no list at all, which callers can tell from an
    // empty list that merely found nothing.
    if (todayData_->NeedCalculateData() || !calculator.GetLocation()) return std::nullopt;
    std::vector<CalendarEvent> list;
    if (includeCalendarEvents && todayData_->CalendarEvents)
        for (const auto& e : *todayData_->CalendarEvents)
            if (IsAutoNotificationEventType(e.Type)) list.push_back(e);
    if (!includeIssEvents) return list;
    const auto events = calculator.CalcEventsForPasses(Obj::Iss, todayData_->NowOrLocalNightJd(), kNotificationIssDays,
                                                       std::nullopt, 0, false, 0);
    // From here on each failure in the station part returns what has been gathered, so the
    // calendar events are not lost with it.
    if (!events) return list;
    const auto passes = todayData_->FilterIssEvents(*events);
    if (passes.empty() || !passes.front().Objects || passes.front().Objects->empty()) return list;
    const auto cache = calculator.GetSkyObjectCache();
    // The satellite is looked up once, from the first pass, and serves for all of them, since
    // every pass was computed for the same object. The test above makes sure there is a first
    // object to read.
    const auto satellite = cache ? cache->GetAs<Satellite>(passes.front().Objects->front()) : nullptr;
    if (!satellite) return list;
    for (const auto& pass : passes) {
        std::optional<CalendarEvent> stretch;
        // A pass without a sunlit stretch is dropped; otherwise the stretch replaces the pass in
        // the list.
        if (!IsSatellitePathVisible(*satellite, pass, stretch) || !stretch) continue;
        // The sunlit search steps in seconds, so a pass lit end to end comes back within one of its ends.
        const bool whole = std::fabs(stretch->StartDate - pass.StartDate) <= TodayData::SecondJd &&
                           std::fabs(stretch->EndDate - pass.EndDate) <= TodayData::SecondJd;
        // The stored culmination is reused only for an uncut pass. If a pass of 600 seconds
        // culminates at 300 but is lit only for the first 200, the stored time lies outside the
        // stretch, so the highest point is searched again within it.
        const auto it = pass.AssociatedInfo().find(CalendarEvent::CulminationJdKey);
        if (whole && it != pass.AssociatedInfo().end())
            stretch->AssociatedInfo()[CalendarEvent::CulminationJdKey] = *it;
        else stretch->AssociatedInfo()[CalendarEvent::CulminationJdKey] = PassCulminationTime(*satellite, *stretch);
        list.push_back(std::move(*stretch));
    }
    return list;
}

// Counts from the current time and not from the summary's, and does no sunlit cut of its own. No
// value means that the calculator returned nothing; an empty list means that the filter kept
// nothing.
TodaySpecialEventsCalculator::Events TodaySpecialEventsCalculator::IssEvents() {
    const auto events = todayData_->GetCalculator().CalcEventsForPasses(Obj::Iss, Astronomy::TimeUtils::GetNowJD(),
                                                                        kDiagnosticIssDays, std::nullopt, 0, false, 0);
    if (!events) return std::nullopt;
    return todayData_->FilterIssEvents(*events);
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::PlanetEvents() const {
    std::vector<CalendarEvent> list;
    // A summary without planet events gives an empty list, not a missing one.
    if (!todayData_->PlanetEvents) return list;
    for (const auto& [object, events] : *todayData_->PlanetEvents)
        for (const auto& e : events)
            if (e.Type == T::Rise || e.Type == T::Set) list.push_back(e);
    return list;
}

bool TodaySpecialEventsCalculator::AreEqual(DoubleRange a, DoubleRange b, double tolerance) {
    // Compares start and length, so the ends may differ by nearly twice the tolerance: 0.9 of it
    // in each adds up to 1.8. The comparison is strict, so a tolerance of 0 makes even identical
    // ranges unequal.
    return std::fabs(a.Low() - b.Low()) < tolerance && std::fabs(a.Length() - b.Length()) < tolerance;
}

bool TodaySpecialEventsCalculator::AreEqual(const PeriodOfInterest& a, const PeriodOfInterest& b, double tolerance) {
    const auto same = [tolerance](const Range& x, const Range& y) {
        // A part present on one side only makes the periods differ, and two missing parts count as
        // equal. This test must come first, because the next line reads both values once x is
        // known to be set.
        if (x.has_value() != y.has_value()) return false;
        return !x || AreEqual(*x, *y, tolerance);
    };
    return same(a.first, b.first) && same(a.second, b.second);
}

std::vector<CalendarEvent> TodaySpecialEventsCalculator::FakeEvents() {
    const Obj moon = Obj::Moon, venus = Obj::Venus, mars = Obj::Mars, jupiter = Obj::Jupiter;
    const auto event = [](const char* id, T type, double start, double end, std::vector<Obj> objects) {
        return CalendarEvent(std::string(id), type, start, end, std::move(objects));
    };
    // Julian dates shared by the samples. The two later occultations last 0.10295 days, about 2
    // hours 28 minutes; the first lies some 856 days earlier. Samples with equal start and end
    // stand for single moments.
    constexpr double kDay = 2458843.5, kOccStart = 2458843.65102, kOccEnd = 2458843.75397;
    return {
        event("Occultation_1", T::Occultation, 2457987.20111, 2457987.33448, {moon, venus}),
        event("Occultation_2", T::Occultation, kOccStart, kOccEnd, {moon, Obj(SkyObjectType::Star, 32262)}),
        event("Occultation_3", T::Occultation, kOccStart, kOccEnd, {moon, Obj(SkyObjectType::Star, 2)}),
        event("ClosestApproach_1", T::ClosestApproach, kDay, kDay, {Obj(SkyObjectType::Comet, 1000027)}),
        event("ClosestApproach_2", T::ClosestApproach, kDay, kDay, {Obj(SkyObjectType::Asteroid, 2000089)}),
        event("ClosestApproach_3", T::ClosestApproach, kDay, kDay, {Obj(SkyObjectType::Asteroid, 2000001)}),
        event("MoonCloseToPlanet_1", T::MoonCloseToPlanet, kOccStart, kOccStart, {moon, mars}),
        event("MoonCloseToPlanet_2", T::MoonCloseToPlanet, kOccStart, kOccStart, {moon, jupiter}),
    };
}

} // namespace Morvane::Sky::SkyCalculator
