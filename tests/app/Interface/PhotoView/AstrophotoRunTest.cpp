// The shipped app as a new user on the desktop tries the camera modes, with
// the simulated device and the camera's test pattern: S switches the sensor
// mode on, C shows the camera picture behind the sky, P opens the astrophoto
// screen; a mode is chosen, a capture lands in the pictures folder and on the
// thumbnail, and the back key returns to the sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Interface/CameraView/CameraView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/PhotoView/PhotoModeControl.h"
#include "app/Interface/PhotoView/PhotoParamControl.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::FrameScript;
using Key = Engine::InputDevices::Key;
using Morvane::Noctilo::PhotoView;

// The sensor and camera settings travel through environment variables and the input devices are
// shared by the process, so the constructor sets them up before the app starts and the destructor
// undoes them for later tests.
class AstrophotoRun : public AppTestSupport::InProcessAppTest {
protected:
    AstrophotoRun() : InProcessAppTest("noctilo-astrophoto-run-" + std::to_string(getpid())) {
        // The final 1 makes setenv replace a value already present in the environment, so the
        // caller's own settings cannot change the run.
        setenv("NOCTILO_SENSORS", "simulated,altitude=10", 1);
        setenv("NOCTILO_WEBCAM", "synthetic", 1);
        Engine::InputDevices::Current().Reset();
    }
    ~AstrophotoRun() override {
        unsetenv("NOCTILO_SENSORS");
        unsetenv("NOCTILO_WEBCAM");
        Engine::InputDevices::Current().Reset();
        Engine::Android::StandInSettings::ResetForTests();
        fs::remove_all(home_);
    }
};

// Uses the overloads that report through an error code instead of throwing, so it can be polled
// before the folder exists. A missing folder or a plain file gives false.
bool HasFiles(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

} // namespace

// The walk is a small state machine, advanced at most one phase a frame, since its branches form
// one else-if chain. A phase moves on only when the app shows the result of the last key. If one
// never comes, its flag and the later ones stay false, so the first failed expectation tells where
// the walk stopped.
TEST_F(AstrophotoRun, TheKeysShowThePictureAndTheScreenACaptureLandsAndBackReturns) {
    struct Seen {
        bool sensorOn = false, pictureShown = false, screenOpened = false, starSent = false;
        bool thumbnail = false, inPictures = false, backOnSky = false;
    } seen;
    {
        // The player lives in this inner block and is gone before the expectations run; seen is
        // declared outside so that it survives.
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("UserScript");
        Engine::Object::DontDestroyOnLoad(node);
        // The phase counts the steps done so far. A pressedAt of -1 means that no key is on its
        // way, and otherwise it is the frame in which the key went down.
        int phase = 0, pressedAt = -1;
        Engine::Ref<PhotoView> photo;
        Key held = Key::Escape;
        // Only puts the key down and notes when. The blocks at the start of the step release it
        // over the following frames.
        auto press = [&](Key k, int frame) {
            Engine::InputDevices::Current().Press(k);
            held = k;
            pressedAt = frame;
        };
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto& devices = Engine::InputDevices::Current();
            // The key goes down in one frame and up in the next, each seen for one frame, as in the window.
            if (pressedAt >= 0 && frame == pressedAt + 1) {
                // The frame's input is closed before the release, so the press and the release
                // fall into different frames. With S pressed in frame 6, this runs in frame 7, and
                // frame 8 closes the release and goes on to phase 1.
                devices.EndFrame();
                devices.Release(held);
            }
            if (pressedAt >= 0 && frame >= pressedAt + 2) {
                devices.EndFrame();
                pressedAt = -1;
            }
            // While a key is in flight no phase is looked at, so a second press cannot overwrite
            // held and leave the first key down.
            if (pressedAt >= 0) return;
            auto* switcher = Morvane::ServiceInitializer::Instance<Morvane::StarSpotter::SpotterSwitcher>();
            auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
            // Found while open; the stack keeps the closed screen, inactive.
            if (!photo) photo = Engine::SceneObject::FindObjectOfType<PhotoView>();
            if (phase == 0 && frame > 5) {
                press(Key::S, frame);
                phase = 1;
            } else if (phase == 1 && switcher && switcher->On()) {
                seen.sensorOn = true;
                press(Key::C, frame);
                phase = 2;
            } else if (phase == 2) {
                // Looked up again in each frame because the picture's plane may not exist yet
                // right after the key.
                auto* picture = Engine::SceneObject::FindObjectOfType<Morvane::StarSpotter::RealityPlane>();
                if (picture && picture->Opened()) {
                    seen.pictureShown = true;
                    press(Key::P, frame);
                    phase = 3;
                }
            } else if (phase == 3 && photo && photo->cameraView() && photo->cameraView()->IsoRange() && nav &&
                       !nav->IsTransitInProgress()) {
                // Read only after the transit has ended and the camera reports its ISO range,
                // because the mode chosen next acts on the camera's values.
                seen.screenOpened = nav->TopPanel() == photo.get();
                photo->_modeControl->SetSelectedMode(Morvane::Noctilo::PhotoModeControl::Mode::Star, false);
                // In Star mode the ISO scale no longer takes the mouse and its label reads 200,
                // which shows that the mode has set the value itself.
                seen.starSent = !photo->_isoControl->MouseControl() && photo->_isoValueLabel->Text() == "200";
                // Calls the button's click handler directly, so the capture does not depend on a
                // pointer position.
                photo->_captureButton->OnClick({});
                phase = 4;
            } else if (phase == 4 && photo && photo->lastPhoto() &&
                       HasFiles(Engine::Android::StandInSettings::PicturesFolder())) {
                // Reached once the photo is in memory and a file is in the folder. Both are
                // awaited because the capture finishes over later frames.
                seen.thumbnail = photo->_lastPhotoButton->sceneObject()->activeSelf();
                seen.inPictures = true;
                press(Key::Escape, frame);
                phase = 5;
            } else if (phase == 5 && nav && nav->IsMainScreenOpened() && !nav->IsTransitInProgress()) {
                // The closed screen still exists on the stack, so the check is that it has let go
                // of its camera view, not that the object is gone.
                seen.backOnSky = photo && photo->cameraView() == nullptr;
                // Ends the run early; a walk that stalls does not get here.
                Engine::Application::Quit();
            }
        };
        auto options = Options(360, 640, 900, "");
        options.screenshot.clear(); // the run is checked by its state, not by a picture
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, options));
        player.Quit();
    }
    EXPECT_TRUE(seen.sensorOn) << "S did not switch the sensor mode on";
    EXPECT_TRUE(seen.pictureShown) << "C did not show the camera picture";
    EXPECT_TRUE(seen.screenOpened) << "P did not put the astrophoto screen on top";
    EXPECT_TRUE(seen.starSent) << "the Star mode did not take the scales over";
    EXPECT_TRUE(seen.thumbnail) << "no thumbnail after the capture";
    EXPECT_TRUE(seen.inPictures) << "nothing in the pictures folder";
    EXPECT_TRUE(seen.backOnSky) << "back did not return to the sky";
}
