/*
 * Opens the photo screen on the navigation stack and checks what the back button does, both on the
 * plain preview and while the last photo is still fading in. OpenScreen() pushes the screen and
 * waits for the stack, FramesUntil() waits for the camera or a picture, and BackCloses() presses
 * back and lets the transition finish. The stack keeps a closed screen, so the tests can go on
 * using its pointer afterwards.
 */
#include "../Navigation/NavigationFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/Interface/CameraView/CameraView.h"
#include "app/Interface/PhotoView/LastPhotoView.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/NoctiloTypes.h"
#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Android/CameraViewPluginStandIn.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/common/SettingsHome.h"

namespace {

using Engine::Android::CameraViewPluginStandIn;
using Morvane::Noctilo::PhotoView;
using Morvane::Noctilo::PhotoViewState;

// Answers an authorization request at once, inside the call, so the camera view never waits for a
// permission dialog here.
class GrantedCamera : public Morvane::IDeviceCamera {
public:
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        if (completion) completion(true);
    }
    bool IsAuthorizationGranted() override { return true; }
    float FieldOfView(const std::string&) override { return 60; }
    void TuneCamera(float, float, float) override {}
};

// The astrophoto screen on the navigation stack, as the main screen opens it.
class PhotoOnTheStack : public TestSupport::NavigationTest {
protected:
    PhotoOnTheStack() {
        Engine::Android::StandInSettings::ResetForTests();
        CameraViewPluginStandIn::Reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        // Types and the camera service are registered before the template is loaded and the screen
        // opened, since both are needed by then.
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(camera);
        manager->SetPanelTemplate<PhotoView>(Engine::Template::Load("Templates/Interface/Photo/PhotoView"));
    }
    void TearDown() override {
        // The player goes first, while the dispatcher and the singletons still exist for whatever
        // it tears down.
        player.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        CameraViewPluginStandIn::Reset();
        Engine::Android::StandInSettings::ResetForTests();
    }
    PhotoView* OpenScreen() {
        EXPECT_TRUE(OpenAndSettle(std::make_shared<PhotoViewState>()));
        return Top<PhotoView>();
    }
    // Steps simulated time by up to 2000 frames, about 33 s, and sleeps 1 ms after each so that
    // work on other threads gets real time. A condition that already holds costs no frame.
    bool FramesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Presses back and waits for the stack; true when the screen left it.
    bool BackCloses(PhotoView& view) {
        view.OnBackButtonPressed();
        // The check above has to come before Settle(), which runs the transition to its end.
        EXPECT_TRUE(manager->IsTransitInProgress()) << "back starts the close at once";
        Settle();
        return manager->IsMainScreenOpened();
    }

    TestSupport::SettingsHome home;
    std::shared_ptr<GrantedCamera> camera = std::make_shared<GrantedCamera>();
};

TEST_F(PhotoOnTheStack, BackOnThePreviewClosesTheScreenAndReturnsTheCameraToAuto) {
    PhotoView* view = OpenScreen();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->cameraView());
    // Waiting for the ISO range makes sure the camera is running before back is pressed.
    ASSERT_TRUE(FramesUntil([&] { return view->cameraView()->IsoRange().has_value(); }));
    EXPECT_TRUE(BackCloses(*view));
    EXPECT_EQ(view->cameraView(), nullptr) << "the camera view goes with the screen";
    auto autoCalls = CameraViewPluginStandIn::Calls("SetIsAutoModeEnabled");
    ASSERT_FALSE(autoCalls.empty());
    EXPECT_TRUE(autoCalls.back().args.at(0).AsBool());
    EXPECT_FALSE(CameraViewPluginStandIn::Calls("Destroy").empty());
}

TEST_F(PhotoOnTheStack, BackWhileTheLastPhotoFadesInClosesTheWholeScreenAndAReopeningShowsThePreview) {
    PhotoView* view = OpenScreen();
    ASSERT_TRUE(view);
    ASSERT_TRUE(FramesUntil([&] { return view->cameraView() && view->cameraView()->IsoRange().has_value(); }));
    view->OnCaptureClicked();
    ASSERT_TRUE(FramesUntil([&] { return view->lastPhoto() != nullptr; }));
    view->OpenLastPhoto();
    ASSERT_TRUE(view->lastPhotoView());
    // A quarter of the fade is 1/16 s, so the whole fade takes 0.25 s and this frame stops well
    // inside it.
    Frame(1.0 / 16); // a quarter of the fade
    const float shown = view->lastPhotoView()->alpha;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1);
    EXPECT_TRUE(view->_mainView->sceneObject()->activeSelf()) << "the main view is still active mid-fade";

    EXPECT_TRUE(BackCloses(*view)) << "the main view is active, so back closes the screen, not the photo";
    // One second is four times the fade. If the interrupted fade were still running, it would
    // finish here and spoil the state checked after the reopening.
    Frame(1.0); // past the end of the fade the close interrupted
    EXPECT_EQ(view->lastPhotoView(), nullptr) << "the photo view goes with the screen";

    PhotoView* again = OpenScreen();
    ASSERT_EQ(again, view) << "the stack keeps the screen for the next opening";
    // The same object is shown again, so anything the fade had changed, such as alpha, mouse
    // control or the active flag, must be back at its initial value.
    EXPECT_TRUE(view->_mainView->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->_mainView->alpha, 1);
    EXPECT_TRUE(view->_lastPhotoButton->MouseControl());
    EXPECT_EQ(view->lastPhotoView(), nullptr);
    ASSERT_TRUE(view->cameraView());
    EXPECT_TRUE(view->cameraView()->sceneObject()->activeInHierarchy()) << "the preview shows again";
    EXPECT_TRUE(view->lastPhoto()) << "the last photo survives the reopening";
}

} // namespace
