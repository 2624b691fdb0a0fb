#include "platform/Input/SensorDriver.h"

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Input/InputDevices.h"

using Engine::InputDevices;
using Engine::SensorDriver;
using Engine::SimulatedDevice;

namespace {
struct DriverTest : testing::Test {
    void TearDown() override {
        SimulatedDevice::Current().Configure("");
        SensorDriver::Current().SetTrace({});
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
    EXPECT_NEAR(p.azimuth, 20.0, 1e-9);
    EXPECT_NEAR(p.altitude, 5.0, 1e-9);
    in.keyboard->held.insert(InputDevices::Key::LeftShift);
    driver.Step(in, 1.1);
    EXPECT_NEAR(SimulatedDevice::Current().pose().roll, 10.0, 1e-9);
    in.mouse->right = false;
    in.keyboard->held.clear();
    in.keyboard->pressedThisFrame.insert(InputDevices::Key::L);
    driver.Step(in, 1.2);
    p = SimulatedDevice::Current().pose();
    EXPECT_NEAR(p.altitude, 60.0, 1e-9);
    EXPECT_NEAR(p.roll, 0.0, 1e-9);
    ASSERT_TRUE(in.accelerometer);
    EXPECT_GT(in.accelerometer->value.z, 0.0f); // the screen faces down
    EXPECT_NEAR(SimulatedDevice::Current().GyroTime(), 1.2, 1e-12);
    in.keyboard->pressedThisFrame = {InputDevices::Key::H};
    driver.Step(in, 1.3);
    EXPECT_NEAR(in.accelerometer->value.z, -1.0f, 1e-6);
}

TEST_F(DriverTest, ReplaysATraceAndLeavesAnAbsentDeviceAlone) {
    std::string path = testing::TempDir() + "/sensor-trace.txt";
    std::ofstream(path) << "# time azimuth altitude roll\n0 350 0 0\n2, 10, 40, 20\n";
    auto& driver = SensorDriver::Current();
    ASSERT_TRUE(driver.LoadTrace(path));
    auto mid = driver.TraceAt(1.0);
    EXPECT_NEAR(mid.azimuth, 360.0, 1e-9); // across north, not round the back
    EXPECT_NEAR(mid.altitude, 20.0, 1e-9);
    EXPECT_NEAR(driver.TraceAt(5).roll, 20.0, 1e-9);
    InputDevices in;
    driver.Step(in, 1.0);
    EXPECT_FALSE(in.accelerometer); // no device: nothing fed
    SimulatedDevice::Current().Configure("simulated");
    driver.Step(in, 1.5);
    EXPECT_NEAR(SimulatedDevice::Current().pose().altitude, 30.0, 1e-9);
    EXPECT_FALSE(driver.LoadTrace(testing::TempDir() + "/missing-trace.txt"));
    std::remove(path.c_str());
}
