// The shipped app in a real window: a long press on the sky clock brings up the
// date-and-time drums of the shipped alert, drawn by their own perspective
// camera over exactly the picker's rectangle, the colon where the 12- or 24-hour
// setting puts it, and every drum's middle row written out (a four-digit year).
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <algorithm>
#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/Alerts/NXDrumTimePicker.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/Transform.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::ScreenCentre;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Interface::Alerts::TextDrum;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Alerts::AlertTimePick;
using Morvane::Noctilo::Alerts::NXDrumTimePicker;
using Morvane::Noctilo::Alerts::NXTimePickView;
using TestSupport::WindowStepScript;

constexpr int kW = 1024, kH = 640;

// Serves as a wait condition from the first frames on, so each object is tested for null before it
// is asked anything. A sky still in transit counts as busy.
bool SkyFree() {
    auto* screen = InterfaceScript::Instance();
    auto* navigation = AppTestSupport::Navigation();
    return screen && screen->sky && screen->viewer && !screen->IsAnyOpenedOrAnimating() && navigation &&
           !navigation->IsTransitInProgress();
}

// The width in pixels that bright text covers in a drum's middle row.
int TextWidthInMiddleRow(const TestSupport::ScreenPicture& p, TextDrum* drum) {
    const auto at = ScreenCentre(drum);
    // The row height is in points and needs the scale, while the drum's size is used as pixels
    // directly. Two pixels are trimmed at the top and bottom to keep the neighbouring rows out.
    const float halfW = drum->size.x / 2, halfRow = drum->ItemHeightPoints() * drum->PixelScale() / 2 - 2;
    // Start values that cross each other: if no pixel is bright, right stays below left and the
    // result is 0.
    int left = kW, right = -1;
    for (int y = int(at.y - halfRow); y <= int(at.y + halfRow); ++y)
        for (int x = int(at.x - halfW); x <= int(at.x + halfW); ++x) {
            // A drum partly outside the picture is measured only where the picture has pixels.
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            const auto c = p.At(x, y);
            if ((c.r + c.g + c.b) / 3 < 170) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // Both end columns count, so a single bright column gives 1. Gaps between letters are
    // included, since only the outermost columns matter.
    return right < left ? 0 : right - left + 1;
}

// Plain values copied out while the scene lives, because Check runs after the player has quit. The
// defaults are chosen to fail: an empty pickerType or a zero width means that the reading was
// never made.
struct DrumsRun {
    std::string timedOut, pickerType;
    bool nxView = false, cameraInFront = false;
    Engine::Rect seen, clip;
    float colon = 0, width = 0, pixelScale = 1;
    bool colonShown = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

class TimeDrumsWindow : public AppTestSupport::InProcessAppTest {
protected:
    // The process id keeps the homes of runs going on side by side apart.
    TimeDrumsWindow() : InProcessAppTest("noctilo-time-drums-" + std::to_string(getpid())) {}
    // The setting is static, so it would otherwise carry over into later tests in the process.
    ~TimeDrumsWindow() override { Engine::Android::StandInSettings::SetIs24HourFormat(std::nullopt); }

    DrumsRun Run(bool twentyFourHour) {
        // Set before the player and the scene exist, so the app finds this setting from its first
        // frame.
        Engine::Android::StandInSettings::SetIs24HourFormat(twentyFourHour);
        DrumsRun r;
        Engine::Player player;
        EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("TimeDrumsScript");
        // Keeps the script and its remaining steps alive if the app loads another scene.
        Engine::Object::DontDestroyOnLoad(node);
        auto* s = node->AddComponent<WindowStepScript>();
        // Filled by the first step and read by the pointer steps, so it must outlive the run of
        // the script below.
        Engine::Vector2 clockAt;
        auto alert = [] { return Engine::SceneObject::FindObjectOfType<AlertTimePick>(); };
        // Each step has a name, a condition to wait for, a frame limit and an action. The steps
        // are only queued here; RunToTheEnd carries them out in order.
        s->Then(
            "the sky up and free", [s] { return s->frame >= 20 && SkyFree(); }, 600,
            [&] { clockAt = ScreenCentre(InterfaceScript::Instance()->timePicker->ClockButton()); });
        // Window events count y down from the top and the clock's centre counts up from the
        // bottom, so y is flipped: 600 becomes 640 - 1 - 600 = 39.
        s->Then("the pointer", nullptr, 0,
                [&] { TestSupport::PushMotion(int(clockAt.x), kH - 1 - int(clockAt.y), false); });
        s->Then("the press", nullptr, 0,
                [&] { TestSupport::PushButton(true, int(clockAt.x), kH - 1 - int(clockAt.y)); });
        // The button is still down during this wait, which is what makes the press a long one. The
        // release is queued after it and so cannot cut the press short.
        s->Then(
            "the drums", [&] { return alert() != nullptr; }, 600, nullptr);
        s->Then("the release", nullptr, 0,
                [&] { TestSupport::PushButton(false, int(clockAt.x), kH - 1 - int(clockAt.y)); });
        s->Then(
            "the drums settled",
            [] {
                // The manager is looked up again on each try and may be null, which counts as not
                // settled.
                auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
                return alerts && alerts->IsAlertOpened() && !alerts->IsAnyAnimating();
            },
            300, nullptr);
        s->After(10, [&] {
            auto* pick = alert();
            // Leaving early keeps the defaults in r, and Check then reports what was missing.
            if (!pick || !pick->timePickView) return;
            r.nxView = dynamic_cast<NXTimePickView*>(pick->timePickView) != nullptr;
            auto* drums = dynamic_cast<NXDrumTimePicker*>(pick->timePickView->timePicker);
            if (!drums) return;
            r.pickerType = "NXDrumTimePicker";
            if (drums->drumCamera) {
                r.seen = drums->drumCamera->pixelRect();
                // The camera looks towards greater z, so the one in front has the smaller z.
                r.cameraInFront = drums->drumCamera->transform()->position().z < drums->transform()->position().z;
            }
            // Worked out from the picker's own position and size, apart from the camera, so that
            // Check compares two independent rectangles.
            r.clip = Morvane::Interface::ClippingPanel::ScreenClipping(drums->position, drums->size);
            r.colon = drums->Colon ? drums->Colon->BorderMin.x : 0;
            r.colonShown = drums->Colon && drums->Colon->sceneObject()->activeSelf();
            r.width = drums->DesignSize.x;
            r.pixelScale = drums->PixelScale();
            const auto shown = TestSupport::CaptureWindow();
            TestSupport::KeepPicture(shown, twentyFourHour ? "time-drums-24h" : "time-drums-12h");
            r.year = TextWidthInMiddleRow(shown, drums->Year);
            r.month = TextWidthInMiddleRow(shown, drums->Month);
            r.day = TextWidthInMiddleRow(shown, drums->Day);
            r.hour = TextWidthInMiddleRow(shown, drums->Hour);
            r.minute = TextWidthInMiddleRow(shown, drums->Minute);
        });
        r.timedOut = s->RunToTheEnd(player, kW, kH, 2000);
        // Comes after the last reading, since the steps above still use objects of the scene.
        player.Quit();
        return r;
    }

    // A failed ASSERT returns from the function it stands in and needs one that returns void, so
    // these checks are kept out of Run.
    static void Check(const DrumsRun& r, float colon, float width) {
        ASSERT_EQ(r.timedOut, "") << "the run waited too long for this";
        EXPECT_TRUE(r.nxView) << "the shipped alert's view is not the app's drum view";
        ASSERT_EQ(r.pickerType, "NXDrumTimePicker") << "the shipped alert's drums are not the app's";
        EXPECT_FLOAT_EQ(r.seen.x, r.clip.x) << "the drum camera does not cover the picker";
        EXPECT_FLOAT_EQ(r.seen.width, r.clip.width);
        EXPECT_FLOAT_EQ(r.seen.height, r.clip.height);
        EXPECT_TRUE(r.cameraInFront) << "the drum camera stands behind the drums";
        EXPECT_FLOAT_EQ(r.colon, colon);
        EXPECT_TRUE(r.colonShown);
        EXPECT_FLOAT_EQ(r.width, width) << "the picker is not as wide as its drums";
        // A digit of the 16-point drum font is about 9 points wide.
        const float digit = 9 * r.pixelScale;
        // At a pixel scale of 1 a digit is 9 pixels, so the limit is 29.7: four digits cover about
        // 36 and pass, two cover about 18 and fail.
        EXPECT_GT(r.year, 3.3f * digit) << "the year's middle row shows fewer than four digits";
        EXPECT_GT(r.month, 3 * digit) << "the month's middle row is blank";
        EXPECT_GT(r.day, 1.5f * digit) << "the day's middle row is blank";
        EXPECT_GT(r.hour, 1.5f * digit) << "the hour's middle row is blank";
        EXPECT_GT(r.minute, 1.5f * digit) << "the minute's middle row is blank";
    }
};

TEST_F(TimeDrumsWindow, TwentyFourHourDrumsShowTheirMiddleRowsThroughTheirOwnCamera) {
    NOCTILO_NEEDS_DISPLAY();
    // The width of 262 is the minute drum's left edge in the shipped template plus that drum's own
    // width.
    Check(Run(true), NXTimePickView::kColonLeft24Hour, 232 + 30);
}

TEST_F(TimeDrumsWindow, TwelveHourDrumsAddTheAmPmDrumAndMoveTheColon) {
    NOCTILO_NEEDS_DISPLAY();
    // The AM/PM drum adds its 36 to the 24-hour width and makes it 298.
    Check(Run(false), NXTimePickView::kColonLeft12Hour, 232 + 30 + 36);
}

} // namespace
