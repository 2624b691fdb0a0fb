/*
 * Turns a shower's day numbers and a Julian date into an activity test, a strength and a streak
 * count. WindowBase picks the 1 January to count from, and both IsActive and Intensity rely on it,
 * so they agree on which year a shower belongs to. The year's bounds are cached between calls.
 */
#include "app/Objects/Meteors/MeteorShowerSchedule.h"

#include "sky/Objects/Meteors/Meteor.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {

// Days from the civil date 1970-01-01 (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr double kUnixEpochJd = 2440587.5;

} // namespace

double MeteorShowerSchedule::JanuaryFirst(int year) { return kUnixEpochJd + DaysFromCivil(year, 1, 1); }

int MeteorShowerSchedule::YearOf(double jdUtc) {
    // The mean year length gives only an estimate; the loops then move it to the exact year.
    int year = static_cast<int>(std::floor((jdUtc - kUnixEpochJd) / 365.2425)) + 1970;
    while (JanuaryFirst(year) > jdUtc) --year;
    while (JanuaryFirst(year + 1) <= jdUtc) ++year;
    return year;
}

const MeteorShowerSchedule::YearDates& MeteorShowerSchedule::GetCurrentYearDates(double jdUtc) {
    if (!(jdUtc >= years_.current && jdUtc < years_.next) || years_.next == 0) {
        const int year = YearOf(jdUtc);
        years_ = {JanuaryFirst(year), JanuaryFirst(year + 1), JanuaryFirst(year - 1)};
    }
    return years_;
}

bool MeteorShowerSchedule::WindowBase(std::int32_t startDay, std::int32_t finishDay, double jdUtc, double& base) {
    const YearDates& y = GetCurrentYearDates(jdUtc);
    if (y.current + startDay <= jdUtc && jdUtc < y.current + finishDay) {
        base = y.current;
        return true;
    }
    // With start 361 and finish 376, 5 January after a 365-day year is day 369 of the previous
    // year's count, so that year is the base.
    if (y.current + finishDay > y.next && jdUtc <= y.last + finishDay + 1) {
        base = y.last;
        return true;
    }
    // With start -5, 29 December is three days before the next 1 January, so it counts as day -3
    // of next year.
    if (startDay < 0 && jdUtc >= y.next + startDay) {
        base = y.next;
        return true;
    }
    return false;
}

bool MeteorShowerSchedule::IsActive(std::int32_t startDay, std::int32_t finishDay, double jdUtc) {
    double base = 0;
    return WindowBase(startDay, finishDay, jdUtc, base);
}

bool MeteorShowerSchedule::IsActive(const Sky::Meteor& shower, double jdUtc) {
    return IsActive(shower.startDay, shower.finishDay, jdUtc);
}

float MeteorShowerSchedule::Intensity(std::int32_t startDay, std::int32_t peakDay, std::int32_t finishDay,
                                      double jdUtc) {
    double base = 0;
    if (!WindowBase(startDay, finishDay, jdUtc, base)) return 0.0f;
    const double start = startDay, finish = finishDay;
    // A peak written in January of a shower that began in December.
    double peak = peakDay;
    // Adds the length of the base year: start 361 and peak 3 give peak 368 in a 365-day year. With
    // finish 376, day 369 then has strength 7 / 8.
    if (peak < start) peak += JanuaryFirst(YearOf(base) + 1) - base;
    peak = std::clamp(peak, start, std::max(start, finish));
    const double t = jdUtc - base;
    double a;
    if (t <= peak) a = peak > start ? (t - start) / (peak - start) : 1.0;
    else a = finish > peak ? (finish - t) / (finish - peak) : 0.0;
    // WindowBase admits up to a day past finish, where the value is negative; the clamp makes it
    // 0.
    return static_cast<float>(std::clamp(a, 0.0, 1.0));
}

float MeteorShowerSchedule::Intensity(const Sky::Meteor& shower, double jdUtc) {
    return Intensity(shower.startDay, shower.peakDay, shower.finishDay, jdUtc);
}

std::int32_t MeteorShowerSchedule::TargetCount(float intensity, std::int32_t limit) {
    std::int32_t n = static_cast<std::int32_t>(std::floor(intensity * limit + 0.5f));
    n = std::clamp(n, 0, std::max(limit, 0));
    // With limit 10, a strength of 0.25 gives 3, while 0.03 rounds to 0 and is raised to 1.
    if (n == 0 && intensity > 0 && limit > 0) n = 1;
    return n;
}

} // namespace Morvane::Noctilo
