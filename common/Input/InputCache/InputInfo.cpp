#include "common/Input/InputCache/InputInfo.h"

#include "common/Input/NewInput.h"
#include "platform/Time/Time.h"

namespace Morvane::InputCapture {

namespace {
// The axes the input facade knows; a recording holds all of them.
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
// Every engine key code lies below this.
constexpr int kKeyCodeEnd = 330;
} // namespace

InputInfo InputInfo::CaptureLive() {
    InputInfo info;
    info.Time = Engine::Time::time();
    info.TouchCount = InputWrapper::TouchCount();
    info.AnyKeyDown = InputWrapper::AnyKeyDown();
    info.AnyKey = InputWrapper::AnyKey();
    info.MousePosition = InputWrapper::MousePosition();
    for (const char* axis : kAxes) {
        info.Axis[axis] = InputWrapper::GetAxis(axis);
        info.AxisRaws[axis] = InputWrapper::GetAxisRaw(axis);
    }
    for (int button = 0; button < 3; ++button) info.MouseButtons[button] = InputWrapper::GetMouseButton(button);
    for (int code = 1; code < kKeyCodeEnd; ++code)
        if (InputWrapper::GetKey(static_cast<Engine::KeyCode>(code))) info.Keys[code] = true;
    for (int i = 0; i < info.TouchCount; ++i) info.Touches[i] = TouchInfo::FromTouch(InputWrapper::GetTouch(i));
    return info;
}

} // namespace Morvane::InputCapture
