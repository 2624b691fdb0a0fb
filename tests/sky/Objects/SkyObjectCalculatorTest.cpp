#include "sky/Objects/SkyObjectCalculator.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Sky::INavigator;
using Morvane::Sky::SkyObjectCalculator;
using Morvane::Sky::VisualAltitudeDelegate;
using SolarTestSupport::ScriptedNavigator;

constexpr double kPi = 3.141592653589793;
constexpr double kD0 = 2460676.5; // a UTC midnight
constexpr double kSecond = SkyObjectCalculator::DT;

// A daily sine of the given height, peaking at `peak` (fraction of the day).
VisualAltitudeDelegate Daily(double offset, double peak) {
    return [offset, peak](double jd, INavigator&) { return offset + 30 * std::cos(2 * kPi * (jd - kD0 - peak)); };
}

TEST(SkyObjectCalculator, CrossingSearchFindsTheFirstSignChangeToASecond) {
    ScriptedNavigator nav;
    // Zero where cos = 1/3 on either side of the peak at 0.5.
    const double half = std::acos(1.0 / 3) / (2 * kPi);
    const auto f = Daily(-10, 0.5);
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, f, kD0, kD0 + 1), kD0 + 0.5 - half, kSecond);
    // Backwards from the end finds the later crossing first.
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, f, kD0 + 1, kD0), kD0 + 0.5 + half, kSecond);
    // From inside the arc forwards: the setting side.
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, f, kD0 + 0.5, kD0 + 1), kD0 + 0.5 + half, kSecond);
    // Nothing to find.
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, Daily(-40, 0.5), kD0, kD0 + 1), 0);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, f, kD0 + 0.2, kD0 + 0.2), 0);
    // A crossing within the first second answers half a second in.
    const VisualAltitudeDelegate edge = [](double jd, INavigator&) { return jd - kD0 - 0.5 * kSecond; };
    EXPECT_DOUBLE_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, edge, kD0, kD0 + 1), kD0 + 5.787037037037037e-6);
}

TEST(SkyObjectCalculator, ACrossingJustPastTheEndIsOnlyKeptWhenAllowed) {
    ScriptedNavigator nav;
    // Up at midnight, down at 0.51 and up again 0.005 day after the day ends.
    const VisualAltitudeDelegate f = [](double jd, INavigator&) { return (jd - (kD0 + 0.51)) * (jd - (kD0 + 1.005)); };
    const double from = kD0 + 0.51 + kSecond;
    // The last step of the walk reaches past the end of the window and finds the rise there.
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, f, from, kD0 + 1), kD0 + 1.005, kSecond);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, f, from, kD0 + 1, false), 0);
    // Today's rise never answers tomorrow's; today's set is the one at 0.51.
    const auto& utc = AstronomyTimeZoneInfo::Utc();
    EXPECT_EQ(SkyObjectCalculator::GetTodayRiseTime(kD0 + 0.5, nav, f, utc), 0);
    EXPECT_NEAR(SkyObjectCalculator::GetTodaySetTime(kD0 + 0.5, nav, f, utc, 0), kD0 + 0.51, kSecond);
}

TEST(SkyObjectCalculator, CulminationFindsTheExtremeOrAnEndOfATinySpan) {
    ScriptedNavigator nav;
    const auto f = Daily(0, 0.3);
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(nav, f, kD0, kD0 + 1, 1), kD0 + 0.3, kSecond);
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(nav, f, kD0, kD0 + 1, -1), kD0 + 0.8, kSecond);
    // Reversed bounds give the same answer.
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(nav, f, kD0 + 1, kD0, 1), kD0 + 0.3, kSecond);
    const double a = kD0 + 0.1, b = a + 0.5 * kSecond; // rising: b is higher
    EXPECT_EQ(SkyObjectCalculator::GetCulminationTime(nav, f, a, b, 1), b);
    EXPECT_EQ(SkyObjectCalculator::GetCulminationTime(nav, f, a, b, -1), a);
    EXPECT_EQ(SkyObjectCalculator::GetCulminationTime(nav, f, b, a, 1), b);
}

TEST(SkyObjectCalculator, TodaysRiseAndSetStayInsideTheLocalDay) {
    ScriptedNavigator nav;
    const auto& utc = AstronomyTimeZoneInfo::Utc();
    const double half = std::acos(1.0 / 3) / (2 * kPi);
    struct Case {
        double offset, peak;
        double rise, set; // 0: none that day
    };
    for (const auto& c : std::initializer_list<Case>{
             {-10, 0.5, 0.5 - half, 0.5 + half}, // up around noon
             {-10, 0.0, 1 - half, half},         // up around midnight: sets, then rises
             {-40, 0.5, 0, 0},                   // never up
             {40, 0.5, 0, 0},                    // always up
             {-10, 0.9, 0.9 - half, half - 0.1}, // up at midnight from the day before
         }) {
        const auto f = Daily(c.offset, c.peak);
        const double rise = SkyObjectCalculator::GetTodayRiseTime(kD0 + 0.4, nav, f, utc);
        const double set = SkyObjectCalculator::GetTodaySetTime(kD0 + 0.4, nav, f, utc, 0);
        if (c.rise == 0) EXPECT_EQ(rise, 0) << c.offset << " " << c.peak;
        else EXPECT_NEAR(rise, kD0 + c.rise, kSecond) << c.offset << " " << c.peak;
        if (c.set == 0) EXPECT_EQ(set, 0) << c.offset << " " << c.peak;
        else EXPECT_NEAR(set, kD0 + c.set, kSecond) << c.offset << " " << c.peak;
    }
    // A rise time given rejects the set of an earlier appearance.
    const auto midnight = Daily(-10, 0.0);
    const double rise = SkyObjectCalculator::GetTodayRiseTime(kD0, nav, midnight, utc);
    EXPECT_EQ(SkyObjectCalculator::GetTodaySetTime(kD0, nav, midnight, utc, rise), 0);
}

} // namespace
