/*
 * Checks the date arithmetic behind meteor showers: Julian dates turned into years, activity
 * windows and intensities that cross the year's end, and the streak count an intensity gives. Days
 * are offsets from the Julian date of 1 January 0h, so y2026 + 223 is day 223 of 2026. Each test
 * walks a table of inputs with their expected results.
 */
#include "app/Objects/Meteors/MeteorShowerSchedule.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Noctilo::MeteorShowerSchedule;

TEST(MeteorShowerSchedule, YearStartsMatchTheReference) {
    // From year_starts_reference.py (erfa.cal2jd).
    const std::pair<int, double> table[] = {{1999, 2451179.5}, {2000, 2451544.5}, {2023, 2459945.5}, {2024, 2460310.5},
                                            {2025, 2460676.5}, {2026, 2461041.5}, {2100, 2488069.5}};
    for (const auto& [year, jd] : table) {
        EXPECT_DOUBLE_EQ(MeteorShowerSchedule::JanuaryFirst(year), jd) << year;
        EXPECT_EQ(MeteorShowerSchedule::YearOf(jd), year);
        // 1e-6 of a day is about 0.09 s, far above the step of a double of this size (about
        // 5e-10), so this lands just before midnight and must still count as the old year.
        EXPECT_EQ(MeteorShowerSchedule::YearOf(jd - 1e-6), year - 1);
    }
    MeteorShowerSchedule s;
    const auto& y = s.GetCurrentYearDates(2460700.0);
    EXPECT_DOUBLE_EQ(y.current, 2460676.5);
    EXPECT_DOUBLE_EQ(y.next, 2461041.5);
    EXPECT_DOUBLE_EQ(y.last, 2460310.5);
}

TEST(MeteorShowerSchedule, AShowerPastTheYearsEndRunsToTwelveJanuaryOrElevenAfterALeapYear) {
    MeteorShowerSchedule s;
    struct Case {
        double jd;
        bool active;
    };
    const double y2025 = 2460676.5, y2024 = 2460310.5; // 2024 is a leap year
    const Case cases[] = {
        {y2025 + 359.9, false},       {y2025 + 360, true},      {y2025 + 364.9, true},        // December 2025
        {y2025 + 365 + 10.9, true},   {y2025 + 365 + 11, true},                               // to 12 January 2026 0h
        {y2025 + 365 + 11.01, false}, {y2024 + 366 + 10, true}, {y2024 + 366 + 10.01, false}, // 11 January 2025 0h
        {y2025 + 200, false},
    };
    // Both windows end on day 376 of the year they began in, that moment included: 365 + 11 for
    // 2025 and 366 + 10 for 2024. One schedule serves all the cases, so an answer must not depend
    // on the year asked about before.
    for (const auto& c : cases) EXPECT_EQ(s.IsActive(360, 375, c.jd), c.active) << c.jd;
}

TEST(MeteorShowerSchedule, IntensityPeaksOnThePeakDayAcrossTheYearsEnd) {
    MeteorShowerSchedule s;
    const double y2026 = 2461041.5, y2025 = 2460676.5;
    struct Case {
        int start, peak, finish;
        double jd;
        float intensity;
    };
    // The rise and the fall are each linear. Day 210 gives (210 - 197) / (223 - 197) = 13/26, and
    // day 229 gives (235 - 229) / 12, both 0.5.
    const Case cases[] = {
        // Perseids: peak 223, start 197, finish 235.
        {197, 223, 235, y2026 + 223, 1.0f},
        {197, 223, 235, y2026 + 210, 0.5f},
        {197, 223, 235, y2026 + 229, 0.5f},
        {197, 223, 235, y2026 + 197, 0.0f},
        {197, 223, 235, y2026 + 240, 0.0f},
        // Quadrantids written from a negative start: -4 .. 11, peak 2, strong on 3 January.
        {-4, 2, 11, y2026 + 2, 1.0f},
        {-4, 2, 11, y2026 - 1, 0.5f},
        {-4, 2, 11, y2026 + 6.5f, 0.5f},
        // The same shower written past the year's end: 360 .. 375, peak 3 January (day 368 of 2025).
        {360, 3, 375, y2026 + 3, 1.0f},
        {360, 3, 375, y2025 + 364, 0.5f},
        {360, 3, 375, y2026 + 6.5, 0.5f},
        // Start and finish on one day: full while active, no division by zero.
        {100, 100, 101, y2026 + 100, 1.0f},
        {100, 100, 101, y2026 + 100.5, 0.5f},
        {100, 100, 100, y2026 + 100, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(s.Intensity(c.start, c.peak, c.finish, c.jd), c.intensity, 1e-5)
            << c.start << " " << c.peak << " " << c.finish << " " << c.jd;
}

TEST(MeteorShowerSchedule, TargetCountRoundsAndKeepsOneStreakWhileTheIntensityIsPositive) {
    struct Case {
        float intensity;
        int limit, n;
    };
    // 0.524 x 20 = 10.48 rounds to 10 and 0.526 x 20 = 10.52 to 11. 0.01 x 20 = 0.2 is raised to
    // 1, 1.5 is capped at the limit, and a limit of 0 wins over the one-streak rule.
    const Case cases[] = {{1, 20, 20}, {0.5f, 20, 10}, {0.524f, 20, 10}, {0.526f, 20, 11}, {0.01f, 20, 1},
                          {0, 20, 0},  {-0.5f, 20, 0}, {1.5f, 20, 20},   {0.3f, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(MeteorShowerSchedule::TargetCount(c.intensity, c.limit), c.n) << c.intensity;
}

} // namespace
