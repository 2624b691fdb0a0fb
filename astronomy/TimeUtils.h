#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "astronomy/AstroDate.h"
#include "astronomy/CalendarTime.h"

namespace Morvane::Astronomy {

class AstronomyTimeZoneInfo;

// Reads the clock and cuts Julian dates at local boundaries. "Now" comes only
// from Engine::Clock, so tests fix it.
class TimeUtils {
public:
    // 1970-01-01 00:00:00.000 UTC.
    static CalendarTime ReferenceTime1970();

    // The current instant as a UTC-based Julian date (millisecond resolution).
    static double GetNowJD();
    // Whole hours since local midnight now.
    static int GetNowHour(const AstronomyTimeZoneInfo& zone);

    static double StartOfDay(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static double StartOfDay(int year, int month, int day, const AstronomyTimeZoneInfo& zone);
    static double StartOfHour(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static double StartOfMinute(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static double StartOfMonth(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static double StartOfYear(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static double StartOfToday(const AstronomyTimeZoneInfo& zone);

    // A local-kind calendar time with the local fields (milliseconds dropped).
    static std::optional<CalendarTime> LocalDate(double jdUtc, const AstronomyTimeZoneInfo& zone);
    static std::optional<CalendarTime> LocalDate(const AstroDate& date);

    // The zone's UTC offset in hours (hours plus minutes/60, seconds dropped);
    // 0 for the shared UTC zone without asking it, and for no zone.
    static float LocalZoneHour(double jdUtc, const AstronomyTimeZoneInfo* zone);
    static float LocalZoneHour(double jdUtc, const AstronomyTimeZoneInfo& zone) { return LocalZoneHour(jdUtc, &zone); }
    static float LocalZoneHour(const AstroDate& date) { return LocalZoneHour(date.jd, date.timeZone); }
    // The offset at a calendar time, always asking the zone.
    static float LocalZoneHour(const CalendarTime& utcDateTime, const AstronomyTimeZoneInfo& zone);

    // An offset as hours plus minutes/60, seconds dropped.
    static float OffsetToHours(std::chrono::seconds offset);

    static CalendarTime ConvertFromUnixTimestamp(double seconds);
    // Whole seconds since 1970 of the time taken in universal time, rounded down.
    static int64_t ConvertToUnixTimestamp(const CalendarTime& dateTime);

    // The device's first day of the week, 0 Sunday to 6 Saturday.
    static int FirstDayOfWeek();
    // The device's zone id.
    static std::string CurrentTimeZoneName();

    // The platform's answer for the first weekday, numbered 1 Monday to 7 Sunday.
    // By default it comes from the locale through ICU; tests replace it.
    static void SetFirstDayOfWeekSource(std::function<int()> source);
    // The answer for a locale id such as "de_DE" (1 Monday to 7 Sunday).
    static int FirstDayOfWeekForLocale(const std::string& localeId);
    // The locale of dates: LC_ALL, LC_TIME, then LANG, without encoding ("en_US").
    static std::string SystemLocaleId();
};

} // namespace Morvane::Astronomy
