// The app's time drums: their own camera covers the picker's clipped
// rectangle from the distance that fits the day drum, the picker is as wide
// as the drums in view, and the colon sits where the app's template wants it.
#include "tests/common/Interface/InterfaceFixture.h"

#include <cmath>

#include "app/Interface/Alerts/NXDrumTimePicker.h"
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/Transform.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::TimePickView;
using Morvane::Interface::Alerts::TextDrum;
using Morvane::Noctilo::Alerts::NXDrumTimePicker;
using Morvane::Noctilo::Alerts::NXTimePickView;

// A fixed 12- or 24-hour setting. It outlives every fixture: the view leaves it when the scene goes.
class HourFormat : public Morvane::Formatters::IHourFormatObserver {
public:
    // Tests change this in place and no handler is told, so a new value counts only once IsAmPm is
    // asked again.
    bool amPm = false;
    // The handler is dropped and each caller gets the same id, which RemoveHourFormatChanged
    // ignores.
    int AddHourFormatChanged(Morvane::Formatters::HourFormatChangedHandler) override { return 1; }
    void RemoveHourFormatChanged(int) override {}
    bool IsAmPm() const override { return amPm; }
};

HourFormat& Hours() {
    static HourFormat hours;
    return hours;
}

// A 300 x 150 picker left of the middle of a 400 x 300 screen; day, hour, minute and AM/PM drums.
class NXDrumTimePickerTest : public TestSupport::InterfaceTest {
protected:
    // The hour setting is registered before any view exists, and the tree stays inactive until its
    // drums, colon, line and camera are wired, so nothing in it runs on null fields.
    NXDrumTimePickerTest() {
        Engine::Screen::SetSize(400, 300);
        // The static setting is shared by the tests, and the width test leaves it at 12 hours, so
        // each fixture puts it back.
        Hours().amPm = false;
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Formatters::IHourFormatObserver>(&Hours());
        auto* node = Engine::SceneObject::Create("View", Root()->sceneObject());
        node->SetActive(false);
        auto* pickerNode = Engine::SceneObject::Create("Picker", node);
        picker = pickerNode->AddComponent<NXDrumTimePicker>();
        picker->forcedScale = 1;
        picker->Anchor = {Control::MIN_SIDE, Control::CENTER};
        picker->DesignSize = {300, 150};
        picker->BorderMin.x = 20;
        // This gap is the 7 that ends each expected width below.
        picker->rightOffset = 7;
        // The slots, widths and xs run in one order, so a drum added to one list needs its entry
        // in the other two and a higher loop bound.
        TextDrum** slots[] = {&picker->Year, &picker->Month, &picker->Day, &picker->Hour, &picker->Minute, &picker->Am};
        const float widths[] = {56, 84, 30, 30, 30, 36}, xs[] = {0, 58, 144, 194, 228, 262};
        for (int i = 0; i < 6; ++i) {
            auto* d = Make<TextDrum>("Drum", pickerNode, {widths[i], 150});
            d->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
            d->BorderMin.x = xs[i];
            d->itemHeight = 28;
            // The radius is the 70 in the expected camera distance, and the drum height of 150
            // gives the 75 beside it.
            d->drumRadius = 70;
            *slots[i] = d;
        }
        picker->Colon = Make<Morvane::Interface::SpriteText>("Colon", pickerNode);
        picker->Line = Make<Morvane::Interface::Sprite9>("Line", pickerNode);
        // Starts away from zero so that the width test can see it being reset.
        picker->Line->BorderMax.x = 12;
        auto* cameraNode = Engine::SceneObject::Create("DrumCamera", node);
        camera = cameraNode->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(30);
        picker->drumCamera = camera;
        view = node->AddComponent<NXTimePickView>();
        view->forcedScale = 1;
        view->DesignSize = {400, 150};
        view->timePicker = picker;
        node->SetActive(true);
        Frame();
    }
    NXDrumTimePicker* picker = nullptr;
    NXTimePickView* view = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(NXDrumTimePickerTest, TheDrumCameraCoversThePickerFromTheDistanceThatFitsTheDayDrum) {
    const Engine::Rect r = Morvane::Interface::ClippingPanel::ScreenClipping(picker->position, picker->size);
    // An empty rectangle would let the comparisons below pass without a picker in view.
    ASSERT_GT(r.width, 0);
    const Engine::Rect seen = camera->pixelRect();
    EXPECT_FLOAT_EQ(seen.x, r.x);
    EXPECT_FLOAT_EQ(seen.y, r.y);
    EXPECT_FLOAT_EQ(seen.width, r.width);
    EXPECT_FLOAT_EQ(seen.height, r.height);
    const Engine::Vector3 at = camera->transform()->position();
    // Only x is rounded down. A rectangle from 20 that is 265 wide has its middle at 152.5, which
    // is -47.5 from the screen's middle, so the camera stands at -48.
    EXPECT_FLOAT_EQ(at.x, std::floor(r.x + r.width / 2 - 200));
    EXPECT_NE(at.x, 0) << "the picker is off the middle, so the camera must be too";
    EXPECT_FLOAT_EQ(at.y, r.y + r.height / 2 - 150);
    // 70 points of radius plus half of 150 points over tan 15 degrees.
    EXPECT_NEAR(at.z, -(70 + 75 / std::tan(15 * 3.14159265358979 / 180)), 1e-3);
}

TEST_F(NXDrumTimePickerTest, ThePickerIsAsWideAsTheDrumsInViewAndTheColonSitsAtTheTemplatesPlace) {
    // The width runs to the right edge of the last drum in view: 265 with the minute drum, 301
    // with AM/PM added, 181 when the day drum is last. The colon's place follows the hour setting
    // even while the colon is hidden.
    const struct {
        bool amPm;
        TimePickView::DrumMode mode;
        float width, colon;
        bool colonShown;
    } cases[] = {
        {false, TimePickView::DateAndTime, 228 + 30 + 7, 226, true},
        {true, TimePickView::DateAndTime, 228 + 30 + 36 + 7, 215, true},
        {false, TimePickView::Date, 144 + 30 + 7, 226, false},
        {true, TimePickView::Date, 144 + 30 + 7, 215, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amPm ? "12-hour " : "24-hour ") + std::to_string(c.mode));
        // The setting has to change before Mode is called and the frame runs, because nothing
        // announces it to the view.
        Hours().amPm = c.amPm;
        view->Mode(c.mode);
        Frame();
        EXPECT_FLOAT_EQ(picker->DesignSize.x, c.width);
        EXPECT_FLOAT_EQ(picker->Colon->BorderMin.x, c.colon);
        EXPECT_EQ(picker->Colon->sceneObject()->activeSelf(), c.colonShown);
        EXPECT_FLOAT_EQ(picker->Line->BorderMax.x, 0);
        // Checked in the date modes too, where the hour and minute drums are not counted in the
        // width, so switching modes must not shift them.
        EXPECT_FLOAT_EQ(picker->Hour->BorderMin.x, 194) << "the hour drum keeps the template's place";
        EXPECT_FLOAT_EQ(picker->Minute->BorderMin.x, 228);
    }
}

} // namespace
