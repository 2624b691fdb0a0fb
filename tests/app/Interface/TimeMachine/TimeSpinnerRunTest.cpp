// The shipped app off screen started at three thousand times real time (as
// `--speed 3000`): the drum keeps that speed, slides in when the time picker
// opens with its hint wished for, a drag on it turns the sky clock fast and puts
// the hint away for good, a mode change and a step stop it, and "now" puts the
// clock back on the present.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Interface/TimeSpinner.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/Interface/Controls/ButtonHintsScript.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/TimeProvider.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::SkyStartOptions;

// The drag below works out its mouse positions from this window size.
constexpr int kWidth = 640, kHeight = 360;
// The drum counts in days a second, so this is 3000 / 86400, about 0.0347.
constexpr double kStartSpeed = 3000; // times real time

// The start options and input devices are global. The constructor clears the options before
// setting the speed, so that nothing left by an earlier test takes part, and the destructor clears
// both, as the script leaves a mouse behind. The process id keeps the names of runs in separate
// processes apart.
class TimeSpinnerRun : public AppTestSupport::InProcessAppTest {
protected:
    TimeSpinnerRun() : InProcessAppTest("noctilo-time-spinner-run-" + std::to_string(getpid())) {
        SkyStartOptions::Current() = {};
        SkyStartOptions::Current().speed = kStartSpeed;
    }
    ~TimeSpinnerRun() override {
        SkyStartOptions::Current() = {};
        Engine::InputDevices::Current().Reset();
    }
};

} // namespace

TEST_F(TimeSpinnerRun, ADragTurnsTheClockAModeChangeStopsItAndNowReturnsToThePresent) {
    // Filled by the script and checked after the player has gone. The defaults are values that the
    // checks reject, so a step that never ran shows up as a failure. The exception is the start
    // gain, which is checked only if some time has passed.
    struct Seen {
        double startSpeed = 0, startGain = 0, startElapsed = 0;
        bool startNow = true;
        float borderClosed = 1, borderOpen = 1;
        double dragSpeed = 0, dragGain = 0;
        bool dragNow = true, yearMode = false;
        double stoppedSpeed = 1, stoppedDrift = 1, turningSpeed = 0, steppedSpeed = 1;
        bool nowMode = false;
        double nowSpeed = 1, nowOffset = 1e9;
        bool hintWished = false, hintKeptAfterDrag = true, hintStoredAfterDrag = true;
    } seen;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("SpinnerScript");
        // Keeps the script's node alive if the app loads another scene during the run.
        Engine::Object::DontDestroyOnLoad(node);
        // Shared by the steps below: one frame stores a reading here and a later one subtracts it.
        double jdAt = 0, timeAt = 0;
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto* screen = InterfaceScript::Instance();
            // Frames before the main screen is complete do nothing. The steps are tied to exact
            // frame numbers, so a step that falls in such a frame is lost and not made up later.
            if (!screen || !screen->timeSpinner || !screen->timePicker || !screen->sky) return;
            auto* clock = screen->sky->TimeProvider();
            auto* drum = screen->timeSpinner;
            auto* picker = screen->timePicker.get();
            const double now = Engine::Time::timeAsDouble();
            if (frame == 20) {
                jdAt = clock->Jd();
                timeAt = now;
            } else if (frame == 40) {
                // The start's speed, through the drum, moves the clock with the picker closed.
                seen.startSpeed = screen->JDspeed();
                seen.startGain = clock->Jd() - jdAt;
                seen.startElapsed = now - timeAt;
                seen.startNow = clock->Now();
                seen.borderClosed = drum->BorderMax.x;
                // Day mode, chosen so that the later tap on the year tab is a real change of mode.
                // The picker then has until frame 80 for the drum to slide in.
                picker->SetSelectedMode(2);
                picker->OpenImmediately(true);
            } else if (frame == 80) {
                seen.borderOpen = drum->BorderMax.x;
                using Hints = Morvane::Noctilo::ButtonHintsScript;
                if (auto* hints = screen->buttonHintsScript)
                    seen.hintWished = hints->canBeShown[Hints::TimeSpinnerHint];
                // Stops the speed given at the start, so what is measured after the drag comes
                // from the drag alone.
                screen->SetTimeIsNow();
                if (auto* hints = screen->buttonHintsScript) {
                    // Each stop of the drum, as "now" just gave, counts as using it; asked for again here.
                    hints->SetCanBeShown(Hints::TimeSpinnerHint, true, true);
                }
            } else if (frame > 80 && frame <= 86) {
                // A quick upward drag from the middle of the drum, as a mouse gives it (rows from the bottom).
                auto& devices = Engine::InputDevices::Current();
                // Frames 81 to 85 hold the button at x = 628, near the right edge, while y climbs
                // from 180 to 228 in steps of 12. Frame 86 lets go at the last position.
                if (frame < 86) {
                    devices.mouse = Engine::InputDevices::Mouse{};
                    devices.mouse->position = {kWidth - 12.0f, kHeight / 2.0f + 12.0f * static_cast<float>(frame - 81)};
                    devices.mouse->left = true;
                } else {
                    devices.mouse->left = false;
                    // Measured from the release on, so the gain at frame 96 is what the drum adds
                    // while it runs on by itself.
                    jdAt = clock->Jd();
                }
            } else if (frame == 96) {
                seen.dragSpeed = screen->JDspeed();
                seen.dragGain = clock->Jd() - jdAt;
                seen.dragNow = clock->Now();
                if (auto* hints = screen->buttonHintsScript)
                    seen.hintKeptAfterDrag = hints->states()[Morvane::Noctilo::ButtonHintsScript::TimeSpinnerHint];
                // The fallback is true, so a setting that was never written reads as true and
                // fails the check.
                seen.hintStoredAfterDrag = Morvane::PlayerPrefsEx::GetBool("TimeSpinnerHint", true);
                // A tap on the year tab.
                if (picker->Switcher && picker->Year) picker->Switcher->OnButtonClick(picker->Year);
                seen.yearMode = picker->GetSelectedMode() == 0;
            } else if (frame == 97) {
                // Taken a frame after the tap, so that any movement in the tap's own frame is left
                // out of the drift.
                jdAt = clock->Jd();
            } else if (frame == 104) {
                seen.stoppedSpeed = screen->JDspeed();
                seen.stoppedDrift = clock->Jd() - jdAt;
                // Turning again, then a step of the picker's mode (the ] key).
                screen->JDspeed(3);
            } else if (frame == 105) {
                // Confirms that the drum is turning before the step, so the zero read at frame 106
                // is the step's doing.
                seen.turningSpeed = screen->JDspeed();
                screen->StepTime(1);
            } else if (frame == 106) {
                seen.steppedSpeed = screen->JDspeed();
                screen->SetTimeIsNow();
            } else if (frame == 110) {
                seen.nowMode = clock->Now();
                seen.nowSpeed = screen->JDspeed();
                // Compared with the present as it is at this frame, since the clock keeps moving
                // in now mode.
                seen.nowOffset = clock->Jd() - clock->NowJd();
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 114, "time-spinner.png")));
        player.Quit();
    }
    EXPECT_NEAR(seen.startSpeed, kStartSpeed / 86400, 1e-9) << "--speed reaches the drum's speed";
    EXPECT_FALSE(seen.startNow);
    // With no time passed there is no gain to compare.
    if (seen.startElapsed > 0) {
        // One second should add about 0.0347 of a day; the 20 percent either way accepts 0.0278 to
        // 0.0417.
        EXPECT_NEAR(seen.startGain, seen.startElapsed * kStartSpeed / 86400,
                    0.2 * seen.startElapsed * kStartSpeed / 86400)
            << "the clock turned at the start's speed";
    }
    // This is the drum's own kWidth and not the window width of the same name above.
    EXPECT_EQ(seen.borderClosed, -Morvane::Noctilo::TimeSpinner::kWidth) << "hidden beyond the right edge";
    EXPECT_EQ(seen.borderOpen, 0) << "slid in with the picker open";
    EXPECT_TRUE(seen.hintWished) << "the drum's hint may show while the picker is open";
    EXPECT_FALSE(seen.hintKeptAfterDrag) << "turning the drum puts its hint away";
    EXPECT_FALSE(seen.hintStoredAfterDrag) << "for good";
    EXPECT_GT(seen.dragSpeed, 1.0) << "an upward drag turns the clock forwards by days a second";
    // Half a day gained within the ten frames after the release.
    EXPECT_GT(seen.dragGain, 0.5);
    EXPECT_FALSE(seen.dragNow) << "the drag leaves now mode";
    EXPECT_TRUE(seen.yearMode);
    EXPECT_EQ(seen.stoppedSpeed, 0) << "a mode change stops the drum";
    // Exactly zero: outside now mode a stopped drum leaves the clock where it stands.
    EXPECT_EQ(seen.stoppedDrift, 0);
    EXPECT_NEAR(seen.turningSpeed, 3, 1e-9) << "the setter turns the drum";
    EXPECT_EQ(seen.steppedSpeed, 0) << "a step stops the drum";
    EXPECT_TRUE(seen.nowMode);
    EXPECT_EQ(seen.nowSpeed, 0);
    // A thousandth of a day is 86.4 seconds.
    EXPECT_LT(std::abs(seen.nowOffset), 1e-3);
}
