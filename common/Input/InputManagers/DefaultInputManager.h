/*
 * Forwards the touch, mouse, axis and key queries to the static InputWrapper, so the active IInput
 * implementation supplies the values and nothing is stored here. Three answers are fixed instead:
 * input may be processed on every frame, the interface stays visible, and no text is offered for a
 * focused field.
 */
#pragma once
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Input/NewInput.h"
#include "platform/Scene/Component.h"

namespace Morvane::InputCapture {

// Passes the live input through unchanged.
class DefaultInputManager : public Engine::Component, public IInputManager {
public:
    // There is no recorded frame to load first, so no frame is ever refused.
    bool Prepare() override { return true; }
    bool HideInterface() override { return false; }
    std::optional<std::string> EditTextString() override { return std::nullopt; }
    int TouchCount() override { return InputWrapper::TouchCount(); }
    bool AnyKeyDown() override { return InputWrapper::AnyKeyDown(); }
    bool AnyKey() override { return InputWrapper::AnyKey(); }
    Engine::Vector3 MousePosition() override { return InputWrapper::MousePosition(); }
    bool GetMouseButton(int button) override { return InputWrapper::GetMouseButton(button); }
    float GetAxis(const std::string& axisName) override { return InputWrapper::GetAxis(axisName); }
    float GetAxisRaw(const std::string& axisName) override { return InputWrapper::GetAxisRaw(axisName); }
    bool GetKey(Engine::KeyCode key) override { return InputWrapper::GetKey(key); }
    Touch GetTouch(int index) override { return InputWrapper::GetTouch(index); }
};

} // namespace Morvane::InputCapture
