#pragma once
#include <cstdint>

namespace Morvane::Sky {
class Meteor;
}

namespace Morvane::Noctilo {

// When a meteor shower is active and how strong it is, from its start, peak
// and finish days counted from 1 January. A shower may run past the year's
// end (finish beyond the year's length) or be written from a negative start
// day; both are counted across the year's end. Dates are Julian dates (UTC).
class MeteorShowerSchedule {
public:
    // 1 January 0h UTC of the current, next and previous year of the last date
    // seen; recomputed only when a date leaves [current, next).
    struct YearDates {
        double current = 0, next = 0, last = 0;
    };
    const YearDates& GetCurrentYearDates(double jdUtc);

    // The date test: from 1 January + startDay up to (not including) + finishDay;
    // a shower past the year's end also in early January up to and including the
    // previous 1 January + finishDay + 1; one with a negative start day also from
    // next year's 1 January + startDay.
    bool IsActive(const Sky::Meteor& shower, double jdUtc);
    bool IsActive(std::int32_t startDay, std::int32_t finishDay, double jdUtc);
    // 1 on the peak day, falling linearly to 0 at start and finish; 0 when inactive.
    float Intensity(std::int32_t startDay, std::int32_t peakDay, std::int32_t finishDay, double jdUtc);
    float Intensity(const Sky::Meteor& shower, double jdUtc);
    // Streaks wanted for an intensity: the nearest whole share of limit, at least one while positive.
    static std::int32_t TargetCount(float intensity, std::int32_t limit);

    static double JanuaryFirst(int year);
    static int YearOf(double jdUtc);

private:
    // The 1 January the shower's window counts from, when the date falls in one.
    bool WindowBase(std::int32_t startDay, std::int32_t finishDay, double jdUtc, double& base);

    YearDates years_;
};

} // namespace Morvane::Noctilo
