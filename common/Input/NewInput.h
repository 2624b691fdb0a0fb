#pragma once
#include <optional>

#include "common/Input/IInput.h"
#include "platform/Input/DeviceOrientation.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/LocationService.h"

namespace Morvane {

// IInput over the device-based input layer.
class NewInput : public IInput {
public:
    bool CompassEnabled() override { return compassEnabled_; }
    void CompassEnabled(bool value) override { compassEnabled_ = value; }
    bool GyroEnabled() override;
    void GyroEnabled(bool value) override;
    bool AccelerometerEnabled();
    void AccelerometerEnabled(bool value);
    Engine::Vector3 Acceleration() override;
    int TouchCount() override;
    bool AnyKeyDown() override;
    bool AnyKey() override;
    Engine::Vector3 MousePosition() override;
    bool GetMouseButton(int index) override;
    float GetAxis(const std::string& axisName) override;
    float GetAxisRaw(const std::string& axisName) override;
    bool GetKey(Engine::KeyCode key) override;
    bool GetKeyUp(Engine::KeyCode key) override;
    bool GetKeyDown(Engine::KeyCode key) override;
    Touch GetTouch(int index) override;

    // The keyboard key an engine key code stands for; none when unmapped.
    static std::optional<Engine::InputDevices::Key> ToKey(Engine::KeyCode code);
    // A device touch as the app reads it; the frame time is the touch's.
    static Touch FromDevice(const Engine::InputDevices::Touch& touch);

private:
    static Engine::InputDevices& D() { return Engine::InputDevices::Current(); }
    std::optional<Engine::InputDevices::Key> Mapped(Engine::KeyCode code, const char* operation);
    Engine::Vector2 _lastTouchPosition;
    bool compassEnabled_ = false;
};

// The static facade every caller uses.
class InputWrapper {
public:
    static IInput& Input();
    static bool CompassEnabled() { return Input().CompassEnabled(); }
    static void CompassEnabled(bool v) { Input().CompassEnabled(v); }
    static bool GyroEnabled() { return Input().GyroEnabled(); }
    static void GyroEnabled(bool v) { Input().GyroEnabled(v); }
    static Engine::Vector3 Acceleration() { return Input().Acceleration(); }
    static int TouchCount() { return Input().TouchCount(); }
    static bool AnyKeyDown() { return Input().AnyKeyDown(); }
    static bool AnyKey() { return Input().AnyKey(); }
    static Engine::Vector3 MousePosition() { return Input().MousePosition(); }
    static bool GetMouseButton(int i) { return Input().GetMouseButton(i); }
    static float GetAxis(const std::string& n) { return Input().GetAxis(n); }
    static float GetAxisRaw(const std::string& n) { return Input().GetAxisRaw(n); }
    static bool GetKey(Engine::KeyCode k) { return Input().GetKey(k); }
    static bool GetKeyUp(Engine::KeyCode k) { return Input().GetKeyUp(k); }
    static bool GetKeyDown(Engine::KeyCode k) { return Input().GetKeyDown(k); }
    static Touch GetTouch(int i) { return Input().GetTouch(i); }
    // From the legacy layer whichever implementation is active.
    static Engine::DeviceOrientation DeviceOrientation();
    static Engine::LocationService& LocationService();
    // A fresh implementation, as at process start; for tests.
    static void ResetForTests();
};

} // namespace Morvane
