#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"
#include "tests/sky/SkyCalculator/DayEventsScripted.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using SkyTestSupport::kSpecialBerlin;
using SkyTestSupport::kSpecialTromso;
using SkyTestSupport::Place;

constexpr double kMinute = 1.0 / 1440;

class SpecialEventsPeriods : public SkyTestSupport::SpecialEventsRealSky {
protected:
    // Day bounds at or above the horizon, night bounds at or below it; a
    // grazing Sun may stay a hair (degrees) on the wrong side, as the nudge
    // looks only a second either way.
    void ExpectSides(const TodaySpecialEventsCalculator::PeriodOfInterest& p, const std::string& where,
                     double hair = 0) {
        if (p.first) {
            EXPECT_GE(SunAltitude(p.first->Low()), -hair) << where;
            EXPECT_GE(SunAltitude(p.first->High()), -hair) << where;
        }
        if (p.second) {
            EXPECT_LE(SunAltitude(p.second->Low()), hair) << where;
            EXPECT_LE(SunAltitude(p.second->High()), hair) << where;
        }
    }
    static void ExpectRange(const TodaySpecialEventsCalculator::Range& r, double low, double high,
                            const std::string& where, double tolerance = kMinute) {
        ASSERT_TRUE(r) << where;
        EXPECT_NEAR(r->Low(), low, tolerance) << where;
        EXPECT_NEAR(r->High(), high, tolerance) << where;
    }
};

// Berlin on 2026-08-12 seen at four moments: the Sun's times within a minute
// of ephem and the parts by the rows of the table.
TEST_F(SpecialEventsPeriods, BerlinDayFromFourMoments) {
    const double m = LocalMidnight(kSpecialBerlin, 2026, 8, 12);
    auto summary = SummaryAt(kSpecialBerlin, m);
    ASSERT_TRUE(summary);
    TodaySpecialEventsCalculator special(summary);
    const double s0 = SunCrossing(kSpecialBerlin, "set", m - 1);
    const double r = SunCrossing(kSpecialBerlin, "rise", m);
    const double s = SunCrossing(kSpecialBerlin, "set", m);
    const double r2 = SunCrossing(kSpecialBerlin, "rise", s);
    ASSERT_TRUE(s0 > 0 && r > 0 && s > 0 && r2 > 0);

    const auto times = special.SunTimestamps();
    EXPECT_NEAR(times[0], s0, kMinute);
    EXPECT_NEAR(times[1], r, kMinute);
    EXPECT_NEAR(times[2], s, kMinute);
    EXPECT_NEAR(times[3], r2, kMinute);

    struct Case {
        const char* name;
        double now;
        bool hasDay;
        double nightLow, nightHigh;
    } cases[] = {
        {"before sunrise", m + 0.1, true, s0, r}, {"afternoon", m + 0.65, true, s, r2},
        {"after sunset", m + 0.95, false, s, r2}, {"another day", m + 5, true, s, r2},
        {"the day before", m - 3, true, s, r2},
    };
    for (const auto& c : cases) {
        Now(c.now);
        const auto p = special.SkyTodayPeriodOfInterest();
        EXPECT_EQ(p.first.has_value(), c.hasDay) << c.name;
        if (c.hasDay) ExpectRange(p.first, r, s, c.name);
        ExpectRange(p.second, c.nightLow, c.nightHigh, c.name);
        ExpectSides(p, c.name);
        const auto whole = special.SkyTodayPeriodOfInterestWholeNight();
        EXPECT_EQ(whole, *p.second) << c.name;
    }
    // The first night is the one before sunrise whatever the clock says.
    ExpectRange(special.FirstPeriodOfNight(), s0, r, "first night");
}

struct PolarCase {
    const char* name;
    int month, day;
    double nowOffset;
    // Expected parts relative to midnight: none when low > high.
    double dayLow, dayHigh, nightLow, nightHigh;
    bool firstNight;
};

// Inside the polar circle the parts fall back to two-day spans.
TEST_F(SpecialEventsPeriods, TromsoPolarNightAndMidnightSun) {
    const PolarCase cases[] = {
        {"polar night", 12, 21, 0.5, 1, 0, 0, 2, true},
        {"midnight sun", 6, 21, 0.5, 0, 2, 1, 0, false},
    };
    for (const auto& c : cases) {
        const double m = LocalMidnight(kSpecialTromso, 2026, c.month, c.day);
        auto summary = SummaryAt(kSpecialTromso, m);
        TodaySpecialEventsCalculator special(summary);
        Now(m + c.nowOffset);
        const auto times = special.SunTimestamps();
        for (double t : times) EXPECT_EQ(t, 0) << c.name;
        const auto p = special.SkyTodayPeriodOfInterest();
        if (c.dayLow <= c.dayHigh) {
            ExpectRange(p.first, m + c.dayLow, m + c.dayHigh, c.name, 1e-9);
        } else {
            EXPECT_FALSE(p.first) << c.name;
        }
        if (c.nightLow <= c.nightHigh) {
            ExpectRange(p.second, m + c.nightLow, m + c.nightHigh, c.name, 1e-9);
            EXPECT_EQ(special.SkyTodayPeriodOfInterestWholeNight(), *p.second) << c.name;
        } else {
            EXPECT_FALSE(p.second) << c.name;
            EXPECT_EQ(special.SkyTodayPeriodOfInterestWholeNight(), DoubleRange(0, 0)) << c.name;
        }
        ExpectSides(p, c.name);
        const auto first = special.FirstPeriodOfNight();
        EXPECT_EQ(first.has_value(), c.firstNight) << c.name;
        if (c.firstNight) ExpectRange(first, m, m + 2, c.name, 1e-9);
    }
}

// Tromsø on 2026-05-17 (local): the Sun sets just after midnight and rises
// again an hour later, so the day's previous sunset is its own.
TEST_F(SpecialEventsPeriods, SunsetAfterMidnightIsThePreviousSunset) {
    const double m = LocalMidnight(kSpecialTromso, 2026, 5, 17);
    auto summary = SummaryAt(kSpecialTromso, m);
    TodaySpecialEventsCalculator special(summary);
    const double set0 = SunCrossing(kSpecialTromso, "set", m);
    const double rise = SunCrossing(kSpecialTromso, "rise", m);
    const double set = SunCrossing(kSpecialTromso, "set", rise);
    const double rise2 = SunCrossing(kSpecialTromso, "rise", set);
    ASSERT_TRUE(set0 > m && rise > set0 && rise < m + 0.1 && set > rise && rise2 > set) << set0 << " " << rise;
    const auto times = special.SunTimestamps();
    EXPECT_NEAR(times[0], set0, kMinute);
    EXPECT_NEAR(times[1], rise, kMinute);
    EXPECT_NEAR(times[2], set, kMinute);
    EXPECT_NEAR(times[3], rise2, kMinute);
    Now(set0 + 10 * kMinute);
    const auto p = special.SkyTodayPeriodOfInterest();
    ExpectRange(p.first, rise, set, "before sunrise");
    ExpectRange(p.second, set0, rise, "before sunrise");
    ExpectSides(p, "before sunrise", 1e-4);
}

// Tromsø on 2026-11-27: the last sunrise before the polar night; in the short
// day the night part runs from sunset to M + 2 (fourth row).
TEST_F(SpecialEventsPeriods, LastSunriseBeforePolarNight) {
    const double m = LocalMidnight(kSpecialTromso, 2026, 11, 27);
    auto summary = SummaryAt(kSpecialTromso, m);
    TodaySpecialEventsCalculator special(summary);
    const double rise = SunCrossing(kSpecialTromso, "rise", m);
    const double set = SunCrossing(kSpecialTromso, "set", m);
    ASSERT_TRUE(rise > m && set > rise);
    const auto times = special.SunTimestamps();
    EXPECT_NEAR(times[1], rise, kMinute);
    EXPECT_NEAR(times[2], set, kMinute);
    EXPECT_EQ(times[3], 0);
    Now((rise + set) / 2);
    const auto p = special.SkyTodayPeriodOfInterest();
    ExpectRange(p.first, rise, set, "midday");
    ExpectRange(p.second, set, m + 2, "midday");
    ExpectSides(p, "midday");
}

} // namespace

namespace {

using Morvane::DoubleRange;
using Obj = Morvane::Sky::SkyCalculator::CalendarEventObject;

class SpecialEventsPeriodsScripted : public SkyTestSupport::SpecialEventsScripted {
protected:
    void SunAltitude(std::function<double(double)> f) {
        std::dynamic_pointer_cast<SkyTestSupport::ScriptedObject>(sky_.cache->Get(Obj::Sun))->altitude = std::move(f);
    }
};

// The rows the real places reach only on rare days: a sunrise with no sunset
// after it (the midnight sun begins), and a sunset with no sunrise after it
// (the polar night begins), each with the day from its own side.
TEST_F(SpecialEventsPeriodsScripted, RowsWithoutTheNextCrossing) {
    using Special = Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;
    SunAltitude([](double t) { return 10 * std::tanh((t - kM - 0.3) * 50); });
    Special special(summary_);
    Engine::Clock::SetUtcNowMs(SkyTestSupport::ClockMs(kM + 0.1));
    auto p = special.SkyTodayPeriodOfInterest();
    ASSERT_TRUE(p.first && p.second);
    EXPECT_NEAR(p.first->Low(), kM + 0.3, kSecond);
    EXPECT_NEAR(p.first->High(), kM + 2, kSecond);
    EXPECT_NEAR(p.second->Low(), kM - 1, kSecond); // no sunset before: the day before's start
    EXPECT_NEAR(p.second->High(), kM + 0.3, kSecond);

    SunAltitude([](double t) { return std::max(-10.0, 10 * (1 - std::pow((t - kM - 0.45) / 0.05, 2))); });
    Engine::Clock::SetUtcNowMs(SkyTestSupport::ClockMs(kM + 0.45));
    p = special.SkyTodayPeriodOfInterest();
    ASSERT_TRUE(p.first && p.second);
    EXPECT_NEAR(p.first->Low(), kM + 0.4, kSecond);
    EXPECT_NEAR(p.first->High(), kM + 0.5, kSecond);
    EXPECT_NEAR(p.second->Low(), kM + 0.5, kSecond);
    EXPECT_NEAR(p.second->High(), kM + 2, kSecond);
}

} // namespace
