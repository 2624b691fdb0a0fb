/*
 * Tests the driver that moves the simulated device, by mouse and keys or from a recorded trace,
 * and feeds its sensor values into InputDevices. Each Step takes an absolute time in seconds, so
 * the tests choose the times and get exact poses. Device, driver and screen are shared by the
 * process, and the fixture puts them back after each test.
 */
#include "platform/Input/SensorDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"

using Engine::InputDevices;
using Engine::SensorDriver;
using Engine::SimulatedDevice;

namespace {
struct DriverTest : testing::Test {
    // The screen's orientation decides the roll at which the phone is held, so the expected rolls
    // of 0 need portrait.
    void SetUp() override { Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait); }
    void TearDown() override {
        SimulatedDevice::Current().Configure("");
        SensorDriver::Current().Reset();
        Engine::Screen::ResetForTests();
    }
};
} // namespace

TEST_F(DriverTest, RightDragTurnsAndKeysLiftOrLayFlat) {
    SimulatedDevice::Current().Configure("simulated,azimuth=10,altitude=0");
    InputDevices in;
    in.mouse = InputDevices::Mouse{};
    in.keyboard = InputDevices::Keyboard{};
    in.mouse->right = true;
    in.mouse->delta = {40, 20};
    auto& driver = SensorDriver::Current();
    driver.Step(in, 1.0);
    auto p = SimulatedDevice::Current().pose();
    // The drag turns a quarter of a degree per unit: 10 + 40 / 4 = 20 for the azimuth, 0 + 20 / 4
    // = 5 for the altitude.
    EXPECT_NEAR(p.azimuth, 20.0, 1e-9);
    EXPECT_NEAR(p.altitude, 5.0, 1e-9);
    // With Shift held the same drag of 40 goes into roll, giving 10 degrees, and the altitude
    // stays at 5, where the lift below starts.
    in.keyboard->held.insert(InputDevices::Key::LeftShift);
    driver.Step(in, 1.1);
    EXPECT_NEAR(SimulatedDevice::Current().pose().roll, 10.0, 1e-9);
    // The delta stays in the struct, so the button must be let go or the next steps would keep
    // turning.
    in.mouse->right = false;
    in.keyboard->held.clear();
    in.keyboard->pressedThisFrame.insert(InputDevices::Key::L);
    driver.Step(in, 1.2);
    // No frame loop runs here, so the test itself ends the key press after one step.
    in.keyboard->pressedThisFrame.clear();
    // Lifted over half a second, as a hand does: halfway after a quarter.
    driver.Step(in, 1.45);
    p = SimulatedDevice::Current().pose();
    // The lift began at 1.2, so 1.45 is halfway through: altitude 32.5 on the way from 5 to 60,
    // and roll 5 on the way from 10 to 0.
    EXPECT_NEAR(p.altitude, (5.0 + 60.0) / 2, 1e-9);
    EXPECT_NEAR(p.roll, 5.0, 1e-9);
    driver.Step(in, 1.7);
    p = SimulatedDevice::Current().pose();
    EXPECT_NEAR(p.altitude, 60.0, 1e-9);
    EXPECT_NEAR(p.roll, 0.0, 1e-9);
    ASSERT_TRUE(in.accelerometer);
    EXPECT_GT(in.accelerometer->value.z, 0.0f); // the screen faces down
    EXPECT_NEAR(SimulatedDevice::Current().GyroTime(), 1.7, 1e-12);
    // At 110 degrees a second, well under a jerk's 15 radians a second.
    ASSERT_TRUE(in.gyroscope);
    // 110 degrees a second is about 1.92 radians a second; the bound leaves room for the roll that
    // eases out at the same time.
    EXPECT_LT(in.gyroscope->value.magnitude(), 3.0f);
    in.keyboard->pressedThisFrame = {InputDevices::Key::H};
    driver.Step(in, 1.8);
    in.keyboard->pressedThisFrame.clear();
    // Laying flat began at 1.8, so at 2.4 its half second is over.
    driver.Step(in, 2.4);
    EXPECT_NEAR(in.accelerometer->value.z, -1.0f, 1e-6);
}

TEST_F(DriverTest, ReplaysATraceAndLeavesAnAbsentDeviceAlone) {
    std::string path = testing::TempDir() + "/sensor-trace.txt";
    // One row is split by spaces and the other by commas, and both must load. The temporary stream
    // closes the file at the end of the statement, before LoadTrace reads it.
    std::ofstream(path) << "# time azimuth altitude roll\n0 350 0 0\n2, 10, 40, 20\n";
    auto& driver = SensorDriver::Current();
    ASSERT_TRUE(driver.LoadTrace(path));
    auto mid = driver.TraceAt(1.0);
    // From 350 to 10 the short way is 20 degrees, so halfway is 360; plain averaging would give
    // 180. The result is not wrapped to 0.
    EXPECT_NEAR(mid.azimuth, 360.0, 1e-9); // across north, not round the back
    EXPECT_NEAR(mid.altitude, 20.0, 1e-9);
    // Past the last row, at 2 seconds, the last pose holds.
    EXPECT_NEAR(driver.TraceAt(5).roll, 20.0, 1e-9);
    InputDevices in;
    driver.Step(in, 1.0);
    EXPECT_FALSE(in.accelerometer); // no device: nothing fed
    SimulatedDevice::Current().Configure("simulated");
    driver.Step(in, 1.5);
    // The trace is still loaded once a device appears: 1.5 of 2 seconds is three quarters of the
    // way to 40.
    EXPECT_NEAR(SimulatedDevice::Current().pose().altitude, 30.0, 1e-9);
    EXPECT_FALSE(driver.LoadTrace(testing::TempDir() + "/missing-trace.txt"));
    std::remove(path.c_str());
}

// The poses are the screen's; the phone is held turned with the screen, so
// the screen's own turn of the view makes the shown horizon level again.
TEST_F(DriverTest, ThePhoneIsHeldTurnedAsTheScreenIs) {
    struct Case {
        Engine::ScreenOrientation orientation;
        double roll;
    };
    for (Case c : {Case{Engine::ScreenOrientation::Portrait, 0},
                   {Engine::ScreenOrientation::LandscapeLeft, -90},
                   {Engine::ScreenOrientation::LandscapeRight, 90}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        Engine::Screen::SetOrientation(c.orientation);
        SimulatedDevice::Current().Configure("simulated,azimuth=30,altitude=20");
        SimulatedDevice::Current().SetPose({30, 20, c.roll});
        InputDevices in;
        in.mouse = InputDevices::Mouse{};
        in.mouse->right = true;
        in.mouse->delta = {40, 0};
        SensorDriver::Current().Step(in, 1.0);
        auto p = SimulatedDevice::Current().pose();
        EXPECT_NEAR(p.azimuth, 40.0, 1e-9); // the drag turns the view, whatever the hold
        EXPECT_NEAR(p.altitude, 20.0, 1e-9);
        // Compared modulo a full turn, so that 270 would pass for -90.
        EXPECT_NEAR(std::remainder(p.roll - c.roll, 360.0), 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(SensorDriver::HoldRoll(), c.roll);
    }
}
