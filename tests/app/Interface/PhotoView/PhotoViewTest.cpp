/*
 * Runs the photo screen from its real template against a simulated camera plug-in and checks what
 * the screen sends to the camera, shows in its controls and does with pictures. Open()
 * instantiates the screen under a plain interface root and calls DidOpen() itself, as no
 * navigation stack is involved. Last() and Count() read the calls the plug-in recorded. Further
 * tests cover screen orientation, gallery refusals and an unavailable camera. Plug-in values,
 * permission and services a test depends on are set before Open().
 */
#include "../../../common/Interface/InterfaceFixture.h"

#include "app/Interface/PhotoView/PhotoView.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/Interface/Alerts/ISpotterAlertController.h"
#include "app/Interface/CameraView/CameraView.h"
#include "app/Interface/PhotoView/LastPhotoView.h"
#include "app/Interface/PhotoView/PhotoParamControl.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Sharing.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Android/CameraViewPluginStandIn.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"

namespace {

using Engine::Android::CameraViewPluginStandIn;
using Morvane::Noctilo::PhotoView;
using Mode = PhotoView::Mode;

// Keeps the completion of an authorization request without calling it, so a request stays
// unanswered. With granted left true, IsAuthorizationGranted() reports permission from the start;
// setting it to false before Open() leaves the camera waiting.
class Permission : public Morvane::IDeviceCamera {
public:
    bool granted = true;
    std::function<void(bool)> pending;
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        pending = std::move(completion);
    }
    bool IsAuthorizationGranted() override { return granted; }
    float FieldOfView(const std::string&) override { return 60; }
    void TuneCamera(float, float, float) override {}
};

// The screen under an interface root that lays it out every frame, as the navigation stack's root does.
class Photo : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        Engine::Android::StandInSettings::ResetForTests();
        // The plug-in is reset before each test as well as after it, so changed values and
        // recorded calls do not carry over into the counts below.
        CameraViewPluginStandIn::Reset();
        Engine::Screen::SetSize(540, 960);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        // The template names its components by type, so the types must be known before Open()
        // loads it.
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(camera);
        root = Root();
    }
    void TearDown() override {
        // Scene objects go before the dispatcher and singletons, which they may still use while
        // being destroyed.
        player.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        CameraViewPluginStandIn::Reset();
        Engine::Android::StandInSettings::ResetForTests();
    }
    // Pictures arrive through work that needs real time, so each simulated frame is followed by a
    // 1 ms sleep. The limit of 2000 frames turns a picture that never comes into a failed test
    // instead of a hang.
    bool FramesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // The screen from its template, opened, with the camera's ranges arrived.
    PhotoView& Open() {
        // The returned reference points into the scene and is valid as long as the instantiated
        // object lives. The caller decides when to call WillClose() or deactivate the object.
        auto original = Engine::Template::Load("Templates/Interface/Photo/PhotoView");
        EXPECT_TRUE(original);
        auto* o = Engine::Instantiate(original, root->transform());
        auto* view = o->GetComponent<PhotoView>();
        EXPECT_TRUE(view);
        view->DidOpen();
        Frames(3);
        return *view;
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Returns the most recent call of the method, or a Call without arguments if there was none.
    // Since calls accumulate, a test that must prove something was not sent compares Count()
    // before and after.
    static CameraViewPluginStandIn::Call Last(const std::string& method) {
        auto calls = CameraViewPluginStandIn::Calls(method);
        return calls.empty() ? CameraViewPluginStandIn::Call{} : calls.back();
    }
    static size_t Count(const std::string& method) { return CameraViewPluginStandIn::Calls(method).size(); }

    TestSupport::SettingsHome home;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    std::shared_ptr<Permission> camera = std::make_shared<Permission>();
};

TEST_F(Photo, TheRangesFillTheScalesAndFadeTheControlsIn) {
    PhotoView& view = Open();
    ASSERT_TRUE(view.cameraView());
    ASSERT_TRUE(view.cameraView()->IsoRange());
    EXPECT_EQ(view.isoValues().size(), 33u);
    EXPECT_EQ(view.expValues().size(), 48u);
    EXPECT_EQ(view._isoControl->ValuesNames().size(), 33u);
    EXPECT_EQ(view._expControl->ValuesNames().front(), "30");
    // Thirty frames are half a second, enough for the control area to fade in fully.
    Frames(30);
    EXPECT_FLOAT_EQ(view._controlArea->alpha, 1);
    EXPECT_EQ(view._modeControl->SelectedMode(), Mode::Auto);
    EXPECT_TRUE(Last("SetIsAutoModeEnabled").args.at(0).AsBool());
}

TEST_F(Photo, EachModeSendsItsSettings) {
    PhotoView& view = Open();
    view._modeControl->SetSelectedMode(Mode::Star, false);
    EXPECT_FALSE(Last("SetIsAutoModeEnabled").args.at(0).AsBool());
    // Exposure travels in nanoseconds: 200000000 is 0.2 s, which the label shows as 1/5. The
    // rfind(..., 0) comparison looks at the start of the label only, so a unit or other ending
    // does not matter.
    EXPECT_EQ(Last("SetIso").args.at(0).AsInt(), 200);
    EXPECT_EQ(Last("SetExposure").args.at(0).AsLong(), 200000000);
    EXPECT_FLOAT_EQ(Last("SetFocus").args.at(0).AsFloat(), 10); // the top of the plug-in's focus range
    EXPECT_EQ(view._isoValueLabel->Text(), "200");
    EXPECT_EQ(view._expValueLabel->Text().rfind("1/5", 0), 0u) << view._expValueLabel->Text();
    EXPECT_EQ(view._isoControl->SelectedValueIndex(), 2); // 50, 100, 200
    // In Star the mode dictates the values, so the scale must not take touches; in Manual, further
    // down, it does.
    EXPECT_FALSE(view._isoControl->MouseControl());

    // Manual after Star keeps the scales where Star left them and sends those values.
    view._modeControl->SetSelectedMode(Mode::Manual, false);
    EXPECT_FALSE(Last("SetIsAutoModeEnabled").args.at(0).AsBool());
    EXPECT_EQ(Last("SetIso").args.at(0).AsInt(), 200);
    EXPECT_EQ(Last("SetExposure").args.at(0).AsLong(), 200000000);
    EXPECT_EQ(view._isoControl->SelectedValueIndex(), 2);

    view._modeControl->SetSelectedMode(Mode::Land, false);
    // 1e9 / 640 = 1562500 ns, the 1/640 s on the label.
    EXPECT_EQ(Last("SetExposure").args.at(0).AsLong(), 1562500);
    EXPECT_EQ(view._expValueLabel->Text().rfind("1/640", 0), 0u);

    // Manual keeps the scales where Land left them and sends those values.
    view._modeControl->SetSelectedMode(Mode::Manual, false);
    EXPECT_EQ(Last("SetIso").args.at(0).AsInt(), 100);
    EXPECT_EQ(Last("SetExposure").args.at(0).AsLong(), 1562500);
    EXPECT_TRUE(view._isoControl->MouseControl());
    // Moving the scale in Manual sends the value at the new index: index 4 is ISO 400.
    view._isoControl->SetSelectedValueIndex(4, false); // 50, 100, 200, 300, 400
    EXPECT_EQ(Last("SetIso").args.at(0).AsInt(), 400);
    EXPECT_EQ(view._isoValueLabel->Text(), "400");

    // Taken before the switch, so that an ISO sent along with the auto mode would show as a higher
    // count.
    const size_t isoCalls = Count("SetIso");
    view._modeControl->SetSelectedMode(Mode::Auto, false);
    EXPECT_TRUE(Last("SetIsAutoModeEnabled").args.at(0).AsBool());
    EXPECT_EQ(Count("SetIso"), isoCalls) << "auto sends auto on only";
}

TEST_F(Photo, MoonOnAShortCameraStillSendsATenthAndTheScaleTakesTheNearest) {
    // Set before Open(), because the scale is filled from the ranges the camera reports. 1/20 s is
    // 0.05 s and fits under 0.06 s, while Moon's 0.1 s does not: the camera still gets 100000000
    // ns, but the scale has to settle for 1/20.
    CameraViewPluginStandIn::values().maxExposure = 60'000'000; // 0.06 s: 1/20 s and shorter
    PhotoView& view = Open();
    view._modeControl->SetSelectedMode(Mode::Moon, false);
    EXPECT_EQ(Last("SetExposure").args.at(0).AsLong(), 100000000);
    ASSERT_FALSE(view.expValues().empty());
    EXPECT_FLOAT_EQ(view.expValues()[view._expControl->SelectedValueIndex()], 1.0f / 20);
}

TEST_F(Photo, AutoFollowsTheCamerasOwnValuesAboutOnceASecond) {
    // The camera reports ISO 790 and 0.033 s, and the labels must show 800 and a text starting
    // with 1/40, so the reported values are matched to scale entries rather than printed as they
    // are.
    CameraViewPluginStandIn::values().actualIso = 790;
    CameraViewPluginStandIn::values().actualExposure = 33'000'000;
    PhotoView& view = Open();
    // Seventy frames are about 1.17 s, enough for one reading. The upper bound of 3 would catch a
    // reading made on every frame, and the further 60 frames must bring at least one more.
    Frames(70);
    EXPECT_EQ(view._isoValueLabel->Text(), "800");
    EXPECT_EQ(view._expValueLabel->Text().rfind("1/40", 0), 0u) << view._expValueLabel->Text();
    const size_t reads = Count("GetActualIso");
    EXPECT_GE(reads, 1u);
    EXPECT_LE(reads, 3u);
    Frames(60);
    EXPECT_GT(Count("GetActualIso"), reads);
}

TEST_F(Photo, ACaptureLandsOnTheThumbnailAndInThePicturesFolder) {
    PhotoView& view = Open();
    view.OnCaptureClicked();
    // The button is blocked while a picture is pending, so a second capture cannot start before
    // the first is answered.
    EXPECT_FALSE(view._captureButton->MouseControl());
    ASSERT_TRUE(FramesUntil([&] { return view.lastPhoto() != nullptr; }));
    // A weak pointer does not keep the texture alive, so it expires as soon as the screen lets go
    // of the first picture. A shared pointer here would make the check below fail.
    std::weak_ptr<Engine::Texture2D> first = view.lastPhoto();
    EXPECT_TRUE(view._captureButton->MouseControl());
    EXPECT_TRUE(view._lastPhotoButton->sceneObject()->activeSelf());
    // The thumbnail can be ready before the file is written, hence a second wait. The folder's
    // existence is tested first because is_empty() throws for a path that does not exist.
    ASSERT_TRUE(FramesUntil([&] {
        return std::filesystem::exists(Engine::Android::StandInSettings::PicturesFolder()) &&
               !std::filesystem::is_empty(Engine::Android::StandInSettings::PicturesFolder());
    }));
    view.OnCaptureClicked();
    ASSERT_TRUE(FramesUntil([&] { return first.expired(); })) << "the first texture is released";
    EXPECT_TRUE(view.lastPhoto());
}

TEST_F(Photo, APathFromOutsideTheAppsFoldersIsRefused) {
    EXPECT_FALSE(PhotoView::IsAllowedPhotoPath("/etc/passwd"));
    EXPECT_FALSE(PhotoView::IsAllowedPhotoPath("relative.jpg"));
    // This path begins with the cache folder but climbs out of it through "..", so comparing the
    // beginning of the string would not be enough to refuse it.
    EXPECT_FALSE(PhotoView::IsAllowedPhotoPath(Engine::Application::temporaryCachePath() + "/../../x.jpg"));
    EXPECT_TRUE(PhotoView::IsAllowedPhotoPath(Engine::Application::temporaryCachePath() + "/CameraView/a.jpg"));
    PhotoView& view = Open();
    TestSupport::LogCapture log;
    view.OnCaptureClicked();
    // Called by hand in place of the plug-in's answer. A refused path must still end the capture,
    // otherwise the button would stay blocked.
    view.OnStillImageCaptured("/etc/hostname");
    EXPECT_EQ(log.CountStartingWith("PhotoView.CameraView_StillImageCaptured: refused"), 1u);
    EXPECT_TRUE(view._captureButton->MouseControl());
}

TEST_F(Photo, ACaptureThatNeverAnswersGivesTheButtonBackAfterTenSeconds) {
    camera->granted = false; // the permission question stays open, so no plug-in answers
    PhotoView& view = Open();
    TestSupport::LogCapture log;
    view.OnCaptureClicked();
    // 36 frames of 0.25 s are 9 s, just short of the limit; the 8 frames after that bring the
    // total to 11 s.
    Frames(9 * 4, 0.25);
    EXPECT_FALSE(view._captureButton->MouseControl());
    Frames(8, 0.25);
    EXPECT_TRUE(view._captureButton->MouseControl());
    EXPECT_EQ(log.CountStartingWith("PhotoView.Capture: no picture after 10 s"), 1u);
}

TEST_F(Photo, TheLastPhotoOpensFullScreenAndBackReturns) {
    PhotoView& view = Open();
    view.OnCaptureClicked();
    ASSERT_TRUE(FramesUntil([&] { return view.lastPhoto() != nullptr; }));
    view.OpenLastPhoto();
    ASSERT_TRUE(view.lastPhotoView());
    // Half a second covers the fade. The main view is switched off only when the fade is over, and
    // back chooses what to close by that.
    Frames(30);
    EXPECT_FALSE(view._mainView->sceneObject()->activeSelf());
    view.OnBackButtonPressed(); // the main view is hidden: back closes the photo
    Frames(30);
    EXPECT_EQ(view.lastPhotoView(), nullptr);
    EXPECT_TRUE(view._mainView->sceneObject()->activeSelf());
    EXPECT_TRUE(view.cameraView());
    // Closing the screen removes the camera view and leaves the camera in auto mode, even though
    // no mode was chosen in between.
    view.WillClose();
    EXPECT_EQ(view.cameraView(), nullptr);
    EXPECT_TRUE(Last("SetIsAutoModeEnabled").args.at(0).AsBool());
}

} // namespace

namespace {

// Records why the camera was unavailable and replies at once, as if the user had pressed cancel,
// so no test has to wait for a dialog. The other two alerts do nothing and never call their
// handlers.
class SpotterAlerts : public Morvane::Noctilo::Alerts::ISpotterAlertController {
public:
    void SpotterError(Morvane::StarSpotter::SpotterError,
                      Morvane::Noctilo::Alerts::SpotterAlertCompletionHandler) override {}
    void CameraUnavailable(Morvane::Interface::CameraView::UnavailableReason reason,
                           Morvane::Noctilo::Alerts::AlertReply onAlert) override {
        reasons.push_back(reason);
        if (onAlert) onAlert("ButtonCancel");
    }
    void ARKitAllowed(Morvane::Noctilo::Alerts::AlertReply) override {}
    std::vector<Morvane::Interface::CameraView::UnavailableReason> reasons;
};

TEST_F(Photo, TheScreenHoldsPortraitWhileOpenAndFreesEveryOrientationAfter) {
    using O = Engine::ScreenOrientation;
    PhotoView& view = Open();
    EXPECT_TRUE(Engine::Screen::IsAutorotateAllowed(O::Portrait));
    EXPECT_TRUE(Engine::Screen::IsAutorotateAllowed(O::PortraitUpsideDown));
    EXPECT_FALSE(Engine::Screen::IsAutorotateAllowed(O::LandscapeLeft));
    EXPECT_FALSE(Engine::Screen::IsAutorotateAllowed(O::LandscapeRight));
    EXPECT_EQ(Engine::Screen::orientation(), O::Portrait) << "the device is in neither portrait orientation";
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    // Deactivating the object is enough to release the orientations and the sleep setting;
    // WillClose() is not called here.
    view.sceneObject()->SetActive(false);
    for (O o : {O::Portrait, O::PortraitUpsideDown, O::LandscapeLeft, O::LandscapeRight})
        EXPECT_TRUE(Engine::Screen::IsAutorotateAllowed(o));
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
}

TEST_F(Photo, OpenedInLandscapeTheScreenTurnsToPortraitAndLeftInLandscapeTurnsBack) {
    using O = Engine::ScreenOrientation;
    auto& devices = Engine::InputDevices::Current();
    // The device state is shared by the whole process. The assertion below confirms that this
    // reading counts as LandscapeLeft before the screen is opened.
    devices.accelerometer = Engine::InputDevices::Sensor{true, {-1, 0, 0}}; // held in landscape, left side down
    ASSERT_EQ(Morvane::InputWrapper::DeviceOrientation(), Engine::DeviceOrientation::LandscapeLeft);
    Engine::Screen::SetOrientation(O::LandscapeLeft);
    PhotoView& view = Open();
    // Where autorotation is active the screen hands over to AutoRotation; otherwise it sets the
    // orientation itself, to Portrait on opening and to LandscapeLeft, matching the device, on
    // leaving.
    EXPECT_EQ(Engine::Screen::orientation(), Morvane::Utils::autorotateActive() ? O::AutoRotation : O::Portrait);
    view.sceneObject()->SetActive(false);
    EXPECT_EQ(Engine::Screen::orientation(), Morvane::Utils::autorotateActive() ? O::AutoRotation : O::LandscapeLeft);
    // Clears the simulated accelerometer so that later tests do not start in landscape.
    devices.Reset();
}

TEST_F(Photo, AGalleryRefusalHidesThePreviewForTheAlertAndShowsItAgain) {
    PhotoView& view = Open();
    ASSERT_TRUE(view.cameraView());
    TestSupport::LogCapture log;
    // Open() calls DidOpen() but does not set the panel state, so the test sets Opened itself. The
    // state decides whether the preview returns after the alert, as the Closing case below shows.
    view.State(Morvane::Interface::Panel::PanelState::Opened);
    Morvane::Sharing::Instance().SharingFinished.Raise(Morvane::Sharing::SharingMode::Gallery,
                                                       Morvane::Sharing::SharingResult::Success);
    EXPECT_EQ(log.CountStartingWith("ShowSharingPermissionDeniedAlert"), 0u);
    // Without an alert service the alert closes at once, so the preview comes straight back.
    Morvane::Sharing::Instance().SharingFinished.Raise(Morvane::Sharing::SharingMode::Gallery,
                                                       Morvane::Sharing::SharingResult::Denied);
    EXPECT_EQ(log.CountStartingWith("ShowSharingPermissionDeniedAlert"), 1u);
    EXPECT_TRUE(view.cameraView()->sceneObject()->activeSelf());
    // A closing screen does not bring it back.
    view.State(Morvane::Interface::Panel::PanelState::Closing);
    Morvane::Sharing::Instance().SharingFinished.Raise(Morvane::Sharing::SharingMode::Gallery,
                                                       Morvane::Sharing::SharingResult::Denied);
    EXPECT_FALSE(view.cameraView()->sceneObject()->activeSelf());
}

TEST_F(Photo, AnUnavailableCameraAsksTheAlertAndForgetsTheCameraPicture) {
    // The test keeps its own pointer to the registered alerts so that it can read the recorded
    // reasons afterwards.
    auto alerts = std::make_shared<SpotterAlerts>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::ISpotterAlertController>(alerts);
    // Starts as true so that the change to false is visible. The flag is static and outlives the
    // test, which is why the last line sets it to false again.
    Morvane::Noctilo::States::shouldShowAugmentedReality = true;
    PhotoView& view = Open();
    view.OnCameraUnavailable(static_cast<int>(Morvane::Interface::CameraView::UnavailableReason::NoPermission));
    ASSERT_EQ(alerts->reasons.size(), 1u);
    EXPECT_EQ(alerts->reasons[0], Morvane::Interface::CameraView::UnavailableReason::NoPermission);
    EXPECT_FALSE(Morvane::Noctilo::States::shouldShowAugmentedReality);
    Morvane::Noctilo::States::shouldShowAugmentedReality = false;
}

} // namespace
