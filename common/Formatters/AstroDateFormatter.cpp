/*
 * Turns astronomical dates into text by converting them to plain calendar parts and passing those
 * to DateTimeFormatter. Years above 0 go through its ordinary style methods. For earlier years,
 * the methods that show a year with other fields fetch the pattern instead, put the real year into
 * it as literal text and apply the result to a substitute date.
 */
#include "common/Formatters/AstroDateFormatter.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Formatters/DateTimeFormatter/Helper.h"

namespace Morvane::Sky::Formatters {

namespace {

using Morvane::Formatters::DateTimeFormatter;
using Morvane::Formatters::Helper;

// Literal text for a pattern: letters of a localized era ("v. Chr.") must
// not be read as pattern letters.
std::string Quoted(const std::string& text) { return "'" + Helper::Replace(text, "'", "'\\''") + "'"; }

} // namespace

Engine::DateTimeParts AstroDateFormatter::FakeDateTime(const Astronomy::AstroDate& date) {
    Engine::DateTimeParts parts;
    // The converted local time is preferred; the date's own fields serve only when LocalDate
    // returns no value.
    if (const std::optional<Astronomy::CalendarTime> local = Astronomy::TimeUtils::LocalDate(date)) {
        parts.year = local->Year();
        parts.month = local->Month();
        parts.day = local->Day();
        parts.hour = local->Hour();
        parts.minute = local->Minute();
        parts.second = local->Second();
        return parts;
    }
    parts.year = date.year < 1 ? 4 : date.year;
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = date.hour;
    parts.minute = date.minute;
    parts.second = date.seconds;
    return parts;
}

std::string AstroDateFormatter::FormatBeforeYearOne(const Astronomy::AstroDate& date, const std::string& pattern) {
    // The year text must go in before the pattern is applied, otherwise "yyyy" would print the
    // substitute year 4. Year -43 is inserted as 44 followed by the localized BC label. Quoting
    // keeps the letters of that label from being read as date fields.
    const std::string withYear = Helper::Replace(pattern, "yyyy", Quoted(DateTimeFormatter::FormatYear(date.year)));
    return DateTimeFormatter::Apply(FakeDateTime(date), withYear);
}

std::string AstroDateFormatter::FormatMonthDay(const Astronomy::AstroDate& date, Style monthStyle) {
    // There is no branch on the year here: FakeDateTime supplies a usable month and day for early
    // years too, and the year itself is not passed on as text.
    return DateTimeFormatter::FormatMonthDay(FakeDateTime(date), monthStyle);
}

std::string AstroDateFormatter::FormatMonth(const Astronomy::AstroDate& date, Style monthStyle) {
    return DateTimeFormatter::FormatMonth(FakeDateTime(date), monthStyle);
}

std::string AstroDateFormatter::FormatTime(const Astronomy::AstroDate& date, Style timeStyle) {
    return DateTimeFormatter::FormatTime(FakeDateTime(date), timeStyle);
}

std::string AstroDateFormatter::FormatYearMonth(const Astronomy::AstroDate& date, Style monthStyle) {
    // The test uses the date's own year, not the one FakeDateTime returns, because the latter has
    // already lost a year below 1.
    if (date.year > 0) return DateTimeFormatter::FormatYearMonth(FakeDateTime(date), monthStyle);
    return FormatBeforeYearOne(date, DateTimeFormatter::YearMonthPattern(monthStyle));
}

std::string AstroDateFormatter::FormatDate(const Astronomy::AstroDate& date, Style dateStyle) {
    if (date.year > 0) return DateTimeFormatter::FormatDate(FakeDateTime(date), dateStyle);
    return FormatBeforeYearOne(date, DateTimeFormatter::DatePattern(dateStyle));
}

std::string AstroDateFormatter::Format(const Astronomy::AstroDate& date, Style dateStyle, Style timeStyle) {
    if (date.year > 0) return DateTimeFormatter::Format(FakeDateTime(date), dateStyle, timeStyle);
    return FormatBeforeYearOne(date, DateTimeFormatter::Pattern(dateStyle, timeStyle));
}

std::string AstroDateFormatter::FormatYear(const Astronomy::AstroDate& date) {
    // Passes the raw year and bypasses FakeDateTime, so years below 1 keep their value and get
    // their era label.
    return DateTimeFormatter::FormatYear(date.year);
}

std::string AstroDateFormatter::FormatHour(const Astronomy::AstroDate& date) {
    return DateTimeFormatter::Apply(FakeDateTime(date), DateTimeFormatter::HourPattern());
}

std::string AstroDateFormatter::FormatDayMonthFromStartOfYear(const Astronomy::AstroDate& date, int days) {
    const Astronomy::AstronomyTimeZoneInfo& zone =
        date.timeZone ? *date.timeZone : Astronomy::AstronomyTimeZoneInfo::Utc();
    const Astronomy::AstroDate start(date.year, 1, 1, zone);
    // The offset counts from zero: 0 days gives 1 January and 31 gives 1 February. The real year
    // is used for the start, so leap days fall where that year has them.
    return FormatMonthDay(start.AddDays(days), Style::Medium);
}

} // namespace Morvane::Sky::Formatters
