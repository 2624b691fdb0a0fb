#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/AndroidPermissions.h"
#include "common/LocationService/AndroidLocationService.h"
#include "common/LocationService/LocationManager.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

using Engine::Android::StandInSettings;
using Morvane::LocationService::AndroidLocationService;
using Morvane::LocationService::LocationError;
using Morvane::LocationService::LocationManager;
using Morvane::LocationService::LocationPtr;

namespace {

// The manager over the plug-in stand-in, with a scripted receiver: each frame
// the test may move the fix the stand-in reports.
class LocationServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandInSettings::ResetForTests();
        Morvane::AndroidPermissions::ResetForTests();
        LocationManager::ResetForTests();
        loop = std::make_unique<TestSupport::MainLoop>();
    }
    void TearDown() override {
        loop.reset();
        LocationManager::ResetForTests();
        Morvane::AndroidPermissions::ResetForTests();
        StandInSettings::ResetForTests();
    }
    LocationManager& Manager() {
        auto* m = LocationManager::Instance();
        if (!subscribed) {
            subscribed = true;
            m->OnError.Subscribe([this](LocationError e) { errors.push_back(e); });
            m->OnLocationUpdated.Subscribe([this](LocationPtr l) { fixes.push_back(l); });
            m->OnStarted.Subscribe([this] { ++starts; });
            m->OnStopped.Subscribe([this] { ++stops; });
        }
        return *m;
    }
    // A frame in which the plug-in thread has delivered what it was asked.
    void Frame(double dt = 1.0 / 60) {
        Engine::Android::PluginThread::WaitIdle();
        loop->Frame(dt);
    }

    TestSupport::SettingsHome home;
    std::unique_ptr<TestSupport::MainLoop> loop;
    bool subscribed = false;
    std::vector<LocationError> errors;
    std::vector<LocationPtr> fixes;
    int starts = 0, stops = 0;
};

} // namespace

TEST_F(LocationServicesTest, WithoutAReceiverNothingIsAllowedOrReported) {
    StandInSettings::SetLocation(std::nullopt);
    auto& m = Manager();
    EXPECT_FALSE(m.IsLocationServiceAvailable());
    m.RequestLocation(false);
    Frame();
    EXPECT_FALSE(m.IsUpdating());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocationServicesTest, PermissionRulesBelowAndAboveSdk23) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{48.85, 2.35, 35});
    StandInSettings::SetPermissionsPreGranted(false);
    StandInSettings::SetPermissionAnswer("android.permission.ACCESS_FINE_LOCATION", StandInSettings::Denied);
    auto& m = Manager();
    // Not asked by the user: no prompt, nothing raised.
    m.RequestLocation(false);
    Frame();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(m.IsUpdating());

    // Below 23 there is no prompt to show: the user has location off for the app.
    StandInSettings::SetSdkInt(22);
    m.RequestLocation(true);
    EXPECT_EQ(errors, (std::vector<LocationError>{LocationError::NotAllowedByUser}));

    // From 23 on the request prompts; a denial is reported once the answer arrives.
    errors.clear();
    StandInSettings::SetSdkInt(23);
    m.RequestLocation(true);
    EXPECT_TRUE(errors.empty());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(errors, (std::vector<LocationError>{LocationError::PermissionDenied}));
    EXPECT_FALSE(m.IsUpdating());
}

TEST_F(LocationServicesTest, GrantedPermissionStartsOnTheNextRequest) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{48.85, 2.35, 35});
    StandInSettings::SetPermissionsPreGranted(false);
    StandInSettings::SetSdkInt(30);
    auto& m = Manager();
    m.RequestLocation(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(m.IsUpdating()); // granting starts nothing by itself
    EXPECT_TRUE(m.IsLocationServiceAllowed());
    m.OnApplicationPause(false); // back from the background
    Frame();
    EXPECT_TRUE(m.IsUpdating());
}

TEST_F(LocationServicesTest, TwoFixesFiveHundredMetresApartSettle) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{48.85, 2.35, 35});
    auto& m = Manager();
    m.RequestLocation(false);
    Frame(); // started
    Frame(); // first fix: no earlier one, keeps running
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0]->type, Morvane::LocationService::Location::Type::GPS);
    EXPECT_EQ(fixes[0]->id, -1);
    EXPECT_TRUE(m.IsUpdating());
    // The next fix 500 m north stops the receiver.
    m.RequestLocation(false); // while updating: no restart
    StandInSettings::SetLocation(StandInSettings::LocationFix{48.85 + 500 / 110946.26, 2.35, 35});
    // The plug-in reports a new fix only after a new start; emulate the receiver moving.
    Engine::Android::AndroidJavaClass plugin(AndroidLocationService::kPluginClass);
    auto instance = plugin.CallStatic<Engine::Android::AndroidJavaObject>("getInstance", nullptr);
    instance.Call("Start", 10.0f);
    Frame();
    EXPECT_EQ(fixes.size(), 2u);
    EXPECT_FALSE(m.IsUpdating());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocationServicesTest, IdenticalFixesReportOnceAndSettle) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{-33.86, 151.2, 5});
    auto& m = Manager();
    m.RequestLocation(false);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(fixes.size(), 1u);
    EXPECT_FALSE(m.IsUpdating());
}

TEST_F(LocationServicesTest, NoFixForSixtySecondsTimesOutAndRestarts) {
    // A receiver that never answers is reported after 60 s, not waited for forever.
    StandInSettings::SetLocation(StandInSettings::LocationFix{10, 10, 0});
    auto& m = Manager();
    m.RequestLocation(false);
    Frame();
    ASSERT_TRUE(m.IsUpdating());
    StandInSettings::SetLocation(std::nullopt);
    Engine::Android::AndroidJavaClass plugin(AndroidLocationService::kPluginClass);
    plugin.CallStatic<Engine::Android::AndroidJavaObject>("getInstance", nullptr).Call("Start", 10.0f);
    fixes.clear();
    for (int i = 0; i < 59 * 4; ++i) Frame(0.25);
    EXPECT_TRUE(errors.empty());
    for (int i = 0; i < 8; ++i) Frame(0.25);
    EXPECT_EQ(errors, (std::vector<LocationError>{LocationError::TimeOut}));
    EXPECT_TRUE(m.IsUpdating());
    EXPECT_GE(starts, 2);
}

TEST_F(LocationServicesTest, FixesFiveKilometresApartForSixtySecondsTimeOutAndRestart) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{10, 10, 0});
    auto& m = Manager();
    m.RequestLocation(false);
    Frame();
    Engine::Android::AndroidJavaClass plugin(AndroidLocationService::kPluginClass);
    auto instance = plugin.CallStatic<Engine::Android::AndroidJavaObject>("getInstance", nullptr);
    // The receiver jumps 5 km every frame and never settles. The first jump
    // leaves the start place, which the first frame may already have read.
    for (int i = 0; i < 61 * 4; ++i) {
        StandInSettings::SetLocation(StandInSettings::LocationFix{10 + ((i + 1) % 2) * 5000 / 110946.26, 10, 0});
        instance.Call("Start", 10.0f);
        Frame(0.25);
    }
    EXPECT_GT(fixes.size(), 200u);
    EXPECT_EQ(errors, (std::vector<LocationError>{LocationError::TimeOut}));
    EXPECT_TRUE(m.IsUpdating());
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
}
