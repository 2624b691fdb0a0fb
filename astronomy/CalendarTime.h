#pragma once
#include <cstdint>
#include <optional>

namespace Morvane::Astronomy {

// Whether a calendar time is a UTC reading, a reading in the device's zone,
// or a reading whose zone is not known.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar reading from 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999
// with millisecond resolution and a kind, the date-time value that the time
// functions exchange with the rest of the system.
class CalendarTime {
public:
    // The fields are checked like a calendar would (month 1..12, day within the
    // month, hour < 24, ...); no value when they are out of range.
    static std::optional<CalendarTime> FromFields(int year, int month, int day, int hour, int minute, int second,
                                                  int millisecond, DateTimeKind kind);
    // The reading whose fields, taken as UTC, are `ms` after 1970-01-01 00:00.
    static std::optional<CalendarTime> FromUnixMs(int64_t ms, DateTimeKind kind);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTimeKind Kind() const { return kind_; }

    // The fields read as if they were UTC, in milliseconds since 1970.
    int64_t UnixMs() const { return ms_; }

    // No value when the result leaves the representable range.
    std::optional<CalendarTime> AddMilliseconds(int64_t ms) const;
    CalendarTime WithKind(DateTimeKind kind) const { return CalendarTime(ms_, kind); }

    // Local and unspecified readings are taken in the device's zone
    // (`AstronomyTimeZoneInfo::Local`); a reading that would leave the range is clamped to it.
    CalendarTime ToUniversalTime() const;

    static constexpr int64_t MinUnixMs = -62135596800000LL; // 0001-01-01T00:00:00.000
    static constexpr int64_t MaxUnixMs = 253402300799999LL; // 9999-12-31T23:59:59.999

    friend bool operator==(const CalendarTime& a, const CalendarTime& b) {
        return a.ms_ == b.ms_ && a.kind_ == b.kind_;
    }

private:
    CalendarTime(int64_t ms, DateTimeKind kind) : ms_(ms), kind_(kind) {}

    int64_t ms_;
    DateTimeKind kind_;
};

} // namespace Morvane::Astronomy
