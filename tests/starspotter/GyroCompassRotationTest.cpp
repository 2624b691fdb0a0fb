/*
 * Feeds a simulated device with poses, a magnetic field and sample times, and checks the attitude
 * that GyroCompassRotation derives from gyroscope and compass. A test configures the device, calls
 * Start, samples a reading and then either takes it up through plugin->UpdateState to inspect one
 * path, or calls Update to run the whole fusion with the frame time set by BeginFrame. The device,
 * the screen and the compass switch are shared by the process, so the fixture puts them into a
 * known state.
 */
#include "starspotter/Sensors/Gyrocompass/GyroCompassRotation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "common/Input/NewInput.h"
#include "platform/Core/Screen.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/GyrocompassPluginAndroid.h"

using namespace Morvane::StarSpotter;
using Engine::SimulatedDevice;
using Q = QuaternionD;

namespace {

constexpr double kDeg = 0.017453292519943295;

// 8 degrees east, 60 degrees dip, 20 microtesla horizontal.
void ConfigureDevice(const std::string& settings = "simulated") {
    auto& d = SimulatedDevice::Current();
    d.Configure(settings);
    double h = 20.0;
    // The components point east, north and up: about 2.78, 19.81 and -34.64, the last one negative
    // because the field dips into the ground.
    d.fieldOverride = SimulatedDevice::Vec{h * std::sin(8 * kDeg), h * std::cos(8 * kDeg), -h * std::tan(60 * kDeg)};
}

// Folds an angle into -180 to 180, so that headings on either side of north compare as close:
// 359.9 becomes -0.1.
double Wrap(double a) { return std::remainder(a, 360.0); }

class Fusion : public testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetForTests();
        ConfigureDevice();
        Morvane::InputWrapper::CompassEnabled(false);
    }
    void TearDown() override { SimulatedDevice::Current().Configure(""); }
    GyroCompassRotation fusion;
};

struct PoseCase {
    double az, alt, roll;
};

} // namespace

TEST_F(Fusion, GyroscopeAndCompassAgreeWithTheScriptedPose) {
    fusion.Start();
    for (PoseCase p : {PoseCase{0, 0, 0}, {90, 0, 0}, {30, 40, 0}, {200, -20, 0}, {45, 60, 15}, {300, 5, -30}}) {
        SCOPED_TRACE(testing::Message() << p.az << " " << p.alt << " " << p.roll);
        auto& d = SimulatedDevice::Current();
        d.SetPose({p.az, p.alt, p.roll});
        // Sample produces readings for the new pose and UpdateState takes them up. Without both,
        // the rotations below would still belong to the previous pose.
        d.Sample(1.0);
        fusion.plugin->UpdateState();
        Vector3D view = fusion.GyroRotation() * Vector3D(0, 0, 1);
        // The viewing axis is expressed as x east, y up and z north, so azimuth 90 at altitude 0
        // gives (1, 0, 0).
        EXPECT_NEAR(view.x, std::sin(p.az * kDeg) * std::cos(p.alt * kDeg), 1e-6);
        EXPECT_NEAR(view.y, std::sin(p.alt * kDeg), 1e-6);
        EXPECT_NEAR(view.z, std::cos(p.az * kDeg) * std::cos(p.alt * kDeg), 1e-6);
        // On success the result is left in fusion.compass, which the heading below reads, so a
        // false return has to end the test.
        ASSERT_TRUE(fusion.CompassRotation(fusion.plugin->Gravity()));
        fusion.plugin->RefreshDeclination(0, 0, 0);
        // The compass attitude refers to magnetic north. At azimuth 90 it reads 82, and the
        // declination of 8 degrees brings it to the true heading of the gyroscope.
        double compassHeading = GyroCompassRotation::Heading(fusion.compass) + fusion.plugin->MagneticDeclination();
        EXPECT_NEAR(Wrap(compassHeading - GyroCompassRotation::Heading(fusion.GyroRotation())), 0.0, 1e-3);
    }
}

TEST_F(Fusion, UprightFacingNorthIsTheIdentityOnBothPaths) {
    // Without an east component magnetic and true north coincide, so both paths have to give the
    // same attitude with no declination added.
    SimulatedDevice::Current().fieldOverride = SimulatedDevice::Vec{0, 20, -34.6};
    fusion.Start();
    SimulatedDevice::Current().Sample(1.0);
    fusion.plugin->UpdateState();
    Q g = fusion.GyroRotation();
    ASSERT_TRUE(fusion.CompassRotation(fusion.plugin->Gravity()));
    // A quaternion and its negative are the same rotation, hence the absolute value of w.
    for (const Q& q : {g, fusion.compass}) EXPECT_NEAR(std::abs(q.w), 1.0, 1e-9) << q.x << " " << q.y << " " << q.z;
}

TEST_F(Fusion, BeforeStartNothingIsReady) {
    EXPECT_FALSE(fusion.Ready());
    EXPECT_EQ(fusion.Accuracy(), -1);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    EXPECT_NEAR(std::abs(fusion.OutputRotation().w), 1.0, 1e-12);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    Q turned = fusion.OutputRotation();
    // w is the cosine of half the turning angle, so 2 * acos(|w|) recovers the 90 degrees of the
    // screen turn.
    EXPECT_NEAR(2 * std::acos(std::abs(turned.w)) / kDeg, 90.0, 1e-9);
    EXPECT_NEAR(std::abs(turned.z), std::sin(45 * kDeg), 1e-9); // about the viewing axis
}

TEST_F(Fusion, AccuracyIsCappedAndUnknownStaysUnknown) {
    fusion.Start();
    fusion.plugin->UpdateState();
    EXPECT_EQ(fusion.Accuracy(), -1); // no compass report yet
    // A reported 5 is cut to 3, while -1 passes through as unknown.
    for (auto [reported, shown] : {std::pair{5, 3}, {-1, -1}, {2, 2}}) {
        SimulatedDevice::Current().accuracy = reported;
        SimulatedDevice::Current().Sample(2.0);
        fusion.plugin->UpdateState();
        EXPECT_EQ(fusion.Accuracy(), shown);
    }
}

TEST_F(Fusion, WithoutGyroscopeTimeTheOutputIsTheSmoothedCompass) {
    auto& d = SimulatedDevice::Current();
    d.Configure("simulated,gyro=0,azimuth=90");
    d.fieldOverride = SimulatedDevice::Vec{0, 20, -34.6};
    fusion.Start();
    d.Sample(1.0);
    Engine::Time::BeginFrame(0.1);
    fusion.Update(0, 0, 0, true, false, 60);
    // One step of 2 x 0.1 from the identity toward the compass attitude at 90 degrees.
    EXPECT_NEAR(Wrap(GyroCompassRotation::Heading(fusion.output)), 0.2 * 90.0, 0.5);
    // The frame time stays at 0.1, so each call closes another fifth of the gap. After 200 calls
    // 0.8^200 of it is left, practically nothing.
    for (int i = 0; i < 200; ++i) fusion.Update(0, 0, 0, true, false, 60);
    EXPECT_NEAR(Wrap(GyroCompassRotation::Heading(fusion.output)), 90.0, 1e-3);
}

TEST_F(Fusion, FusedOutputFollowsTheDeviceAndTheCompassIsReleasedOnlyWithTheModeOff) {
    for (bool spotterOn : {false, true}) {
        SCOPED_TRACE(spotterOn);
        // A fresh object for each pass, so that time counted in the first does not carry over into
        // the second.
        GyroCompassRotation f;
        ConfigureDevice("simulated,azimuth=30,altitude=20");
        f.Start();
        auto& d = SimulatedDevice::Current();
        double t = 0;
        int releasedAt = -1;
        // 1700 frames of 0.02 s are 34 s, enough to go past the 30 s after which the compass may
        // be released.
        for (int frame = 0; frame < 1700 && releasedAt < 0; ++frame) {
            t += 0.02;
            d.Sample(t);
            Engine::Time::BeginFrame(0.02);
            f.Update(11, 48, 500, spotterOn, true, 60);
            if (!Morvane::InputWrapper::CompassEnabled()) releasedAt = frame;
        }
        Vector3D view = f.output * Vector3D(0, 0, 1);
        EXPECT_NEAR(std::atan2(view.x, view.z) / kDeg, 30.0, 1e-3);
        EXPECT_NEAR(std::asin(view.y) / kDeg, 20.0, 1e-3);
        // Frames count from 0, so frame 1500 is step 1501, at 30.02 s.
        if (spotterOn) EXPECT_EQ(releasedAt, -1);
        else EXPECT_EQ(releasedAt, 1500); // 30 s of 0.02 s steps, the first one beyond
    }
}

TEST_F(Fusion, DeclinationIsRefreshedOnlyBeyondTheThresholds) {
    fusion.Start();
    // Without the override the field depends on the location, which the declination checks here
    // rely on.
    SimulatedDevice::Current().fieldOverride.reset();
    SimulatedDevice::Current().Sample(1.0);
    Engine::Time::BeginFrame(0.02);
    fusion.Update(11.0, 48.0, 500, true, false, 60);
    float first = fusion.MagneticDeclination();
    EXPECT_NEAR(first, Engine::SimulatedDevice::Current().DeclinationAt(48, 11, 500), 1e-4);
    struct Step {
        double lon, lat, alt;
        bool refresh;
    };
    // A difference of exactly 1000 m does not refresh, 1001 m does. It is measured from the last
    // refreshed location, not from the previous call: the third step is just 1 m above the second
    // but 1001 m above the first fix at 500.
    for (Step s : {Step{11.01, 48.0, 500, false},
                   {11.0, 48.01, 1500, false},
                   {11.0, 48.0, 1501, true},
                   {40.0, 48.0, 1501, true}}) {
        Vector3D before = fusion.location;
        fusion.Update(s.lon, s.lat, s.alt, true, false, 60);
        bool refreshed =
            !(fusion.location.x == before.x && fusion.location.y == before.y && fusion.location.z == before.z);
        EXPECT_EQ(refreshed, s.refresh) << s.lon << " " << s.lat << " " << s.alt;
    }
    EXPECT_NE(fusion.MagneticDeclination(), first);
}

TEST(GyrocompassPluginAndroid, ConvertsReadingsAndStartsUnknown) {
    SimulatedDevice::Current().Configure("simulated,azimuth=10,altitude=50");
    GyrocompassPluginAndroid p;
    EXPECT_EQ(p.MagneticAccuracy(), -1);
    EXPECT_EQ(p.GyroTime(), 0.0);
    EXPECT_EQ(p.MagneticTime(), 0.0);
    // The vector is reversed and scaled to length 1: (3, 0, 4) has length 5 and becomes (-0.6, 0,
    // -0.8). A zero vector stays zero instead of turning into NaN.
    Vector3D a = GyrocompassPluginAndroid::Opposite({3, 0, 4});
    EXPECT_NEAR(a.x, -0.6, 1e-12);
    EXPECT_NEAR(a.z, -0.8, 1e-12);
    Vector3D zero = GyrocompassPluginAndroid::Opposite({0, 0, 0});
    EXPECT_EQ(zero.magnitude(), 0.0);
    // Upward reaction in, unit gravity out (pointing down along the device).
    auto raw = SimulatedDevice::Current().Gravity();
    Vector3D g = p.Gravity();
    EXPECT_NEAR(g.magnitude(), 1.0, 1e-6);
    EXPECT_NEAR(g.x, -raw[0] / 9.81, 1e-6);
    // This test does not use the Fusion fixture, so it has to reset the shared device itself.
    SimulatedDevice::Current().Configure("");
}

TEST_F(Fusion, WithoutGyroscopeACalibrationTurnsTheCompassAttitude) {
    auto& d = SimulatedDevice::Current();
    d.Configure("simulated,gyro=0,azimuth=90");
    d.fieldOverride = SimulatedDevice::Vec{0, 20, -34.6};
    fusion.Start();
    d.Sample(1.0);
    Engine::Time::BeginFrame(0.1);
    for (int i = 0; i < 200; ++i) fusion.Update(0, 0, 0, true, false, 60);
    ASSERT_NEAR(Wrap(GyroCompassRotation::Heading(fusion.output)), 90.0, 1e-3);
    fusion.CalibrationOnMove(20);
    fusion.CalibrationOnEnd();
    ASSERT_TRUE(fusion.UserCalibrationDelta());
    EXPECT_NEAR(*fusion.UserCalibrationDelta(), 20.0f, 1e-4);
    // One update shows the whole offset, 90 + 20 = 110. Smoothing it by 0.2 per step would have
    // reached just 94.
    fusion.Update(0, 0, 0, true, false, 60);
    EXPECT_NEAR(Wrap(GyroCompassRotation::Heading(fusion.output)), 110.0, 1e-3);
    // The calibrated view turns with the device.
    d.SetPose({120, 0, 0});
    d.Sample(2.0);
    // The offset is kept while the smoothed compass moves to the new pose: 120 + 20 = 140.
    for (int i = 0; i < 200; ++i) fusion.Update(0, 0, 0, true, false, 60);
    EXPECT_NEAR(Wrap(GyroCompassRotation::Heading(fusion.output)), 140.0, 1e-3);
}
