/*
 * Checks how a panel state answers for its date: in now mode it follows the clock's current date,
 * otherwise it keeps the date it was constructed with, and SetTime can switch it to now mode. The
 * state finds the clock through the service registry, so the fixture registers a fake one before a
 * state is made.
 */
#include <gtest/gtest.h>

#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/Initializer/ServiceInitializer.h"

namespace {

using Morvane::Noctilo::Navigation::ViewPanelState;

// A sky clock whose mode, set date and current date the test moves by hand.
class FakeClock : public Morvane::Sky::ITimeProvider {
public:
    // The two dates differ, so a test can tell which one was read.
    double jd = 2460000.5, nowJd = 2460310.25;
    bool now = true;
    double Jd() const override { return jd; }
    void Jd(double v) override { jd = v; }
    double NowJd() const override { return nowJd; }
    bool Now() const override { return now; }
    void Now(bool v) override { now = v; }
    double StartOfDay() const override { return 0; }
    // A state that asked for the time zone would fail its test with this exception.
    const Morvane::Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { throw std::logic_error("unused"); }
    double MinJd() const override { return 0; }
    void MinJd(double) override {}
    double MaxJd() const override { return 1e7; }
    void MaxJd(double) override {}
    void ResetMinMaxJd() override {}
    bool InRange(double) const override { return true; }
    const Morvane::Sky::ITimeData& TimeData() const override { throw std::logic_error("unused"); }
    void Stop() override {}
    Morvane::Sky::TimeChangedEventHandler& TimeChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler& DayChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler changed;
};

// Used as a type alone; no panel is created.
struct CalendarPanel {};
using CalendarState = ViewPanelState<CalendarPanel>;

class ViewPanelStateTest : public ::testing::Test {
protected:
    ViewPanelStateTest() {
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ITimeProvider>(&clock);
    }
    // This body runs before the clock member is destroyed, so the registry does not keep a pointer
    // to a dead clock.
    ~ViewPanelStateTest() override { Morvane::ServiceInitializer::ClearAll(); }
    FakeClock clock;
};

TEST_F(ViewPanelStateTest, ANowModeStateReadsTheClocksCurrentDateWheneverAsked) {
    CalendarState state;
    EXPECT_TRUE(state.IsNow());
    EXPECT_EQ(state.PanelType(), std::type_index(typeid(CalendarPanel)));
    EXPECT_DOUBLE_EQ(state.CurrentJd(), 2460310.25);
    clock.nowJd += 1.0 / 24; // an hour later
    EXPECT_DOUBLE_EQ(state.CurrentJd(), 2460310.25 + 1.0 / 24);
}

TEST_F(ViewPanelStateTest, AFixedDateStateKeepsTheDateItWasGiven) {
    // Set before the states are made, because a default one takes over the clock's mode and date
    // as it is constructed.
    clock.now = false;
    CalendarState recorded;
    CalendarState given(false, 2451545.0);
    clock.jd = 1;
    clock.nowJd += 1;
    EXPECT_FALSE(recorded.IsNow());
    EXPECT_DOUBLE_EQ(recorded.CurrentJd(), 2460000.5) << "the clock's date when the screen was asked for";
    EXPECT_DOUBLE_EQ(given.CurrentJd(), 2451545.0);
    // With the flag true, the date passed is set aside and the clock's current one is used.
    given.SetTime(2451546.0, true);
    EXPECT_DOUBLE_EQ(given.CurrentJd(), clock.nowJd);
}

} // namespace
