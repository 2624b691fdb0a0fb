#pragma once
#include <compare>
#include <cstdint>

namespace Morvane {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, with the kind of clock it was read from.
// Comparison looks at the ticks only.
struct DateTime {
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Utc) {
        return {kUnixEpochTicks + ms * kTicksPerMillisecond, kind};
    }

    bool operator==(const DateTime& other) const { return Ticks == other.Ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return Ticks <=> other.Ticks; }
};

} // namespace Morvane
