/*
 * Checks the search that turns a direction into times: the ranges of Julian dates in which an
 * azimuth or altitude lies within a tolerance of a target. Most tests pass simple functions of
 * time whose crossings can be worked out by hand. The later ones go through Calculator, first with
 * a scripted object and then with Jupiter over the real catalogue, checked against ephem. An
 * absent result means the question could not be answered; an empty list means the direction was
 * never reached.
 */
#include "math/MathEx.h"
#include "sky/SkyCalculator/AzimuthAltitudeInverseCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/Objects/FakeNavigator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using Inverse = AzimuthAltitudeInverseCalculator;
using F = Inverse::Function;

// 2026-08-12 00:00 UTC, where the one-day windows of the made-up functions start.
constexpr double kJd = 2461264.5;
constexpr double kSecond = 1.0 / 86400;

// Degrees sweeping linearly from a to b over the day after kJd, wrapped to [0, 360).
F Sweep(double a, double b) {
    // b may exceed 360: Sweep(340, 380) passes 360 at kJd + 0.5 and goes on from 0, which gives
    // the wrap at north.
    return [=](double t) { return Morvane::MathLib::MathEx::Remainder(a + (b - a) * (t - kJd), 360.0); };
}
// Zero at both ends of the day and highest, at top degrees, at kJd + 0.5.
F Hill(double top) {
    return [=](double t) { return top * std::sin(std::numbers::pi * (t - kJd)); };
}

class AzimuthAltitudeInverse : public ::testing::Test {
protected:
    SkyTestSupport::FakeNavigator navigator_;
    Inverse inverse_;
};

TEST_F(AzimuthAltitudeInverse, AzimuthCases) {
    // Expected bounds are the share of the sweep covered. From 340° to 380°, 345° comes after 5/40
    // = 0.125 of the day and 375° after 35/40 = 0.875. Two laps of 720° reach 45° at 0.0625 and
    // 135° at 0.1875, then again half a day later. Zero tolerance gives a range of no length, and
    // 180° takes in every direction, so the whole window comes back.
    struct Case {
        const char* name;
        F azimuth;
        double target, tolerance;
        std::vector<DoubleRange> expected;
    } cases[] = {
        // 340° to 20°: one range across north, from 345° to 15°.
        {"wrap at north", Sweep(340, 380), 0, 15, {DoubleRange::CreateFromBounds(kJd + 0.125, kJd + 0.875)}},
        // around the opposite direction the folded difference nears 0, yet nothing is found
        {"opposite direction", Sweep(170, 190), 0, 15, {}},
        {"tolerance 0", Sweep(100, 140), 120, 0, {DoubleRange(kJd + 0.5, 0)}},
        {"tolerance 180", Sweep(0, 10), 200, 180, {DoubleRange(kJd, 1)}},
        {"never near", Sweep(0, 10), 200, 20, {}},
        {"always near", Sweep(195, 205), 200, 20, {DoubleRange(kJd, 1)}},
        {"two ranges",
         Sweep(0, 720),
         90,
         45,
         {DoubleRange::CreateFromBounds(kJd + 0.0625, kJd + 0.1875),
          DoubleRange::CreateFromBounds(kJd + 0.5625, kJd + 0.6875)}},
    };
    for (const auto& c : cases) {
        const auto found = inverse_.JdByAzimuth(navigator_, c.azimuth, kJd, 1, c.target, c.tolerance);
        ASSERT_TRUE(found) << c.name;
        // Stops here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(found->size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < found->size(); ++i) {
            EXPECT_NEAR((*found)[i].Low(), c.expected[i].Low(), 1.5 * kSecond) << c.name << " " << i;
            EXPECT_NEAR((*found)[i].High(), c.expected[i].High(), 1.5 * kSecond) << c.name << " " << i;
        }
    }
    // A negative tolerance gives no result at all, unlike "never near", which gives an empty list.
    EXPECT_FALSE(inverse_.JdByAzimuth(navigator_, Sweep(0, 10), kJd, 1, 5, -1));
}

TEST_F(AzimuthAltitudeInverse, AltitudeCasesAndWindowsUnderASecond) {
    // Up to 40° at midday: within 10° of 35° from 25° up to the top and down again.
    const auto band = inverse_.JdByAltitude(navigator_, Hill(40), kJd, 1, 35, 10);
    ASSERT_TRUE(band);
    ASSERT_EQ(band->size(), 1u);
    // Solves 40 · sin(πx) = 25, so x is about 0.215. The band's upper edge of 45° lies above the
    // 40° top, so the range is not split in the middle.
    const double rise = std::asin(25.0 / 40) / std::numbers::pi;
    EXPECT_NEAR(band->front().Low(), kJd + rise, 1.5 * kSecond);
    EXPECT_NEAR(band->front().High(), kJd + 1 - rise, 1.5 * kSecond);
    // Band boundaries meet exactly at 0 tolerance: the two crossings of 25°.
    const auto exact = inverse_.JdByAltitude(navigator_, Hill(40), kJd, 1, 25, 0);
    ASSERT_TRUE(exact);
    ASSERT_EQ(exact->size(), 2u);
    for (const auto& r : *exact) EXPECT_EQ(r.Length(), 0);
    EXPECT_TRUE(inverse_.JdByAltitude(navigator_, Hill(40), kJd, 1, 70, 10)->empty()); // always below the band
    // 0 ± 90° holds every altitude, so the window comes back whole, with exact ends.
    EXPECT_EQ(*inverse_.JdByAltitude(navigator_, Hill(40), kJd, 1, 0, 90),
              std::vector<DoubleRange>{DoubleRange(kJd, 1)});
    EXPECT_FALSE(inverse_.JdByAltitude(navigator_, Hill(40), kJd, 1, 0, -0.5));

    // Under a second: one test at the window's start.
    const double halfSecond = 0.5 * kSecond;
    // A constant 20° lies within 25 ± 10 but not within 40 ± 10. With zero tolerance only an exact
    // match counts, so 20.01 finds nothing. A hit is a range of no length at kJd.
    const F flat = [](double) { return 20.0; };
    EXPECT_EQ(*inverse_.JdByAltitude(navigator_, flat, kJd, halfSecond, 25, 10),
              std::vector<DoubleRange>{DoubleRange(kJd, 0)});
    EXPECT_TRUE(inverse_.JdByAltitude(navigator_, flat, kJd, halfSecond, 40, 10)->empty());
    EXPECT_EQ(*inverse_.JdByAltitude(navigator_, flat, kJd, halfSecond, 20, 0),
              std::vector<DoubleRange>{DoubleRange(kJd, 0)});
    EXPECT_TRUE(inverse_.JdByAltitude(navigator_, flat, kJd, halfSecond, 20.01, 0)->empty());
}

// Azimuth ranges only inside altitude ranges, each cut to its altitude range.
TEST_F(AzimuthAltitudeInverse, BothTargets) {
    const auto found = inverse_.JdByAzimuthAltitude(navigator_, Sweep(90, 270), Hill(40), kJd, 1, 120, 60, 30, 10);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    // 20/40 gives exactly 1/6 of a day. The altitude fits from 1/6 to 5/6 and the azimuth, 60° to
    // 180°, from the start to 0.5, which leaves 1/6 to 0.5.
    const double rise = std::asin(20.0 / 40) / std::numbers::pi;
    EXPECT_NEAR(found->front().Low(), kJd + rise, 1.5 * kSecond); // the altitude band starts later
    EXPECT_NEAR(found->front().High(), kJd + 0.5, 1.5 * kSecond); // the azimuth leaves at 180°
    // The sweep ends at 270° and never reaches the 290° where this azimuth band begins.
    EXPECT_TRUE(inverse_.JdByAzimuthAltitude(navigator_, Sweep(90, 270), Hill(40), kJd, 1, 300, 10, 30, 10)->empty());
    // One bad tolerance is enough to refuse the whole question.
    EXPECT_FALSE(inverse_.JdByAzimuthAltitude(navigator_, Sweep(90, 270), Hill(40), kJd, 1, 120, 10, 30, -1));
}

TEST(CalculatorDirections, NoneWithoutObjectOrNavigator) {
    SkyTestSupport::ScriptedCalculator sky;
    // The scripted sky is still empty, so Mars cannot be found; once it is added, the altitude
    // search answers.
    EXPECT_FALSE(sky.calculator->JdByAzimuth(CalendarEventObject::Mars, kJd, 1, 120, 10));
    sky.Add(CalendarEventObject::Mars)->altitude = Hill(40);
    EXPECT_TRUE(sky.calculator->JdByAltitude(CalendarEventObject::Mars, kJd, 1, 30, 5));
    EXPECT_FALSE(Calculator::Create()->JdByAzimuthAltitude(CalendarEventObject::Mars, kJd, 1, 120, 10, 30, 5));
}

// Adds nothing to its base; the name of its own puts these tests in a separate suite.
class CalculatorDirectionsRealSky : public SkyTestSupport::SpecialEventsRealSky {};

// Jupiter at Berlin: the ends of the stretch within 10° of azimuth 120° lie
// where ephem's azimuth is 110° and 130°.
TEST_F(CalculatorDirectionsRealSky, JupiterWithinTenDegreesOfAzimuth120) {
    const auto& place = SkyTestSupport::kSpecialBerlin;
    const double m = LocalMidnight(place, 2026, 8, 12);
    SummaryAt(place, m);
    const auto found = calculator_->JdByAzimuth(CalendarEventObject::Jupiter, m, 1, 120, 10);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    // Feeds the two times found back into ephem and asks for the azimuth there, so the check does
    // not rest on the calculator's own positions.
    const auto az = SkyTestSupport::CalcEphem(
        {"az", SkyTestSupport::Num(place.latitude), SkyTestSupport::Num(place.longitude), "jupiter",
         SkyTestSupport::Num(found->front().Low()), SkyTestSupport::Num(found->front().High())},
        2);
    ASSERT_EQ(az.size(), 2u);
    EXPECT_NEAR(az[0], 110, 0.05);
    EXPECT_NEAR(az[1], 130, 0.05);
}

} // namespace
