#pragma once
#include <string>

#include "astronomy/AstroDate.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatterStyle.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky::Formatters {

// Formats AstroDate values, whose years may lie before year 1, through the
// region culture's patterns.
class AstroDateFormatter {
public:
    using Style = Morvane::Formatters::DateTimeFormatterStyle;

    static std::string FormatMonthDay(const Astronomy::AstroDate& date, Style monthStyle);
    static std::string FormatMonth(const Astronomy::AstroDate& date, Style monthStyle);
    static std::string FormatYearMonth(const Astronomy::AstroDate& date, Style monthStyle);
    static std::string FormatYear(const Astronomy::AstroDate& date);
    static std::string FormatTime(const Astronomy::AstroDate& date, Style timeStyle);
    static std::string FormatDate(const Astronomy::AstroDate& date, Style dateStyle);
    static std::string Format(const Astronomy::AstroDate& date, Style dateStyle, Style timeStyle);
    static std::string FormatHour(const Astronomy::AstroDate& date);
    static std::string FormatDayMonthFromStartOfYear(const Astronomy::AstroDate& date, int days);

    // The local calendar value the patterns are applied to; years below 1
    // become year 4 (a leap year, so 29 February stays valid).
    static Engine::DateTimeParts FakeDateTime(const Astronomy::AstroDate& date);

private:
    // The pattern with "yyyy" replaced by the quoted year text of years below 1.
    static std::string FormatBeforeYearOne(const Astronomy::AstroDate& date, const std::string& pattern);
};

} // namespace Morvane::Sky::Formatters
