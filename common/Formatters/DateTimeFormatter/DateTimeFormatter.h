#pragma once
#include <array>
#include <string>

#include "common/Formatters/DateTimeFormatter/DateTimeFormatterStyle.h"
#include "common/Formatters/DateTimeFormatter/IDateTimeFormatterPattern.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Formatters {

// Formats local calendar dates and times with patterns derived from the
// region culture, and builds the localized year, month and day phrases.
// May be used from any thread.
class DateTimeFormatter {
public:
    static const IDateTimeFormatterPattern& Formatter();
    static const std::array<const char*, 12> MonthNames;

    static std::string FormatMonthDay(const Engine::DateTimeParts& date, DateTimeFormatterStyle monthStyle);
    static std::string FormatMonth(const Engine::DateTimeParts& date, DateTimeFormatterStyle monthStyle);
    static std::string FormatYearMonth(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle monthStyle);
    static std::string FormatTime(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle timeStyle);
    static std::string FormatDate(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle dateStyle);
    static std::string Format(const Engine::DateTimeParts& dateTime, DateTimeFormatterStyle dateStyle,
                              DateTimeFormatterStyle timeStyle);
    static std::string FormatHour(const Engine::DateTimeParts& dateTime);

    static std::string MonthDayPattern(DateTimeFormatterStyle monthStyle) {
        return Formatter().MonthDayPattern(monthStyle);
    }
    static std::string YearMonthPattern(DateTimeFormatterStyle monthStyle) {
        return Formatter().YearMonthPattern(monthStyle);
    }
    static std::string TimePattern(DateTimeFormatterStyle timeStyle) { return Formatter().TimePattern(timeStyle); }
    static std::string DatePattern(DateTimeFormatterStyle dateStyle) { return Formatter().DatePattern(dateStyle); }
    static std::string Pattern(DateTimeFormatterStyle dateStyle, DateTimeFormatterStyle timeStyle) {
        return Formatter().Pattern(dateStyle, timeStyle);
    }
    static std::string HourPattern() { return Formatter().HourPattern(); }

    static std::string FormatYear(int year);
    static std::string FormatYearInDate(int year);
    static std::string FormatMonthInDate(int month);
    static std::string FormatMonthName(int month, bool inDate = false);
    static std::string FormatDayInDate(int day);

    // Applies a pattern in the region culture. An empty pattern gives the empty
    // text, and a one-letter pattern is read as that letter's field ("M" is the
    // month number), not as a standard format of the culture.
    static std::string Apply(const Engine::DateTimeParts& value, const std::string& pattern);
};

} // namespace Morvane::Formatters
