/*
 * Abstract source of the patterns, asked for by style. DateTimeFormatter forwards its own pattern
 * calls to an object of this type, so the choice of patterns stays apart from the formatting of
 * values.
 */
#pragma once
#include <string>

#include "common/Formatters/DateTimeFormatter/DateTimeFormatterStyle.h"

namespace Morvane::Formatters {

// Supplies the patterns (.NET custom notation) the date formatter applies.
class IDateTimeFormatterPattern {
public:
    virtual ~IDateTimeFormatterPattern() = default;
    virtual std::string YearMonthPattern(DateTimeFormatterStyle monthStyle) const = 0;
    virtual std::string MonthDayPattern(DateTimeFormatterStyle monthStyle) const = 0;
    virtual std::string MonthPattern(DateTimeFormatterStyle monthStyle) const = 0;
    // The default implementation leaves out whichever part has style None.
    virtual std::string Pattern(DateTimeFormatterStyle dateStyle, DateTimeFormatterStyle timeStyle) const = 0;
    virtual std::string DatePattern(DateTimeFormatterStyle dateStyle) const = 0;
    virtual std::string TimePattern(DateTimeFormatterStyle timeStyle) const = 0;
    virtual std::string HourPattern() const = 0;
};

} // namespace Morvane::Formatters
