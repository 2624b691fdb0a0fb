/*
 * Checks the Moon's phase model and the naming built on it, from pure arithmetic up to the
 * displayed text. Phase names are tested first on hand-picked cycle fractions and then on real new
 * and full moons supplied by an ephem script. The last tests follow a phase through its index to
 * the text in the localization table, where the index forms part of the key.
 */
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "tests/common/Localization/LocalizationTestSupport.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Morvane::Sky::MoonObjectCalculator;
using Morvane::Sky::MoonPhase;
using Morvane::Sky::SkyCalculator::DataFormatter;

TEST(MoonObjectCalculator, PhaseNamesFollowTodayAndTomorrow) {
    struct Case {
        double today, tomorrow;
        MoonPhase phase;
    };
    for (const auto& c : std::vector<Case>{
             {0, 0.03, MoonPhase::WaxingCrescent},
             {0.22, 0.26, MoonPhase::FirstQuarter},
             {0.22, 0.24, MoonPhase::WaxingCrescent},
             {0.3, 0.33, MoonPhase::WaxingGibbous},
             {0.47, 0.5, MoonPhase::Full},
             {0.47, 0.49, MoonPhase::WaxingGibbous},
             {0.6, 0.63, MoonPhase::WaningGibbous},
             {0.72, 0.76, MoonPhase::LastQuarter},
             {0.8, 0.83, MoonPhase::WaningCrescent},
             {0.97, 0.004, MoonPhase::New},
             {0.96, 0.99, MoonPhase::WaningCrescent},
             {std::nan(""), 0.5, MoonPhase::None},
         })
        EXPECT_EQ(MoonObjectCalculator::PhaseFromFractions(c.today, c.tomorrow), c.phase)
            << c.today << " " << c.tomorrow;
}

// With zero eccentricity the mean anomaly comes back unchanged.
TEST(MoonObjectCalculator, KeplerAndTheAngleReduction) {
    EXPECT_DOUBLE_EQ(MoonObjectCalculator::Kepler(1.2, 0), 1.2);
    // No expected value is needed here: putting the result back into Kepler's equation, E - e sin
    // E, must return the mean anomaly of 1.2 radians.
    const double e = MoonObjectCalculator::Kepler(1.2, 0.2);
    EXPECT_NEAR(e - 0.2 * std::sin(e), 1.2, 1e-9);
    // Reduction is to the range from 0 up to but excluding 360, so two full turns give 0 and not
    // 360.
    EXPECT_DOUBLE_EQ(MoonObjectCalculator::FixedAngle(-30), 330);
    EXPECT_DOUBLE_EQ(MoonObjectCalculator::FixedAngle(720), 0);
}

// The closed-form model puts new and full moons within a few hours of
// python3-ephem's, across four decades.
TEST(MoonObjectCalculator, NewAndFullMoonsAgreeWithEphem) {
    std::vector<std::string> starts;
    // Yields 12 start dates. The step is not a whole number of lunations, so the starts fall at
    // different points of the cycle.
    for (double jd = 2444000.5; jd < 2462000; jd += 1500.3) starts.push_back(std::to_string(jd));
    std::string error;
    const auto times = SolarTestSupport::RunReference("SkyCalculator/moon_phase_reference.py", starts, error);
    // The script returns a new and a full moon for each start, so a short or failed reply stops
    // the test before the pairs are read.
    ASSERT_EQ(times.size(), 2 * starts.size()) << error;
    for (std::size_t i = 0; i < times.size(); i += 2) {
        const double newMoon = times[i], fullMoon = times[i + 1];
        const double atNew = MoonObjectCalculator::FixedAngle(MoonObjectCalculator::AgeDegrees(newMoon));
        // Takes the shorter way round the circle, so an age of 359° counts as 1° from new moon.
        EXPECT_LT(std::min(atNew, 360 - atNew), 3.0) << newMoon; // about 6 h of lunar motion
        EXPECT_NEAR(MoonObjectCalculator::FixedAngle(MoonObjectCalculator::AgeDegrees(fullMoon)), 180, 3.0) << fullMoon;
        const double age = MoonObjectCalculator::Age(fullMoon);
        EXPECT_NEAR(age, MoonObjectCalculator::SynodicMonth / 2, 0.25);
        // The principal phase is named on the day before it is reached.
        EXPECT_EQ(MoonObjectCalculator::Phase(fullMoon - 0.5), MoonPhase::Full) << fullMoon;
        EXPECT_EQ(MoonObjectCalculator::Phase(newMoon - 0.5), MoonPhase::New) << newMoon;
    }
}

TEST(MoonObjectCalculator, AgeStaysInsideTheMonth) {
    // Sixty days span about two lunations, so the age is sampled on both sides of its reset to
    // zero.
    for (double jd = 2451545; jd < 2451545 + 60; jd += 0.37) {
        const double age = MoonObjectCalculator::Age(jd);
        EXPECT_GE(age, 0);
        EXPECT_LT(age, MoonObjectCalculator::SynodicMonth);
    }
}

TEST(DataFormatter, MoonPhaseIndexRunsFromNewToWaningCrescent) {
    const std::vector<std::pair<MoonPhase, int>> table = {
        {MoonPhase::New, 0},           {MoonPhase::WaxingCrescent, 1}, {MoonPhase::FirstQuarter, 2},
        {MoonPhase::WaxingGibbous, 3}, {MoonPhase::Full, 4},           {MoonPhase::WaningGibbous, 5},
        {MoonPhase::LastQuarter, 6},   {MoonPhase::WaningCrescent, 7}, {MoonPhase::None, -1},
    };
    // The index doubles as the number in the text key, so its order has to stay in step with the
    // localization table.
    for (auto [phase, index] : table) EXPECT_EQ(DataFormatter::MoonPhaseIndex(phase), index);
}

using MoonPhaseNames = LocalizationFixture;

TEST_F(MoonPhaseNames, ComeFromTheAstrotermsTableByIndex) {
    WriteTable("Resources", "en_astroterms", "\"MOON_PHASE_4\" = \"Full Moon\"; \"MOON_PHASE_0\" = \"New Moon\";");
    EXPECT_EQ(DataFormatter::MoonPhaseName(MoonPhase::Full), "Full Moon");
    EXPECT_EQ(DataFormatter::MoonPhaseName(MoonPhase::New), "New Moon");
    EXPECT_EQ(DataFormatter::MoonPhaseName(MoonPhase::None), "MOON_PHASE_-1"); // a missing text shows its key
}

} // namespace
