/*
 * Declares the IInput implementation that relies on the legacy layer. It has no fields, so one
 * instance is as good as another and creating one costs no setup.
 */
#pragma once
#include "common/Input/IInput.h"
#include "platform/Input/DeviceOrientation.h"
#include "platform/Input/LocationService.h"

namespace Morvane {

// IInput over the legacy polling layer: every answer is that layer's answer.
class OldInput : public IInput {
public:
    bool CompassEnabled() override;
    void CompassEnabled(bool value) override;
    bool GyroEnabled() override;
    void GyroEnabled(bool value) override;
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
    // This and LocationService are not overrides, so they cannot be reached through an IInput
    // reference; InputWrapper keeps an OldInput of its own to call them.
    Engine::DeviceOrientation DeviceOrientation();
    Engine::LocationService& LocationService();
};

} // namespace Morvane
