#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvane::Astronomy {

// A zone rule written as a POSIX TZ string ("EST5EDT,M3.2.0,M11.1.0"), as the
// zoneinfo files carry it in their footer for instants after their last
// listed transition.
class PosixTimeZoneRule {
public:
    // No value when the text is not a rule this parser understands.
    static std::optional<PosixTimeZoneRule> Parse(std::string_view text);

    // The offset at an instant and the stretch of time [begin, end) over which it holds.
    struct Interval {
        int32_t offset;
        int64_t begin, end;
    };
    Interval IntervalAt(int64_t unixSeconds) const;
    int32_t OffsetSecondsAt(int64_t unixSeconds) const { return IntervalAt(unixSeconds).offset; }
    bool HasDaylightTime() const { return hasDst_; }

private:
    struct DateRule {
        enum class Kind { JulianNoLeap, ZeroBasedDay, MonthWeekDay } kind = Kind::MonthWeekDay;
        int month = 0, week = 0, weekday = 0, day = 0;
        int32_t timeSeconds = 7200; // local time of the change, default 02:00
    };

    // UTC instant of the change of `rule` in `year`, with `offset` the one in force before it.
    static int64_t TransitionUtc(const DateRule& rule, int year, int32_t offsetBefore);

    int32_t stdOffset_ = 0; // UTC offset of standard time (seconds east)
    int32_t dstOffset_ = 0;
    bool hasDst_ = false;
    DateRule start_, end_;
};

} // namespace Morvane::Astronomy
