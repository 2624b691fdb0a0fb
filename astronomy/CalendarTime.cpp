/*
 * Stores a calendar reading as one count of milliseconds since 1970 and derives the fields from it
 * on demand. The two factories refuse values outside years 1 to 9999, and the arithmetic goes back
 * through that check. Only the conversion to universal time needs a time zone.
 */
#include "astronomy/CalendarTime.h"

#include <date/date.h>

#include "astronomy/AstronomyTimeZoneInfo.h"

namespace Morvane::Astronomy {
namespace {

constexpr int64_t MsPerDay = 86400000;

// Rounds towards minus infinity where C++ division truncates towards zero, which matters before
// 1970. For -1 ms, plain division gives day 0, while this gives day -1, 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

date::year_month_day CivilDay(int64_t ms) {
    return date::year_month_day{date::sys_days{date::days{FloorDiv(ms, MsPerDay)}}};
}

// Stays in 0..86399999 for negative counts too: -1 ms gives 86399999, read as 23:59:59.999.
int64_t MsOfDay(int64_t ms) { return ms - FloorDiv(ms, MsPerDay) * MsPerDay; }

} // namespace

std::optional<CalendarTime> CalendarTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                                     int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                             date::day{static_cast<unsigned>(day)}};
    // The month's length is checked here, leap years included: 29 February passes in 2024 and
    // fails in 2023.
    if (!ymd.ok()) return std::nullopt;
    int64_t days = date::sys_days{ymd}.time_since_epoch().count();
    // The LL factors keep the sum in 64 bits. 1970-01-02 01:00:00.500 gives 86400000 + 3600500 =
    // 90000500.
    int64_t ms = days * MsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return CalendarTime(ms, kind);
}

std::optional<CalendarTime> CalendarTime::FromUnixMs(int64_t ms, DateTimeKind kind) {
    if (ms < MinUnixMs || ms > MaxUnixMs) return std::nullopt;
    return CalendarTime(ms, kind);
}

int CalendarTime::Year() const { return static_cast<int>(CivilDay(ms_).year()); }
int CalendarTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ms_).month())); }
int CalendarTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ms_).day())); }
int CalendarTime::Hour() const { return static_cast<int>(MsOfDay(ms_) / 3600000); }
int CalendarTime::Minute() const { return static_cast<int>(MsOfDay(ms_) / 60000 % 60); }
int CalendarTime::Second() const { return static_cast<int>(MsOfDay(ms_) / 1000 % 60); }
int CalendarTime::Millisecond() const { return static_cast<int>(MsOfDay(ms_) % 1000); }

std::optional<CalendarTime> CalendarTime::AddMilliseconds(int64_t ms) const {
    // Both operands are far inside int64 range when ms is, so only the result needs checking.
    if (ms > MaxUnixMs - MinUnixMs || ms < MinUnixMs - MaxUnixMs) return std::nullopt;
    return FromUnixMs(ms_ + ms, kind_);
}

CalendarTime CalendarTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The zone answers in seconds, the reading is in milliseconds. A local reading is UTC plus the
    // offset, so the offset is subtracted.
    int64_t offsetMs = AstronomyTimeZoneInfo::Local().OffsetForLocalReading(ms_).count() * 1000LL;
    int64_t ms = ms_ - offsetMs;
    // Midnight of 0001-01-01 in a zone east of Greenwich falls before the range and becomes its
    // first instant.
    if (ms < MinUnixMs) ms = MinUnixMs;
    if (ms > MaxUnixMs) ms = MaxUnixMs;
    return CalendarTime(ms, DateTimeKind::Utc);
}

} // namespace Morvane::Astronomy
