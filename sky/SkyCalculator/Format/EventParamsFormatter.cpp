/*
 * Turns an event's dates into text and puts it into the placeholders of a phrase. Each Replace
 * method works out its value first, even for a phrase that does not ask for it, and hands both to
 * Put, which decides between the unchanged phrase, none and the filled text. Eclipse times come
 * from the event's visibility window, so that window has to be attached to the event beforehand.
 * Other kinds use the event's own start and end dates.
 */
#include "sky/SkyCalculator/Format/EventParamsFormatter.h"

#include "astronomy/AstroDate.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "sky/SkyCalculator/CalendarEventExtensions.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Sky::SkyCalculator {

namespace {
using Morvane::Formatters::Helper;

// The phrase unchanged without the placeholder, none without a value.
EventParamsFormatter::Text Put(const std::string& phrase, const char* placeholder,
                               const EventParamsFormatter::Text& value) {
    // This test precedes the value test, so an event without a value still keeps a phrase that
    // does not ask for one.
    if (phrase.empty() || phrase.find(placeholder) == std::string::npos) return phrase;
    if (!value) return std::nullopt;
    return Helper::Replace(phrase, placeholder, *value);
}
} // namespace

std::string EventParamsFormatter::FormatTime(double jdUtc, const Zone& timeZone) {
    return Formatters::AstroDateFormatter::FormatTime(Astronomy::AstroDate(jdUtc, timeZone),
                                                      Formatters::AstroDateFormatter::Style::Short);
}

EventParamsFormatter::Text EventParamsFormatter::StartTime(const CalendarEvent& e, const Zone& timeZone) {
    if (!CalendarEventTypeExtensions::IsEclipse(e.Type)) return FormatTime(e.StartDate, timeZone);
    // An eclipse is announced by the low end of its visibility window, not by StartDate; without a
    // window there is no start time.
    const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(e);
    if (!window) return std::nullopt;
    return FormatTime(window->Period.Low(), timeZone);
}

EventParamsFormatter::Text EventParamsFormatter::Time(const CalendarEvent& e, const Zone& timeZone) {
    if (CalendarEventTypeExtensions::IsEclipse(e.Type)) {
        const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(e);
        // Two things can be absent here, the window and its culmination, and either one leaves the
        // eclipse without a time.
        const auto culmination = window ? window->CulminationJd() : std::nullopt;
        if (!culmination) return std::nullopt;
        return FormatTime(*culmination, timeZone);
    }
    if (e.Type == CalendarEventType::Conjunction) return FormatTime(e.StartDate, timeZone);
    // A pass of the ISS is shown by its midpoint: 2460000.50 to 2460000.52 gives 2460000.51. Other
    // AboveHorizon events fall through to none.
    if (e.Type == CalendarEventType::AboveHorizon && CalendarEventExtensions::HasIss(e))
        return FormatTime((e.StartDate + e.EndDate) / 2, timeZone);
    return std::nullopt;
}

std::pair<double, double> EventParamsFormatter::UpdateNightTime(double sunSetJd, double sunRiseJd) {
    if (sunSetJd <= 0 && sunRiseJd <= 0) return {0, 1};
    if (sunSetJd <= 0) return {0, sunRiseJd};
    // The huge upper bound makes the sunrise side of Hours hit its one-day cap, so only the sunset
    // side can shorten the count.
    if (sunRiseJd <= 0) return {sunSetJd, std::numeric_limits<double>::max()};
    return {sunSetJd, sunRiseJd};
}

EventParamsFormatter::Text EventParamsFormatter::Hours(const CalendarEvent& e, double sunSetJd, double sunRiseJd) {
    if (e.Type != CalendarEventType::AboveHorizon) return std::nullopt;
    const auto [s, r] = UpdateNightTime(sunSetJd, sunRiseJd);
    // Takes the smaller of sunset to event end and event start to sunrise, each capped at one day.
    // With sunset .25, sunrise .75 and an event from .00 to .50 of the same Julian day, that is
    // min(0.25, 0.75), or 6 hours. Part hours are cut, not rounded: 0.3 day is 7.2 and prints 7.
    const double v = std::min(std::min(1.0, e.EndDate - s), std::min(1.0, r - e.StartDate));
    return std::to_string(static_cast<long long>(std::trunc(v * 24)));
}

EventParamsFormatter::Text EventParamsFormatter::ReplaceStartTime(const std::string& phrase, const CalendarEvent& e,
                                                                  const Zone& timeZone) {
    return Put(phrase, "%{RT_start_time}", StartTime(e, timeZone));
}

EventParamsFormatter::Text EventParamsFormatter::ReplaceTime(const std::string& phrase, const CalendarEvent& e,
                                                             const Zone& timeZone) {
    return Put(phrase, "%{RT_time}", Time(e, timeZone));
}

EventParamsFormatter::Text EventParamsFormatter::ReplaceHours(const std::string& phrase, const CalendarEvent& e,
                                                              double sunSetJd, double sunRiseJd) {
    return Put(phrase, "%{RT_hours}", Hours(e, sunSetJd, sunRiseJd));
}

} // namespace Morvane::Sky::SkyCalculator
