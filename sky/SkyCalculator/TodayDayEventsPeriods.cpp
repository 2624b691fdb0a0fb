/*
 * Turns the sun's rises and sets around one local day into the daylight and dark ranges that the
 * sky today events are matched against. SunTimestamps finds four instants, with 0 for one that
 * does not exist, and the period methods compare these to pick a range. SkyTodayPeriodOfInterest
 * also depends on the current time, FirstPeriodOfNight on the day alone. Where no crossing settles
 * it, as in polar day or night, the sun's altitude decides.
 */
#include "astronomy/TimeUtils.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <functional>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;

// An index of -1 with time 0 means no match. Callers resume a walk from index - 1 or index + 1
// without a check, since GetNext ends at once outside the list.
struct Found {
    double jdUtc = 0;
    int index = -1;
};

// The first event from index on, walking by step, that meets the condition.
Found GetNext(const std::vector<CalendarEvent>& events, int index, int step,
              const std::function<bool(const CalendarEvent&)>& condition) {
    for (int i = index; i >= 0 && i < static_cast<int>(events.size()); i += step)
        if (condition(events[static_cast<std::size_t>(i)])) return {events[static_cast<std::size_t>(i)].StartDate, i};
    return {};
}

DoubleRange Bounds(double low, double high) { return DoubleRange::CreateFromBounds(low, high); }

} // namespace

// An altitude that cannot be calculated counts as 0, which the < 0 tests below take as not dark.
double TodaySpecialEventsCalculator::SunAltitude(double jdUtc) const {
    return todayData_->GetCalculator().CalcAltitude(CalendarEventObject::Sun, jdUtc).value_or(0);
}

std::array<double, 4> TodaySpecialEventsCalculator::SunTimestamps() const {
    const double m = todayData_->LocalNightJd();
    const auto found = todayData_->GetCalculator().CalcEventsForPasses(
        CalendarEventObject::Sun, m - 1, 3, std::set<CalendarEventType>{T::Rise, T::Set}, 0, false, 0);
    if (!found) return {0, 0, 0, 0};
    const auto& s = *found;
    const int last = static_cast<int>(s.size()) - 1;
    const auto is = [](T type) { return [type](const CalendarEvent& e) { return e.Type == type; }; };
    const auto isIn = [m](T type) {
        return [type, m](const CalendarEvent& e) { return e.Type == type && e.StartDate >= m && e.StartDate < m + 1; };
    };
    const Found rise = GetNext(s, last, -1, isIn(T::Rise));
    const Found set = GetNext(s, last, -1, isIn(T::Set));
    double previousSunset = 0, sunrise = 0, sunset = 0, nextSunrise = 0;
    if (rise.index >= 0) {
        // With a set at m + 0.02 and the rise at m + 0.15, that set becomes previousSunset. With
        // the rise at m + 0.25 and the set at m + 0.75, the walk back from the rise finds the
        // evening before.
        sunrise = rise.jdUtc;
        // A sunset after midnight followed by the morning's sunrise is this day's own.
        previousSunset =
            set.index >= 0 && !(rise.jdUtc < set.jdUtc) ? set.jdUtc : GetNext(s, rise.index - 1, -1, is(T::Set)).jdUtc;
        sunset = GetNext(s, rise.index + 1, 1, is(T::Set)).jdUtc;
        nextSunrise = GetNext(s, rise.index + 1, 1, is(T::Rise)).jdUtc;
    } else if (set.index >= 0) {
        previousSunset = GetNext(s, set.index - 1, -1, is(T::Set)).jdUtc;
        sunrise = GetNext(s, set.index - 1, -1, is(T::Rise)).jdUtc;
        sunset = set.jdUtc;
        nextSunrise = GetNext(s, set.index + 1, 1, is(T::Rise)).jdUtc;
    } else {
        const Found before =
            GetNext(s, last, -1, [m](const CalendarEvent& e) { return e.Type == T::Set && e.StartDate < m; });
        const Found after =
            GetNext(s, 0, 1, [m](const CalendarEvent& e) { return e.Type == T::Rise && e.StartDate >= m + 1; });
        previousSunset = before.jdUtc;
        nextSunrise = after.jdUtc;
        // A rise between the last earlier set and m means the sun is up all day; in polar night
        // there is none and sunrise stays 0.
        sunrise = GetNext(s, before.index + 1, 1, [m](const CalendarEvent& e) {
                      return e.Type == T::Rise && e.StartDate < m;
                  }).jdUtc;
        sunset = after.index < 0 ? 0 : GetNext(s, after.index - 1, -1, [m](const CalendarEvent& e) {
                                           return e.Type == T::Set && e.StartDate >= m + 1;
                                       }).jdUtc;
    }
    return {previousSunset, sunrise, sunset, nextSunrise};
}

TodaySpecialEventsCalculator::PeriodOfInterest TodaySpecialEventsCalculator::SkyTodayPeriodOfInterest() const {
    const auto [s0, r, s, r2] = SunTimestamps();
    const double m = todayData_->LocalNightJd();
    const double now = Astronomy::TimeUtils::GetNowJD();
    // For a day other than today, t is a second after sunrise, which selects that day's light and
    // the night after it.
    const double t = now >= m && now < m + 1 ? now : r > 0 ? r + SecondJd : m;
    const double b0 = s0 > 0 ? s0 : m - 1;
    Range day, night;
    // Take r = m + 0.25, s = m + 0.75, r2 = m + 1.25. At m + 0.1 the result is the night ending at
    // r and the day after it; at m + 0.8 it is only the night from s to r2. A missing event is 0,
    // so its test fails and the next is tried.
    if (t <= r) {
        day = r <= s ? Bounds(r, s) : Bounds(r, m + 2);
        night = Bounds(b0, r);
    } else if (t <= s) {
        day = Bounds(r > 0 ? r : m, s);
        night = s <= r2 ? Bounds(s, r2) : Bounds(s, m + 2);
    } else if (t <= r2) {
        night = Bounds(s > 0 ? s : m, r2);
    } else if (SunAltitude(t) < 0) {
        night = Bounds(m, m + 2);
    } else {
        day = Bounds(m, m + 2);
    }
    // Each bound onto its own side of the horizon.
    const Calculator::ValueFunction altitude = [this](double jdUtc) { return SunAltitude(jdUtc); };
    const auto nudge = [&altitude](Range& range, int sign) {
        if (!range) return;
        range = Bounds(Calculator::ChangeValueErrorSign(range->Low(), sign, altitude, 0),
                       Calculator::ChangeValueErrorSign(range->High(), sign, altitude, 0));
    };
    nudge(day, 1);
    nudge(night, -1);
    return {day, night};
}

DoubleRange TodaySpecialEventsCalculator::SkyTodayPeriodOfInterestWholeNight() const {
    return SkyTodayPeriodOfInterest().second.value_or(DoubleRange(0, 0));
}

TodaySpecialEventsCalculator::Range TodaySpecialEventsCalculator::FirstPeriodOfNight() const {
    const auto [s0, r, s, r2] = SunTimestamps();
    const double m = todayData_->LocalNightJd();
    const double b0 = s0 > 0 ? s0 : m - 1;
    if (r > 0 && r <= s) return Bounds(b0, r);
    if (r <= 0 && s > 0) return r2 > 0 ? Bounds(s, r2) : Bounds(s, m + 2);
    if (s <= 0 && r > 0) return Bounds(b0, r);
    // Control gets here only with r and s both 0, so the night may span the whole day.
    if (s0 > 0 && r2 > 0) return Bounds(s0, r2);
    if (SunAltitude(m + 0.5) < 0) return Bounds(m, m + 2);
    return std::nullopt;
}

} // namespace Morvane::Sky::SkyCalculator
