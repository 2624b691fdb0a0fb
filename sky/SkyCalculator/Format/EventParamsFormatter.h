#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <optional>
#include <string>
#include <utility>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky::SkyCalculator {

// The times and the hour count of an event description, put into its
// "%{RT_start_time}", "%{RT_time}" and "%{RT_hours}" placeholders. Julian
// dates are UTC, shown in the zone given. No state; any thread.
class EventParamsFormatter {
public:
    using Text = std::optional<std::string>;
    using Zone = Astronomy::AstronomyTimeZoneInfo;

    static Text StartTime(const CalendarEvent& e, const Zone& timeZone);
    static Text ReplaceStartTime(const std::string& phrase, const CalendarEvent& e, const Zone& timeZone);
    static Text Time(const CalendarEvent& e, const Zone& timeZone);
    static Text ReplaceTime(const std::string& phrase, const CalendarEvent& e, const Zone& timeZone);
    static Text Hours(const CalendarEvent& e, double sunSetJd, double sunRiseJd);
    static Text ReplaceHours(const std::string& phrase, const CalendarEvent& e, double sunSetJd, double sunRiseJd);
    static std::string FormatTime(double jdUtc, const Zone& timeZone);
    // Missing night ends (0 or less) become the widest bounds.
    static std::pair<double, double> UpdateNightTime(double sunSetJd, double sunRiseJd);
};

} // namespace Morvane::Sky::SkyCalculator
