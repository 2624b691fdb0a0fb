/*
 * Checks a time picking view: how it places its drums in each mode, how it passes on a confirmed
 * time and how tall it makes its warning. The tests get their view from one builder, which wires a
 * picker, its drums, a button and perhaps a warning before switching the view on. The builder runs
 * one frame, so a test starts from a view that has been laid out. Confirming goes from the
 * button's event to the view, from there to a subscriber with the picked time, and back through a
 * completion that calls SettingTime.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::TimePickView;
using Morvane::Interface::Alerts::DrumTimePicker;
using Morvane::Interface::Alerts::TextDrum;

// A 400-point view; date drums 60, 80 and 40 wide at 0, 60 and 140; time drums 40 wide.
class TimePickViewTest : public TestSupport::InterfaceTest {
protected:
    TimePickViewTest() { Engine::Screen::SetSize(400, 300); }
    TimePickView* MakeView(bool withWarning = false) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("View", root->sceneObject());
        // Kept inactive until the picker, button and warning are assigned, so that what the view
        // does on activation finds its fields set.
        node->SetActive(false);
        auto* pickerNode = Engine::SceneObject::Create("Picker", node);
        auto* picker = pickerNode->AddComponent<DrumTimePicker>();
        picker->forcedScale = 1;
        picker->Anchor = {Control::MIN_SIDE, Control::CENTER};
        // Addresses of the picker's own fields, in the same order as the widths and positions
        // below; the three lists must stay in step.
        TextDrum** slots[] = {&picker->Year, &picker->Month, &picker->Day, &picker->Hour, &picker->Minute, &picker->Am};
        const float widths[] = {60, 80, 40, 40, 40, 40};
        const float xs[] = {0, 60, 140, 0, 0, 0};
        for (int i = 0; i < 6; ++i) {
            auto* d = Make<TextDrum>("Drum", pickerNode, {widths[i], 120});
            d->Anchor = {Control::MIN_SIDE, Control::CENTER};
            d->BorderMin.x = xs[i];
            d->itemHeight = 30;
            *slots[i] = d;
        }
        auto* view = node->AddComponent<TimePickView>();
        view->forcedScale = 1;
        view->DesignSize = {400, 200};
        view->timePicker = picker;
        view->confirmButton = Make<Morvane::Interface::Button>("Confirm", node);
        if (withWarning) {
            auto* w = Make<Morvane::Interface::SpriteText>("Warning", node);
            w->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
            w->BaseCharacterSize(16);
            w->BorderMin.x = w->BorderMax.x = 20; // 360 points across: 45 characters a line
            w->Text(std::string(54, 'x'));        // 1.2 lines
            view->_warningText = w;
        }
        // Activation comes last, and the frame after it lays the view out before a test reads
        // positions.
        node->SetActive(true);
        Frame();
        return view;
    }
};

TEST_F(TimePickViewTest, DateModeHidesTheClockAndCentresTheDateDrums) {
    auto* view = MakeView();
    auto* p = view->timePicker;
    view->Mode(TimePickView::Date);
    EXPECT_FALSE(p->Hour->sceneObject()->activeSelf());
    EXPECT_FALSE(p->Minute->sceneObject()->activeSelf());
    EXPECT_FALSE(p->AmPm);
    EXPECT_TRUE(p->Day->sceneObject()->activeSelf());
    // The day drum ends the group: it starts at 140 and is 40 wide, so the group spans 180 and
    // (400 - 180) / 2 = 110 is left on each side.
    EXPECT_FLOAT_EQ(p->BorderMin.x, (400 - 40 - 140) / 2.0f);

    view->Mode(TimePickView::Time);
    EXPECT_FALSE(p->Year->sceneObject()->activeSelf());
    EXPECT_TRUE(p->Hour->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(p->Hour->BorderMin.x, 0) << "the hour drum starts the group";
    // The hour drum's width of 40 plus a gap of 4.
    EXPECT_FLOAT_EQ(p->Minute->BorderMin.x, 44);
    // The group ends with the am drum on a twelve-hour clock and with the minute drum otherwise.
    // Both are 40 wide, so one formula serves; with the minute drum last it gives (400 - 40 - 44)
    // / 2 = 158.
    const Control* last = p->AmPm ? static_cast<Control*>(p->Am) : static_cast<Control*>(p->Minute);
    EXPECT_FLOAT_EQ(p->BorderMin.x, (400 - 40 - last->BorderMin.x) / 2);

    view->Mode(TimePickView::DateAndTime);
    // With both groups shown the clock follows the day drum's right edge at 180 after a gap of 20.
    EXPECT_FLOAT_EQ(p->Hour->BorderMin.x, 140 + 40 + 20);
}

TEST_F(TimePickViewTest, ConfirmHandsThePickedTimeOverWithACompletion) {
    auto* view = MakeView();
    int set = 0;
    view->SettingTime = [&] { return ++set > 0; };
    view->ConfirmButton_OnButtonClick();
    EXPECT_EQ(set, 1) << "without a subscriber the completion runs at once";
    view->timePicker->Time({1969, 7, 20, 20, 17});
    DrumTimePicker::PickedTime got{};
    TimePickView::Completion later;
    // The completion is kept rather than run, which leaves the moment of calling SettingTime to
    // the test.
    view->TimeSelected.Subscribe([&](DrumTimePicker::PickedTime t, TimePickView::Completion done) {
        got = t;
        later = std::move(done);
    });
    // Raising the button's own event, not calling the handler, also proves that the view is
    // subscribed to it.
    view->confirmButton->OnButtonClick.Raise(view->confirmButton);
    EXPECT_EQ(got, (DrumTimePicker::PickedTime{1969, 7, 20, 20, 17}));
    EXPECT_EQ(set, 1);
    later();
    EXPECT_EQ(set, 2);
}

// The 1.2 lines are rounded up to 2 before the factor is applied; unrounded they would give 1.2 x
// 1.5 x 20 = 36.
TEST_F(TimePickViewTest, AWarningOfOnePointTwoLinesGetsTwoLinesAndAHalf) {
    auto* view = MakeView(true);
    Frame();
    // 20-point lines: 2 lines x 1.5 x 20.
    EXPECT_FLOAT_EQ(view->_warningText->DesignSize.y, 60);
}

} // namespace
