/*
 * Groups calendar events into sections by local date, answers which section is nearest to a
 * moment, and makes the texts shown for an event. Build has to run first: it fills the parallel
 * header and item lists that NearestHeader and ResetTarget search, and clears the cached answers
 * that belong to the old lists. The text functions keep no state and depend on the event, the zone
 * or the formatter passed in. LongScrollCheck is separate and remembers what it has already
 * reported.
 */
#include "app/Interface/Calendar/CalendarListSections.h"

#include "app/Interface/Calendar/CalendarViewParts.h"
#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo::Calendar {

using Astronomy::AstroDate;
using Astronomy::TimeUtils;
using Sky::SkyCalculator::CalendarEvent;
using Sky::SkyCalculator::CalendarEventType;
using T = CalendarEventType;
using DateFormatter = Sky::Formatters::AstroDateFormatter;

namespace {

// Local midnights of two dates are a whole number of days apart only away from
// clock changes; two dates are one when their midnights agree to a second.
constexpr double kSameMidnight = 1.0 / 86400;

bool SameDate(const AstroDate& a, const AstroDate& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

} // namespace

void CalendarListSections::Build(const std::vector<CalendarEvent>* source,
                                 const Astronomy::AstronomyTimeZoneInfo& zone) {
    // The cached headers are cleared together with the lists, or NearestHeader would go on
    // answering with a midnight that may have no section any more.
    headers_.clear();
    items_.clear();
    nearestEventHeader_ = kNotComputed;
    nearestNotificationHeader_ = kNotComputed;
    if (!source || source->empty()) return;
    // By local calendar date: after a 23-hour day the next midnight is less
    // than a whole day later, and still a new date.
    for (const auto& e : *source) {
        const double day = TimeUtils::StartOfDay(e.StartDate, zone);
        // Only the last header is compared, so the source has to be ordered by start: a date that
        // came back later would get a second section. Events at 20:00 and 23:00 on one date and
        // 01:00 on the next give two sections, of two events and one.
        if (headers_.empty() || std::fabs(day - headers_.back()) >= kSameMidnight) {
            // Both lists grow in the same step, which keeps headers_[i] the date of items_[i].
            headers_.push_back(day);
            items_.emplace_back();
        }
        items_.back().push_back(e);
    }
}

double CalendarListSections::NearestHeader(double jdUtc, bool eventsTab, const Astronomy::AstronomyTimeZoneInfo& zone) {
    // A reference, so the assignment in the loop fills the cache of the right tab. Until the next
    // Build a filled cache answers whatever `jdUtc` is passed.
    double& cache = eventsTab ? nearestEventHeader_ : nearestNotificationHeader_;
    if (cache != kNotComputed) return cache;
    const double today = TimeUtils::StartOfDay(jdUtc, zone);
    // The headers ascend, so the first match is the nearest. The margin of half a second lets
    // today's own header match despite rounding in the Julian date.
    for (double header : headers_)
        if (header >= today - kSameMidnight / 2) return cache = header;
    // Nothing is cached here, as the answer equals the marker for "not computed"; the next call
    // searches again.
    return kNotComputed;
}

// With headers 2460000.5 and 2460001.5, a `jdUtc` of 2460001.7 is cut to 2460001 and gives index
// 1. With no sections the answer is still 0, so a caller has to check the section count before
// using it as an index.
std::size_t CalendarListSections::ResetTarget(double jdUtc) const {
    const double day = std::trunc(jdUtc);
    if (day == 0 || headers_.empty()) return 0;
    for (std::size_t i = 0; i < headers_.size(); ++i)
        if (headers_[i] > day) return i;
    return headers_.size() - 1;
}

std::string FormatEventTime(const CalendarEvent& e, const Astronomy::AstronomyTimeZoneInfo& zone) {
    const AstroDate start(e.StartDate, zone);
    const AstroDate end(e.EndDate, zone);
    // Showers and their peaks are decided by type, before the times are compared, so their start
    // and end hours do not affect the form of the text.
    if (e.Type == CalendarEventType::MeteorShower) {
        std::string text = Localization::Localize("DATE_DATE", "main");
        text = ReplaceText(text, "%{RT_DATE1}", DateFormatter::FormatMonthDay(start, DateFormatter::Style::Short));
        return ReplaceText(text, "%{RT_DATE2}", DateFormatter::FormatMonthDay(end, DateFormatter::Style::Short));
    }
    if (e.Type == CalendarEventType::MeteorShowerPeak) return Localization::Localize("ALL_DAY", "main");
    if (e.StartDate == e.EndDate) {
        return ReplaceText(Localization::Localize("TIME", "main"), "%{RT_TIME}",
                           DateFormatter::FormatTime(start, DateFormatter::Style::Short));
    }
    // The local dates decide, not the length: 21:00 to 23:00 is shown as two times, while 23:00 to
    // 01:00 falls through to all day.
    if (SameDate(start, end)) {
        std::string text = Localization::Localize("TIME_TIME", "main");
        text = ReplaceText(text, "%{RT_TIME1}", DateFormatter::FormatTime(start, DateFormatter::Style::Short));
        return ReplaceText(text, "%{RT_TIME2}", DateFormatter::FormatTime(end, DateFormatter::Style::Short));
    }
    return Localization::Localize("ALL_DAY", "main");
}

std::string EventObjectNames(const CalendarEvent& e, const Sky::SkyCalculator::DataFormatter& formatter) {
    using Sky::SkyCalculator::CalendarEventObject;
    static constexpr T kUnnamed[] = {T::TotalLunarEclipse,
                                     T::PartialLunarEclipse,
                                     T::PenumbralLunarEclipse,
                                     T::TotalSolarEclipse,
                                     T::PartialSolarEclipse,
                                     T::AnnularSolarEclipse,
                                     T::HybridSolarEclipse,
                                     T::MoonAtApogee,
                                     T::MoonAtPerigee,
                                     T::NewMoon,
                                     T::FullMoon,
                                     T::FirstQuarterMoon,
                                     T::LastQuarterMoon,
                                     T::Solstice};
    if (std::find(std::begin(kUnnamed), std::end(kUnnamed), e.Type) != std::end(kUnnamed) || !e.Objects ||
        e.Objects->empty())
        return {};
    // A copy, because the filters below remove entries while the log needs the full list of the
    // event.
    std::vector<CalendarEventObject> objects = *e.Objects;
    // Only the numbers are compared, as the object set numbers them.
    const auto drop = [&objects](const CalendarEventObject& body) {
        std::erase_if(objects, [&body](const CalendarEventObject& o) { return o.Number() == body.Number(); });
    };
    if (e.Type == T::MoonCloseToPlanet) drop(CalendarEventObject::Moon);
    if (e.Type == T::SolarConjunction || e.Type == T::SuperiorSolarConjunction ||
        e.Type == T::InferiorSolarConjunction) {
        drop(CalendarEventObject::Sun);
        drop(CalendarEventObject::Earth);
    }
    std::string joined;
    for (const auto& o : objects) {
        const auto title = formatter.FormatEventObjectTitle(&e, &o);
        // An object without a title is skipped before the separator is added, so no stray comma
        // appears.
        if (!title || title->empty()) continue;
        joined += (joined.empty() ? "" : ", ") + *title;
    }
    // The log lists the objects as they were before filtering, which shows whether the titles were
    // missing or the filter removed everything.
    if (joined.empty()) {
        std::string listed;
        for (const auto& o : *e.Objects)
            listed += (listed.empty() ? "" : " | ") + Sky::ToString(o.Type()) + ", " + std::to_string(o.Number());
        Engine::Debug::LogError("calendarEvent " + e.Id().value_or("") + ", objects: " + listed);
    }
    return ": " + joined;
}

void LongScrollCheck::Check(const CalendarEvent& e, double nowJd) {
    if (!checking_) return;
    // Both limits are strict. With 180 days and now at 2460000, a start of 2459819 is reported as
    // past and one of 2459820 is not.
    if (!past_ && e.StartDate < nowJd - limitDays_) {
        past_ = true;
        Metrics::Analytics::LogEvent("Calendar", "LongScroll", Metrics::AnalyticsParameters{{"To", "past"}});
    }
    if (!future_ && e.StartDate > nowJd + limitDays_) {
        future_ = true;
        Metrics::Analytics::LogEvent("Calendar", "LongScroll", Metrics::AnalyticsParameters{{"To", "future"}});
    }
}

} // namespace Morvane::Noctilo::Calendar
