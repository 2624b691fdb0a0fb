/*
 * Answers polling-style input questions from the devices in InputDevices::Current(), with a
 * neutral value such as 0, false or Unknown when the device is absent. A small State holds what
 * the devices do not: the compass flag, the last touch position and the location service. Key
 * queries translate the engine's code with KeyFor before they look into the keyboard's sets.
 * GetKeyDown and GetKeyUp read per-frame sets, so they must be asked before InputDevices::EndFrame
 * clears these.
 */
#include "platform/Input/LegacyInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Core/Debug.h"

namespace Engine {
namespace {

using Key = InputDevices::Key;
using Phase = InputDevices::TouchPhase;

struct State {
    bool compass = false;
    Vector2 lastTouch;
    LocationService location;
};

// Built on first use and kept until the program ends, so location() can hand out a lasting
// reference.
State& S() {
    static State s;
    return s;
}

InputDevices& D() { return InputDevices::Current(); }

// A touch that has ended or been canceled can still be in the list, but it no longer counts as
// pressed.
bool Down(const InputDevices::Touch& t) {
    return t.phase != Phase::None && t.phase != Phase::Ended && t.phase != Phase::Canceled;
}

bool Held(Key k) { return D().keyboard && D().keyboard->held.count(k) > 0; }

float KeyAxis(Key negative, Key negativeArrow, Key positive, Key positiveArrow) {
    // Tested first, so the negative side wins when both directions are held.
    if (Held(negative) || Held(negativeArrow)) return -1;
    if (Held(positive) || Held(positiveArrow)) return 1;
    return 0;
}

} // namespace

int LegacyInput::touchCount() {
    // Asking for touches raises this flag even when there is no touchscreen.
    D().touchTracking = true;
    return D().touchscreen ? static_cast<int>(D().touchscreen->size()) : 0;
}

InputDevices::Touch LegacyInput::GetTouch(int index) {
    // touchCount is 0 without a touchscreen, so passing this check also makes the dereference
    // below valid. An index out of range gives a default Touch with phase None.
    if (index < 0 || index >= touchCount()) return {};
    return (*D().touchscreen)[static_cast<size_t>(index)];
}

Vector3 LegacyInput::mousePosition() {
    if (D().mouse) return Vector3(D().mouse->position.x, D().mouse->position.y, 0);
    // Remembered so that, once the fingers are gone, the position stays at the last touch a call
    // to this method saw.
    if (D().touchscreen && !D().touchscreen->empty()) S().lastTouch = D().touchscreen->front().position;
    return Vector3(S().lastTouch.x, S().lastTouch.y, 0);
}

bool LegacyInput::GetMouseButton(int index) {
    if (D().mouse) {
        if (index == 0) return D().mouse->left;
        if (index == 1) return D().mouse->right;
        if (index == 2) return D().mouse->middle;
        return false;
    }
    // Without a mouse, any touch that is still down acts as button 0, and the other buttons read
    // as up.
    if (index != 0 || !D().touchscreen) return false;
    for (auto& t : *D().touchscreen)
        if (Down(t)) return true;
    return false;
}

bool LegacyInput::anyKey() {
    if (D().keyboard && !D().keyboard->held.empty()) return true;
    for (int i = 0; i < 3; ++i)
        if (GetMouseButton(i)) return true;
    return false;
}

bool LegacyInput::anyKeyDown() {
    if (D().keyboard && !D().keyboard->pressedThisFrame.empty()) return true;
    if (D().touchscreen)
        for (auto& t : *D().touchscreen)
            if (t.phase == Phase::Began) return true;
    return false;
}

bool LegacyInput::GetKey(KeyCode code) {
    auto k = KeyFor(code);
    return k && Held(*k);
}

bool LegacyInput::GetKeyDown(KeyCode code) {
    auto k = KeyFor(code);
    return k && D().keyboard && D().keyboard->pressedThisFrame.count(*k) > 0;
}

bool LegacyInput::GetKeyUp(KeyCode code) {
    auto k = KeyFor(code);
    return k && D().keyboard && D().keyboard->releasedThisFrame.count(*k) > 0;
}

float LegacyInput::GetAxisRaw(const std::string& name) {
    if (name == "Horizontal") return KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
    if (name == "Vertical") return KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
    // The scale turns a delta of 25 into an axis value of 2.5.
    if (name == "Mouse X") return D().mouse ? D().mouse->delta.x / 10.0f : 0.0f;
    if (name == "Mouse Y") return D().mouse ? D().mouse->delta.y / 10.0f : 0.0f;
    if (name == "Mouse ScrollWheel") return D().mouse ? D().mouse->scroll.y / 10.0f : 0.0f;
    Debug::LogError("LegacyInput.GetAxis: axis '" + name + "' is not set up");
    return 0;
}

float LegacyInput::GetAxis(const std::string& name) { return GetAxisRaw(name); }

Vector3 LegacyInput::acceleration() { return D().accelerometer ? D().accelerometer->value : Vector3(); }

bool LegacyInput::gyroEnabled() { return D().gyroscope && D().gyroscope->enabled; }
void LegacyInput::gyroEnabled(bool value) {
    // Without a gyroscope the request is dropped, and gyroEnabled() goes on returning false.
    if (D().gyroscope) D().gyroscope->enabled = value;
}

bool LegacyInput::compassEnabled() { return S().compass; }
void LegacyInput::compassEnabled(bool value) { S().compass = value; }

DeviceOrientation LegacyInput::deviceOrientation() {
    if (!D().accelerometer) return DeviceOrientation::Unknown;
    // Gravity along the dominant axis; a device at rest face up reads (0, 0, -1).
    Vector3 g = D().accelerometer->value;
    float ax = std::fabs(g.x), ay = std::fabs(g.y), az = std::fabs(g.z);
    if (std::max({ax, ay, az}) < 0.5f) return DeviceOrientation::Unknown; // falling or not yet read
    // Ties go to z, then to y. For (0.1, -0.9, -0.3) y dominates and is negative, which gives
    // Portrait.
    if (az >= ax && az >= ay) return g.z < 0 ? DeviceOrientation::FaceUp : DeviceOrientation::FaceDown;
    if (ay >= ax) return g.y < 0 ? DeviceOrientation::Portrait : DeviceOrientation::PortraitUpsideDown;
    return g.x < 0 ? DeviceOrientation::LandscapeLeft : DeviceOrientation::LandscapeRight;
}

LocationService& LegacyInput::location() { return S().location; }

std::optional<Key> LegacyInput::KeyFor(KeyCode code) {
    int c = static_cast<int>(code);
    // Relies on Digit0 to Digit9, and A to Z on the next line, standing in unbroken order in Key:
    // 51 gives Digit0 + 3, which is Digit3.
    if (c >= 48 && c <= 57) return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - 48));
    if (c >= 97 && c <= 122) return static_cast<Key>(static_cast<int>(Key::A) + (c - 97));
    switch (code) {
    case KeyCode::Backspace: return Key::Backspace;
    case KeyCode::Escape: return Key::Escape;
    case KeyCode::Space: return Key::Space;
    case KeyCode::Minus: return Key::Minus;
    case KeyCode::Equals: return Key::Equals;
    case KeyCode::UpArrow: return Key::UpArrow;
    case KeyCode::DownArrow: return Key::DownArrow;
    case KeyCode::LeftArrow: return Key::LeftArrow;
    case KeyCode::RightArrow: return Key::RightArrow;
    case KeyCode::LeftShift: return Key::LeftShift;
    case KeyCode::RightShift: return Key::RightShift;
    case KeyCode::LeftControl:
    // Key has one value for both sides, so a query for the left key is also true for the right;
    // Alt and Meta work the same way.
    case KeyCode::RightControl: return Key::Ctrl;
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt: return Key::Alt;
    case KeyCode::LeftCommand:
    case KeyCode::RightCommand: return Key::Meta;
    case KeyCode::Menu: return Key::ContextMenu;
    case KeyCode::Return: return Key::Return;
    case KeyCode::Tab: return Key::Tab;
    case KeyCode::Delete: return Key::Delete;
    // For a code without a case, such as Comma, GetKey, GetKeyDown and GetKeyUp answer false.
    default: return std::nullopt;
    }
}

void LegacyInput::ResetForTests() {
    S().compass = false;
    S().lastTouch = {};
    // Assigned in place, so references from location() stay valid. The devices keep their state;
    // InputDevices::Reset clears that.
    S().location = {};
}

} // namespace Engine
