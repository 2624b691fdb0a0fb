/*
 * Drives a TimeProvider over a NoctiloTimeManager on a fixed clock and checks when a date set on
 * the provider reaches the manager and which events it raises. A setter changes the provider's own
 * date at once, while the manager takes it when Synchronize runs, so tests that look at the
 * manager or at the day event call Sync first. The fixture records the arguments of both events in
 * vectors, which tests clear after their set-up steps so that the step under test is counted
 * alone. The time zone is read through a callback, so a test can swap it between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Time/FrameDemand.h"
#include "sky/NoctiloTimeManager.h"
#include "sky/TimeProvider.h"
#include "tests/sky/ClockFixture.h"

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Sky::NoctiloTimeManager;
using Morvane::Sky::TimeManager;
using Morvane::Sky::TimeProvider;

namespace {

class TimeProviderTest : public TestSupport::ClockFixture {
protected:
    void SetUp() override {
        ClockFixture::SetUp();
        // Set before Init, because the callback given there dereferences this pointer whenever the
        // provider asks for the zone.
        zone = &AstronomyTimeZoneInfo::Utc();
        managerHolder = std::make_unique<NoctiloTimeManager>();
        provider.Init(
            &manager(), [this]() -> const AstronomyTimeZoneInfo& { return *zone; }, true);
        provider.TimeChanged().Subscribe([this](double jd) { timeChanged.push_back(jd); });
        provider.DayChanged().Subscribe([this](double jd) { dayChanged.push_back(jd); });
    }
    // Advances the fixed clock by dt seconds, then lets the provider and the manager exchange
    // dates. With dt 0 they synchronize without any time passing.
    void Sync(double dt = 1.0 / 60) {
        Frame(dt);
        provider.Synchronize();
    }

    // Made once the clock is fixed.
    std::unique_ptr<NoctiloTimeManager> managerHolder;
    NoctiloTimeManager& manager() { return *managerHolder; }
    // Declared after managerHolder and so destroyed before it: the raw pointer handed over in Init
    // does not outlive the manager.
    TimeProvider provider;
    const AstronomyTimeZoneInfo* zone = nullptr;
    std::vector<double> timeChanged, dayChanged;
};

} // namespace

TEST_F(TimeProviderTest, DatesAreClampedToTheSupportedRange) {
    provider.Jd(4000000);
    EXPECT_EQ(provider.Jd(), 3182029.5);
    // Setting a date ends now mode even when the date had to be clamped.
    EXPECT_FALSE(provider.Now());
    provider.Jd(0);
    EXPECT_EQ(provider.Jd(), 1356538.5);
}

TEST_F(TimeProviderTest, ADateSetInNowModeShowsAtOnceAndReachesTheClockAtTheNextSynchronize) {
    ASSERT_TRUE(provider.Now());
    provider.Jd(2451545.0);
    EXPECT_EQ(provider.Jd(), 2451545.0);
    // The drawing layers read the manager, which has not taken it yet.
    EXPECT_NEAR(provider.TimeData().Jd(), kNowJd, 1e-6);
    EXPECT_TRUE(manager().NowMode());
    Sync();
    EXPECT_FALSE(manager().NowMode());
    EXPECT_EQ(manager().JdSpeed(), 0);
    EXPECT_EQ(manager().Jd(), 2451545.0);
    // Another frame passes without a new date. At speed 0 the manager has to stay on the date
    // instead of running on from it.
    Sync();
    EXPECT_EQ(manager().Jd(), 2451545.0);
}

TEST_F(TimeProviderTest, OnlyTheLastPendingDateIsAppliedOncePerSynchronize) {
    provider.Jd(2451545.0);
    provider.Jd(2451546.0);
    provider.Jd(2451547.25);
    // The event comes from the setter itself, so all three dates are reported before Synchronize
    // runs, although the manager will receive just the last.
    EXPECT_EQ(timeChanged, (std::vector<double>{2451545.0, 2451546.0, 2451547.25}));
    Sync();
    EXPECT_EQ(manager().Jd(), 2451547.25);
}

TEST_F(TimeProviderTest, NowModeOutsideTheLimitsIsRefusedSilently) {
    provider.Jd(2451545.0);
    Sync();
    timeChanged.clear();
    provider.MaxJd(kNowJd - 1);
    // Drops whatever the new limit reported, so that the vector shows what Now(true) raises. Real
    // time lies one day past that limit.
    timeChanged.clear();
    provider.Now(true);
    EXPECT_FALSE(provider.Now());
    EXPECT_TRUE(timeChanged.empty());
}

TEST_F(TimeProviderTest, NowModeRaisesTimeChangedEveryFrameAndAStoppedClockNever) {
    for (int i = 0; i < 3; ++i) Sync();
    EXPECT_EQ(timeChanged.size(), 3u);
    provider.Now(false);
    Sync();
    timeChanged.clear();
    for (int i = 0; i < 3; ++i) Sync();
    EXPECT_TRUE(timeChanged.empty());
    EXPECT_EQ(manager().JdSpeed(), 0);
}

TEST_F(TimeProviderTest, LimitBelowTheDateClampsAndReportsTwice) {
    provider.Jd(2451545.5);
    Sync();
    timeChanged.clear();
    provider.MaxJd(2451545.0);
    // The date lay half a day above the new maximum. It is pulled down to 2451545.0, and each of
    // the two reports carries that clamped value.
    EXPECT_EQ(timeChanged, (std::vector<double>{2451545.0, 2451545.0}));
    EXPECT_EQ(provider.Jd(), 2451545.0);
    provider.ResetMinMaxJd();
    EXPECT_EQ(provider.MaxJd(), 3182029.5);
    // Widening the limits again does not bring back the date that was clamped.
    EXPECT_EQ(provider.Jd(), 2451545.0);
    EXPECT_TRUE(provider.InRange(3182029.5));
    EXPECT_FALSE(provider.InRange(3182029.6));
}

TEST_F(TimeProviderTest, StopLeavesNowModeAndAlwaysReports) {
    provider.Jd(2451545.0);
    timeChanged.clear();
    provider.Stop();
    EXPECT_EQ(timeChanged, (std::vector<double>{2451545.0}));
}

TEST_F(TimeProviderTest, DayChangedAtLocalMidnightAndOnAZoneChange) {
    // 23:59:59.5 UTC on 2000-01-01, then across midnight.
    provider.Jd(2451545.5 - 0.5 / 86400);
    Sync();
    dayChanged.clear();
    provider.Jd(2451545.5 - 0.2 / 86400);
    Sync();
    EXPECT_TRUE(dayChanged.empty());
    // Julian dates change at noon, so midnight is at .5. This step of 0.4 s crosses it, and the
    // event carries the start of the new day, 2451545.5, not the moment reached.
    provider.Jd(2451545.5 + 0.2 / 86400);
    Sync();
    EXPECT_EQ(dayChanged, (std::vector<double>{2451545.5}));
    Sync();
    EXPECT_EQ(dayChanged.size(), 1u);

    // Tokyo's midnight of that moment lies 9 hours earlier.
    zone = &AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    // No time passes here, so the zone alone causes the event. The moment is about 09:00 in Tokyo,
    // whose day began at 2451545.5 - 0.375 = 2451545.125.
    Sync(0.0);
    ASSERT_EQ(dayChanged.size(), 2u);
    EXPECT_NEAR(dayChanged[1], 2451545.5 - 9.0 / 24, 1e-8);
    EXPECT_NEAR(provider.StartOfDay(), 2451545.5 - 9.0 / 24, 1e-8);
}

// A new date, a return to now and a running clock move the whole sky: a resting
// window draws at the full rate. Real time in now mode and a stopped clock do not ask.
TEST_F(TimeProviderTest, AChangedOrRunningClockAsksTheFullRate) {
    struct Case {
        std::string name;
        std::function<void(TimeProvider&, NoctiloTimeManager&, const std::function<void()>& sync)> change;
        bool fullRate;
    };
    const std::vector<Case> cases = {
        {"now mode", [](TimeProvider&, NoctiloTimeManager&, auto&) {}, false},
        {"a date picked", [](TimeProvider& p, NoctiloTimeManager&, auto&) { p.Jd(2451545.0); }, true},
        {"a stopped clock",
         [](TimeProvider& p, NoctiloTimeManager&, auto& sync) {
             // The picked date is synchronized within the change itself, so its demand is taken
             // away before the measured frame and the clock counts as stopped.
             p.Jd(2451545.0);
             sync();
         },
         false},
        {"back to now",
         [](TimeProvider& p, NoctiloTimeManager&, auto& sync) {
             p.Jd(2451545.0);
             sync();
             p.Now(true);
         },
         true},
        {"a time-lapse", [](TimeProvider&, NoctiloTimeManager& m, auto&) { m.JdSpeed(1.0 / 1440); }, true},
    };
    for (const Case& c : cases) {
        NoctiloTimeManager clock;
        TimeProvider time;
        time.Init(
            &clock, [this]() -> const AstronomyTimeZoneInfo& { return *zone; }, true);
        const std::function<void()> sync = [&time] {
            Frame();
            time.Synchronize();
        };
        sync();
        c.change(time, clock, sync);
        // Discards the demand from the set-up, so that the check below sees what the next sync
        // asks for.
        Engine::FrameDemand::Take();
        sync();
        EXPECT_EQ(Engine::FrameDemand::Take().fullRate, c.fullRate) << c.name;
    }
}
