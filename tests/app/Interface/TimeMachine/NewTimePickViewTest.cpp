/*
 * Opens the time panel through the real panel manager and checks what confirming its drums does to
 * the sky clock. The fixture registers a movable clock and a panel template built in code, with a
 * drum picker inside a time view. Each test opens the panel, sets or scrolls the drums, lets them
 * come to rest and then confirms, because a confirmation is refused while they turn. The results
 * are read from the clock's moment and now flag.
 */
#include "app/Interface/TimeMachine/NewTimePickView.h"

#include <gtest/gtest.h>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "sky/ITimeProvider.h"
#include "tests/app/Interface/Navigation/NavigationFixture.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::Menu::NewTimePickView;

// Seconds are zero, so a result can be compared exactly with a moment taken from the drums, which
// carry nothing finer than minutes.
double Utc(int y, int mo, int d, int h, int mi) {
    return AstroDate(y, mo, d, h, mi, 0, AstronomyTimeZoneInfo::Utc()).jd;
}

// A UTC sky clock over the year 2000 whose limits the test may move.
class YearClock : public Morvane::Sky::ITimeProvider {
public:
    double jd = Utc(2000, 6, 1, 12, 0), minJd = Utc(2000, 1, 1, 0, 0), maxJd = Utc(2001, 1, 1, 0, 0);
    bool now = true;
    double Jd() const override { return jd; }
    // Leaves the now flag alone, so a false flag after a confirmation can only come from a call to
    // Now(false).
    void Jd(double v) override { jd = v; }
    double NowJd() const override { return jd; }
    bool Now() const override { return now; }
    void Now(bool v) override { now = v; }
    double StartOfDay() const override { return 0; }
    const AstronomyTimeZoneInfo& TimeZone() const override { return AstronomyTimeZoneInfo::Utc(); }
    double MinJd() const override { return minJd; }
    void MinJd(double v) override { minJd = v; }
    double MaxJd() const override { return maxJd; }
    void MaxJd(double v) override { maxJd = v; }
    void ResetMinMaxJd() override {}
    // Both ends count as inside, so a moment held to a limit is still in range.
    bool InRange(double v) const override { return minJd <= v && v <= maxJd; }
    const Morvane::Sky::ITimeData& TimeData() const override { throw std::logic_error("unused"); }
    void Stop() override {}
    Morvane::Sky::TimeChangedEventHandler& TimeChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler& DayChanged() override { return changed; }
    Morvane::Sky::TimeChangedEventHandler changed;
};

// Adds nothing of its own; its type is what ties the opened state to this panel class.
struct TimePickState : Morvane::BasePanelState<NewTimePickView> {};

class NewTimePickViewTest : public TestSupport::NavigationTest {
protected:
    NewTimePickViewTest() {
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ITimeProvider>(&clock);
        // The builder is registered under the same name that Load asks for below, so it has to
        // come first.
        Engine::Template::RegisterBuilder("Tests/TimeMachine/NewTimePickView", [](Engine::SceneObject& r) {
            auto* panel = r.AddComponent<NewTimePickView>();
            panel->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
            panel->forcedScale = 2;
            auto* viewNode = Engine::SceneObject::Create("TimePickView", &r);
            auto* pickerNode = Engine::SceneObject::Create("Picker", viewNode);
            auto* picker = pickerNode->AddComponent<Morvane::Interface::Alerts::DrumTimePicker>();
            picker->forcedScale = 2;
            picker->DesignSize = {300, 120};
            // Pointers to the picker's fields, so that one loop can make and assign the six drums.
            Morvane::Interface::Alerts::TextDrum** slots[] = {&picker->Year, &picker->Month,  &picker->Day,
                                                              &picker->Hour, &picker->Minute, &picker->Am};
            for (auto** slot : slots) {
                auto* d = Engine::SceneObject::Create("drum", pickerNode)
                              ->AddComponent<Morvane::Interface::Alerts::TextDrum>();
                d->forcedScale = 2;
                d->DesignSize = {40, 120};
                // Five rows of 24 fit the drum's height of 120.
                d->itemHeight = 24;
                d->fontSize = 16;
                *slot = d;
            }
            auto* view = viewNode->AddComponent<Morvane::Interface::TimePickView>();
            view->timePicker = picker;
        });
        manager->SetPanelTemplate<NewTimePickView>(Engine::Template::Load("Tests/TimeMachine/NewTimePickView"));
    }
    NewTimePickView* OpenPanel() {
        OpenAndSettle(std::make_shared<TimePickState>());
        // Gives null when no panel is on top or when it is of another type, hence the null checks
        // in the tests.
        return dynamic_cast<NewTimePickView*>(manager->TopPanel());
    }
    void SettleDrums(NewTimePickView* panel) {
        // Limited to 200 frames, so drums that never come to rest end in a failed check instead of
        // a hang.
        for (int i = 0; i < 200 && panel->timepickView->timePicker->IsAnimating(); ++i) Frame(kFrame);
    }
    YearClock clock;
};

} // namespace

TEST_F(NewTimePickViewTest, TheDrumsShowTheClockAndAMomentPastTheLimitSetsTheClockToItAndLeavesNowMode) {
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->timepickView, nullptr);
    auto* drums = panel->timepickView->timePicker;
    EXPECT_EQ(drums->Time(), std::make_tuple(2000, 6, 1, 12, 0)) << "the drums open on the clock's moment";
    int selected = 0;
    panel->OnTimeSelected.Subscribe([&] { ++selected; });

    // The limits are the clock's when the panel was made.
    const double maxAtCreation = clock.maxJd;
    // The limit moves to 2010 only after the panel is open. 7 March 2005 lies inside the new limit
    // but past the old one, so the clock landing on 1 January 2001 shows that the panel held on to
    // the limit it started with.
    clock.maxJd = Utc(2010, 1, 1, 0, 0);
    drums->Time({2005, 3, 7, 15, 40});
    SettleDrums(panel);
    // A callable that may be empty, so it is checked before it is called as the view's
    // confirmation.
    ASSERT_TRUE(panel->timepickView->SettingTime);
    EXPECT_TRUE(panel->timepickView->SettingTime());
    EXPECT_DOUBLE_EQ(clock.jd, maxAtCreation);
    EXPECT_FALSE(clock.now);
    EXPECT_EQ(selected, 1);
    // The panel is still leaving when the call returns; it is gone only after these frames.
    Settle();
    EXPECT_EQ(manager->TopPanel(), nullptr) << "the panel closed";
}

TEST_F(NewTimePickViewTest, AMomentInsideTheLimitsIsTakenToTheMinuteAndTurningDrumsAreNotConfirmed) {
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* drums = panel->timepickView->timePicker;
    // One row is enough to set the year drum turning, and no frame runs before Confirm, so the
    // drums are surely still in motion.
    drums->Year->ScrollToIndex(drums->Year->CurrentIndex() - 1);
    ASSERT_TRUE(drums->IsAnimating());
    EXPECT_FALSE(panel->Confirm()) << "a moment the drums are still turning to is not taken";
    EXPECT_TRUE(clock.now);
    SettleDrums(panel);
    // Sets all the fields anew, so the year scrolled above no longer matters.
    drums->Time({2000, 3, 7, 15, 40});
    SettleDrums(panel);
    EXPECT_TRUE(panel->Confirm());
    EXPECT_DOUBLE_EQ(clock.jd, Utc(2000, 3, 7, 15, 40));
}
