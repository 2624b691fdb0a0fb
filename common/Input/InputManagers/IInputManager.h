#pragma once
#include <optional>
#include <string>

#include "common/Input/IInput.h"

namespace Morvane::InputCapture {

// The one input source the touch router reads every value through.
class IInputManager {
public:
    virtual ~IInputManager() = default;
    // Whether input may be processed this frame.
    virtual bool Prepare() = 0;
    virtual bool HideInterface() = 0;
    // Text to put into the focused field, or none.
    virtual std::optional<std::string> EditTextString() = 0;
    virtual int TouchCount() = 0;
    virtual bool AnyKeyDown() = 0;
    virtual bool AnyKey() = 0;
    virtual Engine::Vector3 MousePosition() = 0;
    virtual bool GetMouseButton(int button) = 0;
    virtual float GetAxis(const std::string& axisName) = 0;
    virtual float GetAxisRaw(const std::string& axisName) = 0;
    virtual bool GetKey(Engine::KeyCode key) = 0;
    virtual Touch GetTouch(int index) = 0;
};

} // namespace Morvane::InputCapture
