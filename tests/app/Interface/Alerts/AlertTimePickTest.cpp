/*
 * Checks when the time alert lets the user confirm a moment and when its reset button is
 * available. The first fixture has no drums, so a picked moment goes straight into the alert and
 * the OK button is read after CheckTimeLimits. The second wires up six drums, a view and a reset
 * button, fixes the global clock, and waits for the drums to stop before looking. The clock must
 * be fixed before a moment is shown, because the reset button depends on comparing the two.
 */
#include "../../../common/Interface/InterfaceFixture.h"
#include "../../../common/LogCapture.h"
#include "../UtcDate.h"

#include "app/Interface/Alerts/AlertTimePick.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "platform/Time/Clock.h"

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::Alerts::AlertTimePick;

// A short name for the shared helper, held as a pointer to the function.
constexpr auto Utc = &TestSupport::UtcDate;

// An alert without drums: the picked moment is the one it was given.
class AlertTimePickTest : public TestSupport::InterfaceTest {
protected:
    AlertTimePickTest() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Alert", root->sceneObject());
        alert = node->AddComponent<AlertTimePick>();
        alert->forcedScale = 1;
        Frame();
    }
    // The order matters: the moment is set first, then the limits are checked against it, and only
    // then does the button show the verdict.
    bool OkFor(const AstroDate& picked) {
        alert->JDTimePick(Morvane::Sky::SkyParams(picked.jd, nullptr, AstronomyTimeZoneInfo::Utc()));
        alert->CheckTimeLimits();
        return alert->IsButtonOkActive();
    }
    AlertTimePick* alert = nullptr;
};

// A moment equal to either limit is refused. One minute inside, such as 00:01 on 1 January 2000 or
// 23:59 on 31 December 2000, is accepted.
TEST_F(AlertTimePickTest, LimitsAreStrictAtBothEnds) {
    alert->SetTimeLimits(Utc(2000, 1, 1, 0, 0), Utc(2001, 1, 1, 0, 0));
    struct Case {
        AstroDate picked;
        bool ok;
    };
    for (const Case& c : {Case{Utc(2000, 1, 1, 0, 0), false}, Case{Utc(2000, 1, 1, 0, 1), true},
                          Case{Utc(2000, 12, 31, 23, 59), true}, Case{Utc(2001, 1, 1, 0, 0), false},
                          Case{Utc(1999, 12, 31, 23, 59), false}, Case{Utc(2024, 3, 7, 12, 0), false}}) {
        EXPECT_EQ(OkFor(c.picked), c.ok) << c.picked.year << "-" << c.picked.month << "-" << c.picked.day << " "
                                         << c.picked.hour << ":" << c.picked.minute;
    }
}

// Limits come as a pair: both present sets them, both absent clears them, and one alone is logged
// and ignored.
TEST_F(AlertTimePickTest, OneSidedLimitsAreRefusedAndTheOldOnesKept) {
    alert->SetTimeLimits(Utc(2000, 1, 1, 0, 0), Utc(2001, 1, 1, 0, 0));
    // Starts after the valid call, so the single message expected can only come from the one-sided
    // one.
    TestSupport::LogCapture log;
    alert->SetTimeLimits(Utc(1990, 1, 1, 0, 0), std::nullopt);
    const auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind from position 0 tests that the message begins with this text.
    EXPECT_EQ(messages[0].rfind("limit is null! ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(", null"), std::string::npos) << messages[0];
    // 1995 tells the cases apart: it lies after the rejected limit of 1990 but before the kept one
    // of 2000.
    EXPECT_FALSE(OkFor(Utc(1995, 1, 1, 0, 0))) << "the earlier limits still hold";
    alert->SetTimeLimits(std::nullopt, std::nullopt);
    EXPECT_TRUE(OkFor(Utc(1995, 1, 1, 0, 0))) << "without limits any settled moment is fine";
    EXPECT_EQ(alert->Text(), "");
}

} // namespace

namespace {

// The alert with its drums and reset button, with real now fixed at 7 March 2024, 10:30:20 UTC.
class AlertTimePickDrumsTest : public TestSupport::InterfaceTest {
protected:
    AlertTimePickDrumsTest() {
        // 2440587.5 is the Julian date of the Unix epoch, so the difference in days times 86400000
        // gives milliseconds. The extra 20000 puts the clock 20 seconds into the minute, where
        // rounding in the conversion cannot slip it back to 10:29.
        Engine::Clock::SetUtcNowMs(static_cast<int64_t>((Utc(2024, 3, 7, 10, 30).jd - 2440587.5) * 86400000.0) + 20000);
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Alert", root->sceneObject());
        // Kept inactive while the parts are put together and switched on at the end, so activation
        // finds the view, drums and reset button in place.
        node->SetActive(false);
        auto* viewNode = Engine::SceneObject::Create("TimePickView", node);
        auto* pickerNode = Engine::SceneObject::Create("Picker", viewNode);
        auto* picker = pickerNode->AddComponent<Morvane::Interface::Alerts::DrumTimePicker>();
        picker->forcedScale = 1;
        picker->DesignSize = {300, 120};
        Morvane::Interface::Alerts::TextDrum** slots[] = {&picker->Year, &picker->Month,  &picker->Day,
                                                          &picker->Hour, &picker->Minute, &picker->Am};
        // Each drum is stored through the address of the picker's field for it.
        for (auto** slot : slots) {
            auto* d = Make<Morvane::Interface::Alerts::TextDrum>("drum", pickerNode, {40, 120});
            d->itemHeight = 24;
            d->fontSize = 16;
            *slot = d;
        }
        view = viewNode->AddComponent<Morvane::Interface::TimePickView>();
        view->timePicker = picker;
        reset = Make<Morvane::Interface::ButtonDisabled>("Reset", node, {40, 40});
        Make("disabled", reset->sceneObject(), {40, 40});
        alert = node->AddComponent<AlertTimePick>();
        alert->forcedScale = 1;
        alert->timePickView = view;
        alert->timeResetButton = reset;
        node->SetActive(true);
        Frame();
    }
    // The clock is global, so real time has to be restored for other tests.
    ~AlertTimePickDrumsTest() override { Engine::Clock::Reset(); }
    // Runs frames until the drums stand still, 200 at most, then one more so the reset button can
    // follow the final values.
    void Show(const AstroDate& at, Morvane::Interface::TimePickView::DrumMode mode) {
        alert->JDTimePick(Morvane::Sky::SkyParams(at.jd, nullptr, AstronomyTimeZoneInfo::Utc()));
        alert->Mode(mode);
        for (int i = 0; i < 200 && view->timePicker->IsAnimating(); ++i) Frame();
        Frame();
    }
    Morvane::Interface::TimePickView* view = nullptr;
    Morvane::Interface::ButtonDisabled* reset = nullptr;
    AlertTimePick* alert = nullptr;
};

} // namespace

// In this mode only the day counts: 23:59 today leaves reset off although the clock says 10:30.
TEST_F(AlertTimePickDrumsTest, InDateModeResetIsOffOnTodayAndBringsTodayBackKeepingTheTime) {
    Show(Utc(2024, 3, 7, 23, 59), Morvane::Interface::TimePickView::DrumMode::Date);
    EXPECT_FALSE(reset->Enabled()) << "today, whatever the hidden hour drum shows";
    Show(Utc(2024, 1, 2, 8, 15), Morvane::Interface::TimePickView::DrumMode::Date);
    EXPECT_TRUE(reset->Enabled());
    alert->ResetTime();
    // Today's date is taken over while 8:15 from the earlier moment stays. The picker reports this
    // before its drums have finished turning, as no frame has run yet.
    EXPECT_EQ(view->timePicker->Time(), std::make_tuple(2024, 3, 7, 8, 15));
    for (int i = 0; i < 200 && view->timePicker->IsAnimating(); ++i) Frame();
    Frame();
    EXPECT_FALSE(reset->Enabled());
}

// Here the minute counts too. The drums stay at 10:30 while the clock moves on to 10:31:01, and
// that alone must switch reset on.
TEST_F(AlertTimePickDrumsTest, InDateAndTimeModeResetIsOffOnlyDuringTheCurrentMinute) {
    Show(Utc(2024, 3, 7, 10, 30), Morvane::Interface::TimePickView::DrumMode::DateAndTime);
    EXPECT_FALSE(reset->Enabled()) << "the drums show the current minute";
    // The real clock passes into the next minute.
    Engine::Clock::SetUtcNowMs(static_cast<int64_t>((Utc(2024, 3, 7, 10, 31).jd - 2440587.5) * 86400000.0) + 1000);
    // The button is brought up to date by a frame, not by setting the clock.
    Frame();
    EXPECT_TRUE(reset->Enabled());
    alert->ResetTime();
    // Unlike in date mode, the hour and minute are replaced as well, with the clock's new minute.
    EXPECT_EQ(view->timePicker->Time(), std::make_tuple(2024, 3, 7, 10, 31));
}
