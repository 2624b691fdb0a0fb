/*
 * Checks the simulated phone at three levels: its raw sensor values, the values SensorDriver::Feed
 * makes of them for the engine, and the Java objects an Android app would ask. A pose goes in
 * through SetPose, and Sample then stamps it with a time, from which the rotation rate and gyro
 * time follow. The tests share one device, so each configures it first and the fixture clears it
 * afterwards.
 */
#include "platform/Sensors/SimulatedDevice.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Android/StandIns.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SensorDriver.h"

using Engine::SimulatedDevice;

namespace {
// Radians in one degree, pi / 180.
constexpr double kDeg = 0.017453292519943295;
struct DeviceTest : testing::Test {
    void TearDown() override { SimulatedDevice::Current().Configure(""); }
};
} // namespace

TEST_F(DeviceTest, RawValuesFollowThePhoneConventions) {
    auto& d = SimulatedDevice::Current();
    d.Configure("simulated,lat=48,lon=11,alt=500,year=2026");
    // Flat on a table, face up, top toward north: back camera looks down.
    d.SetPose({0, -90, 0});
    auto g = d.Gravity();
    EXPECT_NEAR(g[2], 9.81, 1e-9);
    EXPECT_NEAR(std::hypot(g[0], g[1]), 0.0, 1e-9);
    auto m = d.Magnetic();
    // The field as east, north and up, in that order.
    auto enu = d.FieldEnu();
    // Top of the screen north: device y is north, z is up.
    EXPECT_NEAR(m[1], enu[1], 1e-9);
    EXPECT_NEAR(m[2], enu[2], 1e-9);
    EXPECT_LT(m[2], -30); // microtesla, pointing down in the north
    // Declination is the angle from true north toward east, hence east as the first argument of
    // atan2.
    EXPECT_NEAR(d.Declination(), std::atan2(enu[0], enu[1]) / kDeg, 1e-12);
    Engine::InputDevices devices;
    Engine::SensorDriver::Feed(d, devices);
    ASSERT_TRUE(devices.accelerometer);
    // The raw z is +9.81 in this pose; the engine counts in units of g with the opposite sign,
    // which gives -1.
    EXPECT_NEAR(devices.accelerometer->value.z, -1.0f, 1e-6); // the engine's face up
}

TEST_F(DeviceTest, PosesRoundTripAndRatesAreRadiansPerSecond) {
    auto& d = SimulatedDevice::Current();
    d.Configure("simulated");
    // The poses stay clear of altitudes of 90 and -90, where azimuth and roll turn about the same
    // axis and can't be told apart.
    for (SimulatedDevice::Pose p : {SimulatedDevice::Pose{30, 40, 0}, {200, -20, 10}, {300, 5, -30}}) {
        d.SetPose(p);
        auto back = d.pose();
        EXPECT_NEAR(back.azimuth, p.azimuth, 1e-9);
        EXPECT_NEAR(back.altitude, p.altitude, 1e-9);
        EXPECT_NEAR(back.roll, p.roll, 1e-9);
    }
    d.SetPose({0, 0, 0});
    // Before the first Sample there is no time and no accuracy yet.
    EXPECT_EQ(d.GyroTime(), 0.0);
    EXPECT_EQ(d.MagneticAccuracy(), -1);
    // A rate needs two samples: it is the change of pose between them divided by the time between
    // them.
    d.Sample(1.0);
    d.SetPose({20, 0, 0});
    d.Sample(1.5);
    auto r = d.RotationRate();
    // 20 degrees in half a second about the device's y axis (toward the east is clockwise from above),
    // in radians per second.
    EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), 40.0 * kDeg, 1e-9);
    EXPECT_NEAR(r[1], -40.0 * kDeg, 1e-9);
    EXPECT_EQ(d.GyroTime(), 1.5);
    EXPECT_EQ(d.MagneticAccuracy(), 3);
}

TEST_F(DeviceTest, SettingsAndThePlugInStandIn) {
    auto& d = SimulatedDevice::Current();
    d.Configure("nothing");
    EXPECT_FALSE(d.present);
    // An unknown setting such as bogus is passed over, and the others still apply.
    d.Configure("simulated,accuracy=1,compass=0,azimuth=90,bogus=1");
    EXPECT_TRUE(d.present);
    EXPECT_EQ(d.accuracy, 1);
    EXPECT_FALSE(d.hasMagnetometer);
    EXPECT_NEAR(d.pose().azimuth, 90.0, 1e-9);

    Engine::Android::AndroidJavaClass player(Engine::Android::kPlayerClass);
    // Walks from the activity to its application context and on to the sensor service, as Java
    // code on a phone does.
    auto context = player.GetStatic<Engine::Android::AndroidJavaObject>("currentActivity")
                       .Call<Engine::Android::AndroidJavaObject>("getApplicationContext");
    auto manager = context.Call<Engine::Android::AndroidJavaObject>("getSystemService", "sensor");
    ASSERT_FALSE(manager.IsNull());
    // The lookup for type 2 follows hasMagnetometer at the time of the call: null with compass=0,
    // and found through the same manager once the flag is set.
    EXPECT_TRUE(manager.Call<Engine::Android::AndroidJavaObject>("getDefaultSensor", int32_t(2)).IsNull());
    d.hasMagnetometer = true;
    EXPECT_FALSE(manager.Call<Engine::Android::AndroidJavaObject>("getDefaultSensor", int32_t(2)).IsNull());

    Engine::Android::AndroidJavaClass cls("com.morvanetechnology.gyrocompass.SensorPlugin");
    auto plugin = cls.CallStatic<Engine::Android::AndroidJavaObject>("getInstance");
    auto state = plugin.Call<Engine::Android::AndroidJavaObject>("SensorState");
    // The configured accuracy of 1 shows only after a sample; until then the state says -1.
    EXPECT_EQ(state.Get<int32_t>("magneticAccuracy"), -1);
    d.Sample(2.0);
    // The same object, refreshed in place.
    EXPECT_EQ(state.Get<int32_t>("magneticAccuracy"), 1);
    EXPECT_EQ(state.Get<double>("gyroTime"), 2.0);
    plugin.Call("Stop");
    // After Stop a new sample no longer reaches the state object, so it keeps the time 2.0.
    d.Sample(3.0);
    EXPECT_EQ(state.Get<double>("gyroTime"), 2.0);
    plugin.Call("Resume");
    // Resume brings in the latest sample at once, without waiting for another.
    EXPECT_EQ(state.Get<double>("gyroTime"), 3.0);
    EXPECT_EQ(plugin.Call<Engine::Android::JavaValue::Doubles>("GyroRotation").size(), 4u);
    // The plug-in takes longitude before latitude, while DeclinationAt takes latitude first;
    // mixing them up would compare two different places.
    plugin.Call("RefreshDeclination", 11.0f, 48.0f, 500.0f);
    // The plug-in answers in float, hence the wider tolerance.
    EXPECT_NEAR(plugin.Call<float>("MagneticDeclination"), d.DeclinationAt(48, 11, 500), 1e-4);
}
