#pragma once
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SensorDriver.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"

namespace TestSupport {

constexpr double kDeg = 0.017453292519943295;

// A simulated phone with 8 degrees east declination and 60 degrees dip, the
// pointing front in the registry, and frames that sample the phone, feed the
// engine's sensors and drive the front as the sky scene does.
class PointingFixture : public testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetForTests();
        // A phone held upright; the landscape cases set their own.
        Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
        Morvane::InputWrapper::ResetForTests();
        Engine::InputDevices::Current().Reset();
        Configure("simulated");
        auto owned = std::make_shared<Morvane::StarSpotter::ARGyroCompass>();
        front = owned.get();
        Morvane::ServiceInitializer::RegisterInstance(owned);
        player = std::make_unique<Engine::HeadlessPlayer>();
    }
    void TearDown() override {
        player.reset();
        Morvane::ServiceInitializer::ClearAll();
        Engine::SimulatedDevice::Current().Configure("");
        Engine::SimulatedDevice::Current().PublishSupport();
        Engine::InputDevices::Current().Reset();
        Engine::Screen::ResetForTests();
    }
    static void Configure(const std::string& settings) {
        auto& d = Engine::SimulatedDevice::Current();
        d.Configure(settings);
        double h = 20.0;
        d.fieldOverride =
            Engine::SimulatedDevice::Vec{h * std::sin(8 * kDeg), h * std::cos(8 * kDeg), -h * std::tan(60 * kDeg)};
        d.PublishSupport();
        Engine::SensorDriver::Feed(d, Engine::InputDevices::Current());
    }
    // One frame: the phone at the pose, then the front, then the components.
    void Frame(Engine::SimulatedDevice::Pose pose, double dt = 0.02, bool spotterOn = false) {
        auto& d = Engine::SimulatedDevice::Current();
        d.SetPose(pose);
        time += dt;
        if (d.present) d.Sample(time);
        Engine::SensorDriver::Feed(d, Engine::InputDevices::Current());
        front->Update(11, 48, 500, spotterOn, false, 60);
        player->Step(dt);
    }
    Morvane::StarSpotter::ARGyroCompass* front = nullptr;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    double time = 0;
};

} // namespace TestSupport
