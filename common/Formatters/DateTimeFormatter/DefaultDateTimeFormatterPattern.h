#pragma once
#include <functional>

#include "common/Formatters/DateTimeFormatter/IDateTimeFormatterPattern.h"

namespace Morvane::Formatters {

// Derives every pattern, when asked, from the region culture's date and time
// patterns and the device's 12/24-hour setting.
class DefaultDateTimeFormatterPattern : public IDateTimeFormatterPattern {
public:
    static constexpr const char* Hour12 = "%h tt";
    static constexpr const char* Hour24 = "%H";

    std::string YearMonthPattern(DateTimeFormatterStyle monthStyle) const override;
    std::string MonthDayPattern(DateTimeFormatterStyle monthStyle) const override;
    std::string MonthPattern(DateTimeFormatterStyle monthStyle) const override;
    std::string Pattern(DateTimeFormatterStyle dateStyle, DateTimeFormatterStyle timeStyle) const override;
    std::string DatePattern(DateTimeFormatterStyle dateStyle) const override;
    std::string TimePattern(DateTimeFormatterStyle timeStyle) const override;
    std::string HourPattern() const override;

    // The device's clock setting (Is12HourFormat of the device facts). Until
    // those are installed, the 12-hour clock is taken when the system culture's
    // short time pattern shows an AM/PM designator.
    static bool Is12HourFormat();
    static void SetIs12HourFormatSource(std::function<bool()> source);
};

} // namespace Morvane::Formatters
