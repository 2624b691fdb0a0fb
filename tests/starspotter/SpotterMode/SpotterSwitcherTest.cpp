#include "starspotter/SpotterMode/SpotterSwitcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Analytics/Analytics.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/LogCapture.h"
#include "tests/starspotter/PointingFixture.h"

using namespace Morvane::StarSpotter;
using Engine::SimulatedDevice;

namespace {

class Switcher : public TestSupport::PointingFixture {
protected:
    void SetUp() override {
        PointingFixture::SetUp();
        Morvane::Metrics::Analytics::ResetForTests();
        analytics = std::make_shared<TestSupport::AnalyticsRecorder>();
        Morvane::Metrics::Analytics::AddAnalytics(analytics);
    }
    void TearDown() override {
        Morvane::Metrics::Analytics::ResetForTests();
        PointingFixture::TearDown();
    }
    // The switcher on its own object, with every event written down.
    SpotterSwitcher& Make() {
        auto* s = Engine::SceneObject::Create("SpotterSwitcher")->AddComponent<SpotterSwitcher>();
        s->SpotterWillChange.Subscribe([this](bool on) { seen.push_back(on ? "will on" : "will off"); });
        s->SpotterDidChange.Subscribe([this](bool on) { seen.push_back(on ? "did on" : "did off"); });
        s->ErrorOccured.Subscribe([this](SpotterError e) { errors.push_back(e); });
        return *s;
    }
    // The device at rest at a pose for a while, with the mode's front running.
    void Hold(SimulatedDevice::Pose pose, int frames, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) Frame(pose, dt);
    }
    // A hand's lift: from one altitude to another over the given time.
    void Lift(double fromAltitude, double toAltitude, double seconds, double dt = 0.02) {
        int n = static_cast<int>(seconds / dt);
        for (int i = 1; i <= n; ++i) Frame({0, fromAltitude + (toAltitude - fromAltitude) * i / n, 0}, dt);
    }
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics;
    std::vector<std::string> seen;
    std::vector<SpotterError> errors;
};

} // namespace

TEST_F(Switcher, SwitchingLogsReportsAndKeepsTheScreenAwakeOnlyWhileOn) {
    TestSupport::LogCapture log;
    auto& s = Make();
    ASSERT_EQ(s.spotter(), front);
    s.On(true);
    EXPECT_TRUE(s.On());
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    s.On(true); // already on: nothing
    s.On(false);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
    EXPECT_EQ(seen, (std::vector<std::string>{"will on", "did on", "will off", "did off"}));
    EXPECT_EQ(log.CountStartingWith("SpotterSwitcher.On = True"), 1u);
    EXPECT_EQ(log.CountStartingWith("SpotterSwitcher.On = False"), 1u);
    auto settings = analytics->Named("Settings");
    ASSERT_EQ(settings.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(settings[i].parameters.size(), 2u);
        EXPECT_EQ(settings[i].Get("Id"), "StarSpotter");
        EXPECT_EQ(settings[i].Get("Status"), i == 0 ? "On" : "Off");
    }
    EXPECT_EQ(settings[0].parameters[0].first, "Id"); // in this order
}

TEST_F(Switcher, SwitchingOnRestartsTheCompassAndLeavesArOff) {
    auto& s = Make();
    front->Start();
    Morvane::InputWrapper::CompassEnabled(false);
    front->ARSupported(true);
    front->AROn(true);
    s.On(true);
    EXPECT_TRUE(Morvane::InputWrapper::CompassEnabled());
    EXPECT_FALSE(front->AROn());
    int asked = 0;
    s.ARKitPermission = [&] {
        ++asked;
        return ARKitPermissionType::Granted;
    };
    s.UpdateSpotterState();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(s.IsAllowToUseARKit());
    EXPECT_TRUE(s.IsARKitPermissionGranted());
    s.ARKitPermission = [] { return ARKitPermissionType::Denied; };
    EXPECT_FALSE(s.IsARKitPermissionGranted());
    EXPECT_FALSE(s.IsARKitFeatureAvailable());
}

TEST_F(Switcher, LowAccuracyIsReportedOnlyForUnreliableAndLow) {
    struct Case {
        int accuracy; // what the compass reports; -2: no report yet
        bool low;
    };
    for (Case c : {Case{0, true}, {1, true}, {2, false}, {3, false}, {-2, false}}) {
        SCOPED_TRACE(c.accuracy);
        errors.clear();
        Configure("simulated"); // a fresh device has reported nothing
        front->Start();
        if (c.accuracy >= 0) {
            SimulatedDevice::Current().accuracy = c.accuracy;
            Hold({0, 0, 0}, 2);
        } else {
            front->GyroCompass().plugin->UpdateState();
        }
        ASSERT_EQ(front->GyroCompass().Accuracy(), c.accuracy >= 0 ? c.accuracy : -1);
        auto& s = Make();
        s.SetOnWithChecks(true, false);
        EXPECT_TRUE(s.On()); // on in every case
        EXPECT_EQ(errors, c.low ? std::vector<SpotterError>{SpotterError::LowAccuracy} : std::vector<SpotterError>{});
        s.On(false);
    }
}

TEST_F(Switcher, ChecksReportTheirErrorsAndLeaveTheModeOff) {
    // No compass and no calibration of the user's own.
    Configure("simulated,compass=0");
    auto& s = Make();
    EXPECT_TRUE(s.IsAvailable()); // a gyroscope is enough to offer it
    s.SetOnWithChecks(true, false);
    EXPECT_FALSE(s.On());
    EXPECT_EQ(errors, std::vector<SpotterError>{SpotterError::NoCompass});
    // Once the user turned the heading by hand it may go on.
    front->Start();
    Hold({0, 0, 0}, 3);
    front->CalibrationOnMove(15);
    front->CalibrationOnEnd();
    ASSERT_TRUE(front->UserCalibrationDelta());
    s.SetOnWithChecks(true, false);
    EXPECT_TRUE(s.On());
    EXPECT_EQ(errors.size(), 1u);
    // No device at all.
    Configure("");
    auto& none = Make();
    EXPECT_FALSE(none.IsAvailable());
    none.SetOnWithChecks(true, false);
    EXPECT_FALSE(none.On());
    EXPECT_EQ(errors.back(), SpotterError::NoSensors);
}

TEST_F(Switcher, TheVetoIsAskedWithWhereTheRequestCameFrom) {
    auto& s = Make();
    std::vector<bool> asked;
    s.IsAllowedToOn = [&](bool lift) {
        asked.push_back(lift);
        return false;
    };
    s.SetOnWithChecks(true, false);
    EXPECT_FALSE(s.On());
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(seen.empty());
}

TEST_F(Switcher, LiftingTheDeviceTowardTheSkySwitchesTheModeOn) {
    struct Case {
        double from, to;
        bool on;
    };
    // 60 degrees up with the screen turning down; the same 60 degrees with
    // the screen still facing up (looking at the ground) is no lift; 40 is
    // too little.
    for (Case c : {Case{0, 60, true}, {-90, -30, false}, {10, 50, false}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto& s = Make();
        front->Start();
        Hold({0, c.from, 0}, 150); // longer than the 2-second window
        Lift(c.from, c.to, 0.6);
        Hold({0, c.to, 0}, 5);
        EXPECT_EQ(s.On(), c.on);
        s.On(false);
        s.sceneObject()->SetActive(false);
    }
}

TEST_F(Switcher, ALiftRunsTheManualHookInsteadWhenSet) {
    auto& s = Make();
    int ran = 0;
    s.SetOnManuallyWhenDeviceLifted = [&] { ++ran; };
    front->Start();
    Hold({0, 0, 0}, 30);
    Lift(0, 60, 0.6);
    EXPECT_FALSE(s.On());
    EXPECT_GE(ran, 1);
    // While a panel is open nothing is detected.
    s.Active(false);
    ran = 0;
    Hold({0, 0, 0}, 30);
    Lift(0, 60, 0.6);
    EXPECT_EQ(ran, 0);
}

TEST_F(Switcher, AFastTurnHidesTheSamplesOfTheNextFiftyMilliseconds) {
    auto& s = Make();
    front->Start();
    Hold({0, 0, 0}, 30);
    // A jerk of 20 degrees in one frame of 20 ms: 1000 degrees a second.
    Frame({0, 20, 0});
    float jerk = s.badRotationRateTime();
    EXPECT_GT(jerk, 0.0f);
    EXPECT_NEAR(jerk, Engine::Time::realtimeSinceStartup(), 1e-6);
    // Samples up to the jerk and 50 ms after it do not count.
    EXPECT_EQ(s.MaxLift(jerk + SpotterSwitcher::BadRotationRateVeto,
                        static_cast<Engine::Quaternion>(front->OutputRotation())),
              -std::numeric_limits<float>::infinity());
    // Before it the view was lower: those samples would count as a lift.
    EXPECT_GT(s.MaxLift(jerk - 1.0f, static_cast<Engine::Quaternion>(front->OutputRotation())), 3.0f);
}

TEST_F(Switcher, KeepsTheLatest120Samples) {
    auto& s = Make();
    front->Start();
    Hold({0, 0, 0}, 121);
    ASSERT_EQ(s.gyroCompassValues().size(), 120u);
    float oldest = s.gyroCompassValues().front().time;
    Hold({0, 0, 0}, 1);
    EXPECT_EQ(s.gyroCompassValues().size(), 120u);
    EXPECT_GT(s.gyroCompassValues().front().time, oldest);
}

TEST_F(Switcher, PauseSwitchesOffAndReturnSwitchesOnWithoutTheArHook) {
    auto& s = Make();
    s.On(true);
    int asked = 0;
    s.ARKitPermission = [&] {
        ++asked;
        return ARKitPermissionType::Granted;
    };
    player->Pause();
    EXPECT_FALSE(s.On());
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
    int askedWhileOff = asked;
    player->Resume();
    EXPECT_TRUE(s.On());
    // Going on asks IsAllowToUseARKit once, but never NeedToAskARKitPermission.
    EXPECT_EQ(asked - askedWhileOff, 1);
    // Off before the pause: off after it.
    s.On(false);
    player->Pause();
    player->Resume();
    EXPECT_FALSE(s.On());
}
