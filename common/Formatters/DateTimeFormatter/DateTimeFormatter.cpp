/*
 * Formats calendar values by pattern and builds localized year, month and day texts. The pattern
 * methods ask the shared Formatter for a pattern and send it through Apply, which adds the region
 * culture. The remaining methods look up texts in the localization table and fill in numbers or
 * names, so their output follows the localization entries instead of a date pattern.
 */
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"

#include <cctype>

#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "common/Localization/Localization.h"

namespace Morvane::Formatters {

namespace {

const char* kTable = "common";

} // namespace

// These abbreviations are stems of localization keys, not display text; changing one breaks the
// lookup in FormatMonthName.
const std::array<const char*, 12> DateTimeFormatter::MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const IDateTimeFormatterPattern& DateTimeFormatter::Formatter() {
    // Created on the first call and shared from then on, so the returned reference stays valid
    // after the call.
    static const DefaultDateTimeFormatterPattern formatter;
    return formatter;
}

std::string DateTimeFormatter::Apply(const Engine::DateTimeParts& value, const std::string& pattern) {
    if (pattern.empty()) return {};
    // .NET reads a single character as a standard format, so "d" would mean the short date; "%d"
    // makes it the day number.
    const std::string custom = pattern.size() == 1 ? "%" + pattern : pattern;
    return Engine::DotNetFormat::FormatDateTime(value, custom, Localization::RegionCultureInfo().DateTimeFormat());
}

std::string DateTimeFormatter::FormatMonthDay(const Engine::DateTimeParts& date, DateTimeFormatterStyle monthStyle) {
    return Apply(date, Formatter().MonthDayPattern(monthStyle));
}

std::string DateTimeFormatter::FormatMonth(const Engine::DateTimeParts& date, DateTimeFormatterStyle monthStyle) {
    return Apply(date, Formatter().MonthPattern(monthStyle));
}

std::string DateTimeFormatter::FormatYearMonth(const Engine::DateTimeParts& dateTime,
                                               DateTimeFormatterStyle monthStyle) {
    return Apply(dateTime, Formatter().YearMonthPattern(monthStyle));
}

std::string DateTimeFormatter::FormatTime(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle timeStyle) {
    return Apply(dateTime, Formatter().TimePattern(timeStyle));
}

std::string DateTimeFormatter::FormatDate(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle dateStyle) {
    return Apply(dateTime, Formatter().DatePattern(dateStyle));
}

std::string DateTimeFormatter::Format(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle dateStyle,
                                      DateTimeFormatterStyle timeStyle) {
    return Apply(dateTime, Formatter().Pattern(dateStyle, timeStyle));
}

std::string DateTimeFormatter::FormatHour(const Engine::DateTimeParts& dateTime) {
    return Apply(dateTime, Formatter().HourPattern());
}

std::string DateTimeFormatter::FormatYear(int year) {
    // Years from 100 up stand alone, while 1 to 99 carry an era label so that they are not taken
    // for shortened years. There is a year 0, hence 1 - year: 0 becomes 1 BC and -43 becomes 44
    // BC. No space is added, so any gap must come from the localized label.
    if (year >= 100) return std::to_string(year);
    if (year >= 1)
        return Engine::DotNetFormat::Format("{0}{1}", year, Localization::Localize("COMMON_YEAR_AD", kTable));
    return Engine::DotNetFormat::Format("{0}{1}", 1 - year, Localization::Localize("COMMON_YEAR_BC", kTable));
}

std::string DateTimeFormatter::FormatYearInDate(int year) {
    std::string tag = "COMMON_YEAR_IN_DATE";
    // Follows the same era ranges as FormatYear, but the localized sentence decides where the
    // number stands by placing the %{RT_YEAR} marker.
    int value = year;
    if (year < 1) {
        tag = "COMMON_YEAR_BC_IN_DATE";
        value = 1 - year;
    } else if (year < 100) {
        tag = "COMMON_YEAR_AD_IN_DATE";
    }
    return Helper::Replace(Localization::Localize(tag, kTable), "%{RT_YEAR}", std::to_string(value));
}

std::string DateTimeFormatter::FormatMonthName(int month, bool inDate) {
    // In Japanese dates the month is a plain number, returned before the wrap below, so 13 would
    // stay "13".
    if (inDate && Localization::activeLanguage() == "ja") return std::to_string(month);
    // Wraps months outside 1 to 12, adding 12 because % keeps the sign in C++: 13 gives index 0,
    // January, and 0 gives 11, December.
    const int index = (((month - 1) % 12) + 12) % 12;
    std::string name = MonthNames[static_cast<size_t>(index)];
    // The keys end in capitals, as in COMMON_CALENDAR_JAN. The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Localization::Localize("COMMON_CALENDAR_" + name, kTable);
}

std::string DateTimeFormatter::FormatMonthInDate(int month) {
    // Passing false for inDate skips the Japanese number, so the marker receives the localized
    // month name in every language.
    return Helper::Replace(Localization::Localize("COMMON_MONTH_IN_DATE", kTable), "%{RT_MONTH}",
                           FormatMonthName(month, false));
}

std::string DateTimeFormatter::FormatDayInDate(int day) {
    // The "00" format pads to two digits, so day 5 is inserted as "05".
    return Helper::Replace(Localization::Localize("COMMON_DAY_IN_DATE", kTable), "%{RT_DAY}",
                           Engine::DotNetFormat::Format("{0:00}", day));
}

} // namespace Morvane::Formatters
