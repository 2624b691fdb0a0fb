/*
 * Adapts the static LegacyInput to the IInput interface by passing each query straight on. The
 * state lives in LegacyInput, so a switch set through one OldInput is seen through every other.
 * Touches alone need work: they are range-checked and then converted by NewInput, which gives both
 * implementations the same Touch layout.
 */
#include "common/Input/OldInput.h"

#include "common/Input/NewInput.h"
#include "platform/Input/LegacyInput.h"

namespace Morvane {

using Engine::LegacyInput;

bool OldInput::CompassEnabled() { return LegacyInput::compassEnabled(); }
void OldInput::CompassEnabled(bool value) { LegacyInput::compassEnabled(value); }
bool OldInput::GyroEnabled() { return LegacyInput::gyroEnabled(); }
void OldInput::GyroEnabled(bool value) { LegacyInput::gyroEnabled(value); }
Engine::Vector3 OldInput::Acceleration() { return LegacyInput::acceleration(); }
int OldInput::TouchCount() { return LegacyInput::touchCount(); }
bool OldInput::AnyKeyDown() { return LegacyInput::anyKeyDown(); }
bool OldInput::AnyKey() { return LegacyInput::anyKey(); }
Engine::Vector3 OldInput::MousePosition() { return LegacyInput::mousePosition(); }
bool OldInput::GetMouseButton(int index) { return LegacyInput::GetMouseButton(index); }
float OldInput::GetAxis(const std::string& axisName) { return LegacyInput::GetAxis(axisName); }
float OldInput::GetAxisRaw(const std::string& axisName) { return LegacyInput::GetAxisRaw(axisName); }
bool OldInput::GetKey(Engine::KeyCode key) { return LegacyInput::GetKey(key); }
bool OldInput::GetKeyUp(Engine::KeyCode key) { return LegacyInput::GetKeyUp(key); }
bool OldInput::GetKeyDown(Engine::KeyCode key) { return LegacyInput::GetKeyDown(key); }

Touch OldInput::GetTouch(int index) {
    // A negative index or one at or past the count gives a default Touch and never reaches the
    // legacy layer: with two touches, index 2 stops here.
    if (index < 0 || index >= LegacyInput::touchCount()) return Touch{};
    return NewInput::FromDevice(LegacyInput::GetTouch(index));
}

Engine::DeviceOrientation OldInput::DeviceOrientation() { return LegacyInput::deviceOrientation(); }
Engine::LocationService& OldInput::LocationService() { return LegacyInput::location(); }

} // namespace Morvane
