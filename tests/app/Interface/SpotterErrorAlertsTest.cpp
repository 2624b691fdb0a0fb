/*
 * Checks the link between the sensor mode, the camera picture and the alerts shown when either
 * fails. An error raised by the switcher or met while opening the picture goes to the alert
 * service, and the answer then changes the sensor mode or the flags in States. Those flags and the
 * registered services are global, so SetUp and TearDown reset them around each test. The fakes
 * answer at once, which lets the tests check results straight after the call that caused them.
 */
#include "app/Interface/SpotterErrorAlerts.h"

#include "app/Interface/Alerts/ISpotterAlertController.h"
#include "app/Objects/Sky/States.h"
#include "common/Device.h"
#include "common/IDeviceCamera.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Morvane::Noctilo::SpotterErrorAlerts;
using Morvane::Noctilo::States;
using Morvane::StarSpotter::RealityPlane;
using Morvane::StarSpotter::SpotterError;
using Morvane::StarSpotter::SpotterSwitcher;

using Error = Morvane::StarSpotter::SpotterError;

// Records each error it is asked to show and replies before returning, with whatever the test has
// put in confirm. The other alerts do nothing and never call their completion.
class FakeAlerts : public Morvane::Noctilo::Alerts::ISpotterAlertController {
public:
    void SpotterError(Error error, Morvane::Noctilo::Alerts::SpotterAlertCompletionHandler completion) override {
        shown.push_back(error);
        if (completion) completion(error, confirm);
    }
    void CameraUnavailable(Morvane::Interface::CameraView::UnavailableReason,
                           Morvane::Noctilo::Alerts::AlertReply) override {}
    void ARKitAllowed(Morvane::Noctilo::Alerts::AlertReply) override {}
    std::vector<Error> shown;
    bool confirm = true;
};

class Permission : public Morvane::IDeviceCamera {
public:
    void RequestAuthorization(Morvane::AuthorizationGrantedCompletionHandler completion) override {
        if (completion) completion(answer);
        // The completion runs before granted changes, so code inside it has to go by its argument
        // and not by IsAuthorizationGranted.
        granted = answer;
    }
    bool IsAuthorizationGranted() override { return granted; }
    float FieldOfView(const std::string&) override { return 60; }
    void TuneCamera(float, float, float) override {}
    // granted is what the app already holds and answer is what a request will return. A refusal
    // needs both to be false.
    bool granted = true, answer = true;
};

class SpotterAlerts : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(1280, 720);
        // The layer is named before any plane is made, since the plane's layer is known by this
        // name and index.
        Engine::LayerMask::SetLayerName(RealityPlane::RealityLayerIndex, RealityPlane::RealityLayerName);
        Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::Synthetic);
        Engine::SyntheticWebCam::ResetForTests();
        Morvane::Device::DynamicQuality(10);
        States::ResetForTests();
        Morvane::ServiceInitializer::RegisterInstance(std::make_shared<Morvane::StarSpotter::ARGyroCompass>());
        // The test keeps its own pointer to this object, so it can change the permission after
        // registering it.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IDeviceCamera>(permission);
        switcher = Engine::SceneObject::Create("Spotter")->AddComponent<SpotterSwitcher>();
        // The sensor and camera services are registered before the switcher is created, and the
        // switcher itself before any link is made.
        Morvane::ServiceInitializer::RegisterInstance<SpotterSwitcher>(switcher);
    }
    void TearDown() override {
        // The loop goes first, while the services are still registered.
        loop.reset();
        Morvane::ServiceInitializer::ClearAll();
        States::ResetForTests();
        Morvane::Device::DynamicQuality(-1);
        Engine::SyntheticWebCam::ResetForTests();
        // An empty optional lifts the override, so the choice of camera back end does not carry
        // over to later tests.
        Engine::WebCamTexture::SetBackEndForTests(std::nullopt);
        Engine::LayerMask::ResetNames();
        Engine::Screen::ResetForTests();
    }
    RealityPlane* MakePlane() {
        auto* o = Engine::SceneObject::Create("Reality");
        return o->AddComponent<RealityPlane>();
    }
    SpotterErrorAlerts* MakeLink() {
        return Engine::SceneObject::Create("Interface")->AddComponent<SpotterErrorAlerts>();
    }
    // Kept out of SetUp so that one test can run with no alert service at all.
    void WithAlerts() {
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::ISpotterAlertController>(alerts);
    }

    TestSupport::SettingsHome home;
    // Members are built in the order they are declared, so the settings home is in place before
    // the loop exists.
    std::unique_ptr<TestSupport::MainLoop> loop = std::make_unique<TestSupport::MainLoop>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<Permission> permission = std::make_shared<Permission>();
    SpotterSwitcher* switcher = nullptr;
};

TEST_F(SpotterAlerts, EachAnswerActsByItsError) {
    struct Case {
        SpotterError error;
        bool confirm;
        bool wishAfter;       // shouldShowAugmentedReality, set before
        bool arkitShownAfter; // isARKitAllowedInSpotterAlertShown, clear before
        bool onAfter;         // the sensor mode, off before
    };
    // Only the two camera errors drop the wish for the picture, one shown here with a confirmed
    // answer and one with a declined one. Confirming NoCompass switches the mode on regardless,
    // while confirming LowAccuracy or SplitModeEnabled changes nothing. The ARKit row keeps the
    // wish and records that its alert was shown.
    const std::vector<Case> cases = {
        {SpotterError::CameraUnavailable, true, false, false, false},
        {SpotterError::CameraPermissionDenied, false, false, false, false},
        {SpotterError::ARKitPermissionDenied, false, true, true, false},
        {SpotterError::NoCompass, true, true, false, true},
        {SpotterError::NoCompass, false, true, false, false},
        {SpotterError::LowAccuracy, true, true, false, false},
        {SpotterError::SplitModeEnabled, true, true, false, false},
    };
    WithAlerts();
    auto* link = MakeLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(SpotterErrorAlerts::ErrorName(c.error) + (c.confirm ? " confirmed" : " declined"));
        // All the state is set again on every pass, because the flags are static and the NoCompass
        // row leaves the mode on for the next one.
        switcher->On(false);
        States::shouldShowAugmentedReality = true;
        States::isARKitAllowedInSpotterAlertShown = false;
        alerts->shown.clear();
        alerts->confirm = c.confirm;
        // No frame runs between raising the error and the checks, so the link must already be
        // subscribed and must act within this call.
        switcher->ErrorOccured.Raise(c.error);
        EXPECT_EQ(alerts->shown, std::vector<SpotterError>{c.error});
        EXPECT_EQ(States::shouldShowAugmentedReality, c.wishAfter);
        EXPECT_EQ(States::isARKitAllowedInSpotterAlertShown, c.arkitShownAfter);
        EXPECT_EQ(switcher->On(), c.onAfter);
    }
    (void)link;
}

TEST_F(SpotterAlerts, WithoutAnAlertServiceTheErrorIsLoggedAndDeclined) {
    TestSupport::LogCapture log;
    MakeLink();
    States::shouldShowAugmentedReality = true;
    switcher->ErrorOccured.Raise(SpotterError::NoCompass);
    // A confirmed NoCompass would have switched the mode on, so staying off shows that the missing
    // answer counts as a refusal.
    EXPECT_FALSE(switcher->On());
    EXPECT_TRUE(States::shouldShowAugmentedReality);
    switcher->ErrorOccured.Raise(SpotterError::CameraUnavailable);
    // The wish is dropped even though nobody could be asked, as for any other unavailable camera.
    EXPECT_FALSE(States::shouldShowAugmentedReality);
    EXPECT_EQ(log.CountStartingWith("SpotterErrorAlerts.OnError: no alert service for NoCompass"), 1u);
    EXPECT_EQ(log.CountStartingWith("SpotterErrorAlerts.OnError: no alert service for CameraUnavailable"), 1u);
}

TEST_F(SpotterAlerts, ThePictureFollowsTheSensorModeWhenWishedForAndDrivesTheARMode) {
    WithAlerts();
    MakeLink();
    // The picture wakes after the main screen, as scenes may order them.
    loop->Frame();
    auto* plane = MakePlane();
    // The link was alive for a frame before the plane existed, so it cannot have found it on
    // waking. This frame gives it time to pick the plane up.
    loop->Frame();
    switcher->On(true);
    EXPECT_FALSE(plane->Opened()) << "not wished for";
    EXPECT_FALSE(States::isARMode);
    switcher->On(false);
    // Set while the mode is off; the picture opens only when the mode is next switched on.
    States::shouldShowAugmentedReality = true;
    switcher->On(true);
    EXPECT_TRUE(plane->Opened());
    EXPECT_TRUE(States::isARMode);
    switcher->On(false);
    EXPECT_FALSE(plane->Opened());
    EXPECT_FALSE(States::isARMode);
    EXPECT_TRUE(States::shouldShowAugmentedReality) << "the wish outlives the mode";
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(SpotterAlerts, TheButtonTogglesThePictureAndKeepsTheWish) {
    WithAlerts();
    auto* plane = MakePlane();
    auto* link = MakeLink();
    // The sensor mode was never switched on here: the button opens the picture by itself and sets
    // the wish and the AR flag with it.
    link->ToggleReality();
    EXPECT_TRUE(plane->Opened());
    EXPECT_TRUE(States::shouldShowAugmentedReality);
    EXPECT_TRUE(States::isARMode);
    link->ToggleReality();
    EXPECT_FALSE(plane->Opened());
    // Closing by the button clears the wish, unlike switching the sensor mode off, which keeps it
    // for the next time.
    EXPECT_FALSE(States::shouldShowAugmentedReality);
    EXPECT_FALSE(States::isARMode);
}

TEST_F(SpotterAlerts, ARefusedCameraAlertsAndForgetsTheWish) {
    WithAlerts();
    permission->granted = false;
    permission->answer = false;
    auto* plane = MakePlane();
    auto* link = MakeLink();
    link->ToggleReality();
    EXPECT_FALSE(plane->Opened());
    // The fake confirms this alert, yet the picture stays closed and the wish is forgotten.
    EXPECT_EQ(alerts->shown, std::vector<SpotterError>{SpotterError::CameraPermissionDenied});
    EXPECT_FALSE(States::shouldShowAugmentedReality);
    EXPECT_FALSE(States::isARMode);
}

TEST_F(SpotterAlerts, NoCameraAtAllAlertsAsUnavailable) {
    WithAlerts();
    // Replaces the synthetic camera chosen in SetUp. Permission stays granted, so the error must
    // be CameraUnavailable and not CameraPermissionDenied.
    Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::None);
    auto* plane = MakePlane();
    auto* link = MakeLink();
    link->ToggleReality();
    EXPECT_FALSE(plane->Opened());
    EXPECT_EQ(alerts->shown, std::vector<SpotterError>{SpotterError::CameraUnavailable});
    EXPECT_FALSE(States::shouldShowAugmentedReality);
}

} // namespace
