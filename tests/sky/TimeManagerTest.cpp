#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sky/NoctiloTimeManager.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/ClockFixture.h"

using Morvane::Sky::NoctiloTimeManager;
using Morvane::Sky::TimeManager;

class TimeManagerTest : public TestSupport::ClockFixture {};

TEST_F(TimeManagerTest, NewManagerFollowsRealTimeWithSpeedZero) {
    TimeManager m;
    EXPECT_TRUE(m.NowMode());
    EXPECT_EQ(m.JdSpeed(), 0);
    EXPECT_NEAR(m.Jd(), kNowJd, 1e-9);
    EXPECT_EQ(m.MinJd(), 1356538.5);
    EXPECT_EQ(m.MaxJd(), 3182029.5);
    EXPECT_TRUE(std::isinf(m.MaxSpeed()));
    EXPECT_DOUBLE_EQ(m.NowSpeed(), 1.0 / 86400);
    // Switching now mode off and on again sets the real-time speed.
    m.NowMode(false);
    m.NowMode(true);
    EXPECT_DOUBLE_EQ(m.JdSpeed(), 1.0 / 86400);
}

TEST_F(TimeManagerTest, SpeedIsClampedAndLeavesNowMode) {
    TimeManager m;
    m.MaxSpeed(10);
    m.JdSpeed(-50);
    EXPECT_EQ(m.JdSpeed(), -10);
    EXPECT_FALSE(m.NowMode());
    Frame(0.25);
    EXPECT_DOUBLE_EQ(m.JdStep(), -2.5);
}

TEST_F(TimeManagerTest, CopyTakesDateSpeedModeAndLimits) {
    TimeManager a;
    a.JdSpeed(2);
    a.Jd(2451545.0);
    a.MinJd(2400000.5);
    a.MaxJd(2500000.5);
    a.MaxSpeed(3);
    TimeManager b(a);
    EXPECT_EQ(b.Jd(), 2451545.0);
    EXPECT_EQ(b.JdSpeed(), 2);
    EXPECT_FALSE(b.NowMode());
    EXPECT_EQ(b.MinJd(), 2400000.5);
    EXPECT_EQ(b.MaxJd(), 2500000.5);
    EXPECT_TRUE(std::isinf(b.MaxSpeed()));
}

TEST_F(TimeManagerTest, PlainManagerStopsAtTheLimitAndKeepsItsSpeed) {
    TimeManager m;
    m.JdSpeed(1);
    m.MaxJd(m.Jd() + 0.5);
    for (int i = 0; i < 3; ++i) m.Update(0.3f);
    EXPECT_EQ(m.Jd(), m.MaxJd());
    EXPECT_EQ(m.JdSpeed(), 1);
}

TEST_F(TimeManagerTest, PlainManagerInNowModeShowsRealTimeOutsideItsLimits) {
    TimeManager m;
    m.MaxJd(kNowJd - 10);
    m.Update(0.016f);
    EXPECT_NEAR(m.Jd(), kNowJd, 1e-6);
}

namespace {

// Runs frames at a speed until the filter has settled.
void RunAt(NoctiloTimeManager& m, double speed, int frames = 120) {
    m.JdSpeed(speed);
    for (int i = 0; i < frames; ++i) {
        TestSupport::ClockFixture::Frame();
        m.Update(0);
    }
}

// Runs frames at the speed already set; returns how far the date moved.
double Advance(NoctiloTimeManager& m, int frames) {
    double start = m.Jd();
    for (int i = 0; i < frames; ++i) {
        TestSupport::ClockFixture::Frame();
        m.Update(0);
    }
    return m.Jd() - start;
}

} // namespace

TEST_F(TimeManagerTest, QuantisationThresholdsWithHysteresisAtSixtyFrames) {
    // From a settled speed to another: the mode reached. With F = 60 days
    // start at 60/70 and end below 30/70; years start at 60*365/35 and end below 60*365/70.
    struct Case {
        double from, to;
        int expected;
    } cases[] = {
        {0, 0.85, 0},  {0, 0.86, 1},    {0.86, 0.43, 1}, {0.86, 0.42, 0}, {0, 625.0, 1},
        {0, 626.0, 2}, {626, 313.0, 2}, {626, 312.0, 1}, {0, -0.86, 1},   {0, -626.0, 2},
        {1, 0.5, 1},   {1, 0.4, 0},     {626, 0.86, 1},  {0.86, 0, 0},
    };
    for (const auto& c : cases) {
        NoctiloTimeManager m;
        m.Jd(2451545.0);
        RunAt(m, c.from);
        RunAt(m, c.to);
        EXPECT_EQ(m.quantization, c.expected) << c.from << " -> " << c.to;
        EXPECT_GE(m.filteredJDspeed, 0);
    }
}

TEST_F(TimeManagerTest, DayStepsKeepTheTimeOfDayAndMoveAtLeastOneDayEveryThreeFrames) {
    NoctiloTimeManager m;
    m.Jd(2451545.2);
    RunAt(m, 0.9);
    ASSERT_EQ(m.quantization, 1);
    double timeOfDay = TimeOfDay(m.Jd());
    // 0.9 d/s is 0.015 d a frame, far below the least step of 1/3 day.
    EXPECT_NEAR(Advance(m, 30), 10, 1e-9);
    EXPECT_NEAR(TimeOfDay(m.Jd()), timeOfDay, 1e-6);
}

TEST_F(TimeManagerTest, YearStepsKeepTheDayOfTheYear) {
    NoctiloTimeManager m;
    m.Jd(2451545.2);
    RunAt(m, 700);
    ASSERT_EQ(m.quantization, 2);
    double moved = Advance(m, 30);
    EXPECT_NEAR(std::fmod(moved, 365), 0, 1e-6);
    // 700 d/s is 11.7 d a frame; the least step is 121.67 d, so 10 years in 30 frames.
    EXPECT_NEAR(moved, 3650, 1e-6);
}

TEST_F(TimeManagerTest, ContinuousFlagNeverQuantises) {
    NoctiloTimeManager m;
    m.Jd(2451545.0);
    m.Continuous = true;
    RunAt(m, 5000);
    EXPECT_EQ(m.quantization, 0);
}

TEST_F(TimeManagerTest, NoctiloManagerStopsAtTheLimitWithSpeedZero) {
    NoctiloTimeManager m;
    m.Jd(2451545.0);
    m.MaxJd(2451546.0);
    RunAt(m, 0.2, 600);
    EXPECT_EQ(m.Jd(), 2451546.0);
    EXPECT_EQ(m.JdSpeed(), 0);
    EXPECT_FALSE(m.NowMode());
}

TEST_F(TimeManagerTest, NoctiloManagerInNowModeIsClampedAndLeavesNowMode) {
    NoctiloTimeManager m;
    m.MaxJd(kNowJd - 1);
    Frame();
    m.Update(0);
    EXPECT_EQ(m.Jd(), kNowJd - 1);
    EXPECT_FALSE(m.NowMode());
}

TEST_F(TimeManagerTest, WithoutATargetFrameRateStepsAsAtSixtyAndSaysSoOnce) {
    // The platform's default is -1, under which every speed would be year stepping.
    Engine::Time::SetTargetFrameRate(-1);
    TestSupport::LogCapture log;
    NoctiloTimeManager m;
    m.Jd(2451545.0);
    RunAt(m, 0.9);
    EXPECT_EQ(m.quantization, 1);
    EXPECT_EQ(log.CountStartingWith("NoctiloTimeManager.Update: no target frame rate"), 1u);
}
