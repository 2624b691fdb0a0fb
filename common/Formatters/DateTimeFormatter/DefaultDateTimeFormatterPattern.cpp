/*
 * Derives each date or time pattern from the region culture's own patterns, picked by style and
 * then edited through Helper. The culture is read again on each request for such a pattern, so no
 * pattern is stored here. Time patterns are also fitted to the 12/24-hour clock, which comes from
 * an installed callback or, without one, from the system culture. That callback is the shared
 * state, kept under a mutex. Style None gives an empty pattern.
 */
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"

#include <algorithm>
#include <mutex>

#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "common/Localization/Localization.h"

namespace Morvane::Formatters {

namespace {

std::mutex g_sourceLock;
std::function<bool()> g_is12Hour;

std::string RemoveChar(std::string text, char c) {
    std::erase(text, c);
    return text;
}

Engine::DateTimeFormatInfo Culture() { return Localization::RegionCultureInfo().DateTimeFormat(); }

} // namespace

bool DefaultDateTimeFormatterPattern::Is12HourFormat() {
    std::function<bool()> source;
    {
        // The lock covers only the copy. The callback runs after it is released, so one that calls
        // SetIs12HourFormatSource does not deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_sourceLock);
        source = g_is12Hour;
    }
    if (source) return source();
    return Localization::SystemCultureInfo().DateTimeFormat().ShortTimePattern.find("tt") != std::string::npos;
}

void DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(std::function<bool()> source) {
    std::lock_guard<std::mutex> lock(g_sourceLock);
    g_is12Hour = std::move(source);
}

std::string DefaultDateTimeFormatterPattern::YearMonthPattern(DateTimeFormatterStyle monthStyle) const {
    switch (monthStyle) {
    // Taking out the day leaves stray separators for ClearPattern to tidy: "dd/MM/yyyy" becomes
    // "/MM/yyyy", then "MM/yyyy".
    case DateTimeFormatterStyle::Short: return Helper::ClearPattern(RemoveChar(Culture().ShortDatePattern, 'd'));
    case DateTimeFormatterStyle::Medium: return Helper::Replace(Culture().YearMonthPattern, "MMMM", "MMM");
    case DateTimeFormatterStyle::Long: return Culture().YearMonthPattern;
    default: return {};
    }
}

std::string DefaultDateTimeFormatterPattern::MonthDayPattern(DateTimeFormatterStyle monthStyle) const {
    switch (monthStyle) {
    case DateTimeFormatterStyle::Short:
        // Here the year leaves a separator at the end: "dd.MM.yyyy" becomes "dd.MM." and then
        // "dd.MM".
        return Helper::ClearPattern(Helper::Replace(Culture().ShortDatePattern, "yyyy", ""));
    case DateTimeFormatterStyle::Medium: return Helper::Replace(Culture().MonthDayPattern, "MMMM", "MMM");
    case DateTimeFormatterStyle::Long: return Culture().MonthDayPattern;
    default: return {};
    }
}

std::string DefaultDateTimeFormatterPattern::MonthPattern(DateTimeFormatterStyle monthStyle) const {
    const std::string monthDay = MonthDayPattern(monthStyle);
    if (monthDay.empty()) return {};
    // For example, "d MMMM" loses its day and then the leading space, which leaves "MMMM".
    return Helper::ClearPattern(RemoveChar(monthDay, 'd'));
}

std::string DefaultDateTimeFormatterPattern::DatePattern(DateTimeFormatterStyle dateStyle) const {
    switch (dateStyle) {
    case DateTimeFormatterStyle::Short: return Culture().ShortDatePattern;
    // For example, "dddd, d MMMM yyyy" becomes "d MMM yyyy".
    case DateTimeFormatterStyle::Medium: return Helper::RemoveDayOfWeek(Helper::MediumMonth(Culture().LongDatePattern));
    case DateTimeFormatterStyle::Long: return Helper::RemoveDayOfWeek(Culture().LongDatePattern);
    default: return {};
    }
}

std::string DefaultDateTimeFormatterPattern::TimePattern(DateTimeFormatterStyle timeStyle) const {
    std::string pattern;
    switch (timeStyle) {
    case DateTimeFormatterStyle::Short: pattern = Culture().ShortTimePattern; break;
    case DateTimeFormatterStyle::Medium:
    case DateTimeFormatterStyle::Long: pattern = Culture().LongTimePattern; break;
    default: return {};
    }
    // The pattern is rewritten only when the culture's clock and the device's clock disagree:
    // "HH:mm" becomes "hh:mm tt", and "h:mm tt" becomes "H:mm".
    const bool hasDesignator = pattern.find("tt") != std::string::npos;
    if (Is12HourFormat()) {
        if (hasDesignator) return pattern;
        std::replace(pattern.begin(), pattern.end(), 'H', 'h');
        return pattern + " tt";
    }
    if (!hasDesignator) return pattern;
    std::replace(pattern.begin(), pattern.end(), 'h', 'H');
    return Helper::Replace(pattern, " tt", "");
}

std::string DefaultDateTimeFormatterPattern::Pattern(DateTimeFormatterStyle dateStyle,
                                                     DateTimeFormatterStyle timeStyle) const {
    // Returning early keeps a time-only pattern free of the joining space.
    if (dateStyle == DateTimeFormatterStyle::None) return TimePattern(timeStyle);
    std::string pattern = DatePattern(dateStyle);
    if (timeStyle != DateTimeFormatterStyle::None) pattern += " " + TimePattern(timeStyle);
    return pattern;
}

// The percent sign in "%H" marks a custom field, because .NET notation reads a lone letter as a
// standard format.
std::string DefaultDateTimeFormatterPattern::HourPattern() const { return Is12HourFormat() ? Hour12 : Hour24; }

} // namespace Morvane::Formatters
