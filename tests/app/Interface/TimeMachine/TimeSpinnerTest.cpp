// The main screen's time drum: its speed in days per second, the drum positions
// that stand for the clock's limits, when it keeps turning after a drag, and its
// slide in and out.
#include "app/Interface/TimeSpinner.h"

#include <gtest/gtest.h>

#include <optional>

#include "sky/Objects/Solar/Objects/UFOSolarObject.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

namespace {

namespace TS = Morvane::Noctilo::TimeSpinner;
using Morvane::Interface::Spinner;

TEST(TimeSpinnerRules, TheClockSpeedIsTheModesStepPerCellTimesTheDrumSpeed) {
    struct Case {
        int mode;
        double days; // per cell
    };
    // Out-of-range modes count as minutes.
    const Case cases[] = {{0, 365}, {1, 30}, {2, 1}, {3, 1.0 / 24}, {4, 1.0 / 1440}, {7, 1.0 / 1440}, {-1, 1.0 / 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Two cells of 16 units a second.
        EXPECT_DOUBLE_EQ(TS::JdSpeed(c.mode, 32, 16), 2 * c.days);
        EXPECT_DOUBLE_EQ(TS::JdSpeed(c.mode, -8, 16), -0.5 * c.days);
        // The setter's drum speed gives back the speed set.
        EXPECT_DOUBLE_EQ(TS::SliderSpeed(c.mode, 2 * c.days, 16), 32);
        EXPECT_DOUBLE_EQ(TS::JdSpeed(c.mode, TS::SliderSpeed(c.mode, 0.3, 10), 10), 0.3);
    }
    EXPECT_EQ(TS::JdSpeed(2, 500, 0), 0) << "a drum without cells never turns the clock";
}

TEST(TimeSpinnerRules, TheLimitsAreTheClocksRangeInDrumUnitsAroundThePosition) {
    struct Case {
        int mode;
        double position, jd, minJd, maxJd, discretization, minimal, maximal;
    };
    const Case cases[] = {
        // A day a cell of 16 units: 10 days back, 20 ahead.
        {2, 100, 2461000, 2460990, 2461020, 16, 100 - 160, 100 + 320},
        // An hour a cell: 24 times as many units.
        {3, 100, 2461000, 2460990, 2461020, 16, 100 - 160 * 24, 100 + 320 * 24},
        // Years: a satellite's two-week window is less than a cell either way.
        {0, -5, 2461000, 2460993, 2461007, 16, -5 - 7.0 * 16 / 365, -5 + 7.0 * 16 / 365},
        // At the limit itself the drum cannot go further that way.
        {1, 40, 2461020, 2460990, 2461020, 10, 40 - 10, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto limits = TS::PositionLimits(c.position, c.jd, c.minJd, c.maxJd, c.mode, c.discretization);
        EXPECT_NEAR(limits.minimal, c.minimal, 1e-6);
        EXPECT_NEAR(limits.maximal, c.maximal, 1e-6);
    }
}

TEST(TimeSpinnerRules, YearStepsStopWithTheDragOverABodyOfTenYearsOrLess) {
    struct Case {
        int mode;
        std::optional<double> period;
        Spinner::PhysicsType physics;
    };
    const Case cases[] = {
        {0, 3650, Spinner::NO_INNERTION},       {0, 3651, Spinner::INFINITE_INNERTION},
        {0, 27.3, Spinner::NO_INNERTION},       {0, std::nullopt, Spinner::INFINITE_INNERTION},
        {1, 27.3, Spinner::INFINITE_INNERTION}, {2, 365.25, Spinner::INFINITE_INNERTION},
        {4, 3650, Spinner::INFINITE_INNERTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(TS::Physics(c.mode, c.period), c.physics) << (c.period ? *c.period : -1);
    }
}

TEST(TimeSpinnerRules, TheDrumShowsOnlyWithThePickerOpenOverTheBareSkyAndSlidesAtTwoWidthsASecond) {
    EXPECT_TRUE(TS::Shown(false, true, false, false));
    EXPECT_FALSE(TS::Shown(true, true, false, false)) << "sensor mode";
    EXPECT_FALSE(TS::Shown(false, false, false, false)) << "picker closed";
    EXPECT_FALSE(TS::Shown(false, true, true, false)) << "a panel open";
    EXPECT_FALSE(TS::Shown(false, true, false, true)) << "close-up flight";

    struct Case {
        float border;
        bool shown;
        float dt, expected;
    };
    const Case cases[] = {
        {-44, true, 0.1f, -44 + 8.8f}, // in by a fifth of its width in a tenth of a second
        {-2, true, 0.1f, 0},           // never past the edge
        {0, false, 0.25f, -22},        // out by half in a quarter second
        {-40, false, 0.1f, -44},       // and no further than its width
        {0, true, 0.1f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border);
        EXPECT_NEAR(TS::SlideBorder(c.border, c.shown, 44, c.dt), c.expected, 1e-4);
    }
}

using SatelliteTestSupport::kNowJd;
class TimeSpinnerSatellite : public SatelliteTestSupport::SatelliteSky {};

TEST_F(TimeSpinnerSatellite, TrackingASatelliteLimitsTheDrumToItsWindowEvenInsideWiderClockLimits) {
    const double minJd = kNowJd - 36500, maxJd = kNowJd + 36500;
    auto iss = Iss();
    ASSERT_TRUE(iss);
    const auto window = TS::ClockRange(minJd, maxJd, iss.get(), kNowJd, kNowJd + 2);
    EXPECT_EQ(window.minimal, iss->MinInterval(kNowJd));
    EXPECT_EQ(window.maximal, iss->MaxInterval(kNowJd));
    EXPECT_GT(window.minimal, minJd + 30000);
    EXPECT_LT(window.maximal, maxJd - 30000);
    // The drum then cannot turn past the window, here in hours of 16 units.
    const auto limits = TS::PositionLimits(0, kNowJd, window.minimal, window.maximal, 3, 16);
    EXPECT_NEAR(limits.maximal, (window.maximal - kNowJd) * 24 * 16, 1e-6);
    // Any other body, or none, leaves the clock's own range.
    for (auto* other :
         {static_cast<Morvane::Sky::SkyObject*>(EarthPtr().get()), static_cast<Morvane::Sky::SkyObject*>(nullptr)}) {
        const auto range = TS::ClockRange(minJd, maxJd, other, kNowJd, kNowJd);
        EXPECT_EQ(range.minimal, minJd);
        EXPECT_EQ(range.maximal, maxJd);
    }
}

TEST(TimeSpinnerRules, TrackingAUfoNarrowsTheDrumToItsOrbitSegmentAtTheSkyTime) {
    using Morvane::Sky::SolarOrbit;
    auto segment = [](double start, double finish) {
        auto orbit = std::make_shared<SolarOrbit>("ufo", nullptr, SolarTestSupport::At({2, 0, 0}), false, 1.0);
        orbit->startJD = start;
        orbit->finishJD = finish;
        return orbit;
    };
    Morvane::Sky::UFOSolarObject ufo(0, "ufo", segment(2461020, 2461030), 1);
    // A second, later segment that reaches past the clock's own end.
    ufo.Orbits({segment(2461020, 2461030), segment(2461030, 2462000)});
    struct Case {
        double jd, minimal, maximal;
    };
    const Case cases[] = {
        {2461025, 2461020, 2461030}, // inside the first segment
        {2461100, 2461030, 2461500}, // the second, cut at the clock's maximum
        {2461010, 2460000, 2461500}, // before every segment: the clock's own range
        {2461030, 2461030, 2461500}, // a segment's finish belongs to the next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const auto range = TS::ClockRange(2460000, 2461500, &ufo, 2461000, c.jd);
        EXPECT_EQ(range.minimal, c.minimal);
        EXPECT_EQ(range.maximal, c.maximal);
    }
}

} // namespace
