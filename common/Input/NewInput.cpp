/*
 * Answers IInput queries from the devices in Engine::InputDevices::Current(), looked up anew at
 * each call, with a neutral value when the device is absent. Where a touchscreen exists it
 * replaces the mouse for position and buttons, while the axes still read mouse and keyboard.
 * InputWrapper forwards to the single NewInput held by Active(), and takes orientation and
 * location from a separate OldInput.
 */
#include "common/Input/NewInput.h"

#include <memory>

#include "common/Input/OldInput.h"
#include "platform/Core/Debug.h"
#include "platform/Input/LegacyInput.h"
#include "platform/Time/Time.h"

namespace Morvane {

using Engine::KeyCode;
using Key = Engine::InputDevices::Key;
using Phase = Engine::InputDevices::TouchPhase;

bool NewInput::GyroEnabled() { return D().gyroscope && D().gyroscope->enabled; }
void NewInput::GyroEnabled(bool value) {
    if (D().gyroscope) D().gyroscope->enabled = value;
}
bool NewInput::AccelerometerEnabled() { return D().accelerometer && D().accelerometer->enabled; }
void NewInput::AccelerometerEnabled(bool value) {
    if (D().accelerometer) D().accelerometer->enabled = value;
}

// Reading switches the sensor on when it is off, so callers need no setup step. Without an
// accelerometer the setter does nothing and a default vector comes back.
Engine::Vector3 NewInput::Acceleration() {
    if (!AccelerometerEnabled()) AccelerometerEnabled(true);
    return D().accelerometer ? D().accelerometer->value : Engine::Vector3();
}

int NewInput::TouchCount() {
    // Tracking is requested before the list is read, so asking for the count is enough to start
    // it.
    D().touchTracking = true;
    return D().touchscreen ? static_cast<int>(D().touchscreen->size()) : 0;
}

// Only keyboard keys count here; a mouse press or a touch leaves both answers false.
bool NewInput::AnyKeyDown() { return D().keyboard && !D().keyboard->pressedThisFrame.empty(); }
bool NewInput::AnyKey() { return D().keyboard && !D().keyboard->held.empty(); }

// On a touchscreen the pointer is the mean of all touches: (100, 200) and (300, 400) give (200,
// 300). With no touch the last mean is returned, so the pointer stays where the fingers left it.
Engine::Vector3 NewInput::MousePosition() {
    if (!D().touchscreen) {
        if (!D().mouse) return {};
        return Engine::Vector3(D().mouse->position.x, D().mouse->position.y, 0);
    }
    const auto& touches = *D().touchscreen;
    if (!touches.empty()) {
        Engine::Vector2 sum;
        for (auto& t : touches) sum = sum + t.position;
        float n = static_cast<float>(touches.size());
        _lastTouchPosition = Engine::Vector2(sum.x / n, sum.y / n);
    }
    return Engine::Vector3(_lastTouchPosition.x, _lastTouchPosition.y, 0);
}

// On a touchscreen button i is held while more than i touches are down. Two fingers hold buttons 0
// and 1 but not 2; once one of them is Ended, only button 0 remains.
bool NewInput::GetMouseButton(int i) {
    if (D().touchscreen) {
        int n = TouchCount();
        if (i > n - 1) return false;
        int down = 0;
        for (auto& t : *D().touchscreen)
            if (t.phase != Phase::None && t.phase != Phase::Ended && t.phase != Phase::Canceled) ++down;
        return down > i;
    }
    if (D().mouse) {
        if (i == 0) return D().mouse->left;
        if (i == 1) return D().mouse->right;
        if (i == 2) return D().mouse->middle;
    }
    return false;
}

// Mouse movement and scroll are scaled down, so a delta of 25 reads as 2.5 and a scroll of 120 as
// 0.6. Other axis names give 0, including the keyboard axes that GetAxisRaw knows.
float NewInput::GetAxis(const std::string& name) {
    if (!D().mouse) return 0;
    if (name == "Mouse ScrollWheel") return D().mouse->scroll.y / 200.0f;
    if (name == "Mouse X") return D().mouse->delta.x / 10.0f;
    if (name == "Mouse Y") return D().mouse->delta.y / 10.0f;
    return 0;
}

float NewInput::GetAxisRaw(const std::string& name) {
    auto held = [](Key k) { return D().keyboard && D().keyboard->held.count(k) > 0; };
    if (name == "Mouse ScrollWheel") {
        if (!D().mouse) return 0;
        Engine::Vector2 s = D().mouse->scroll;
        // Leaves before a vector of almost no length is normalised. Past this point only the
        // direction counts: scrolls of (0, 120) and (0, 240) both give 0.005.
        if (s.magnitude() <= 1e-5f) return 0;
        return s.normalized().y / 200.0f;
    }
    if (name == "Horizontal") {
        // The negative side is tested first, so holding A and D together gives -1 and not 0.
        // Vertical treats S and W the same way.
        if (held(Key::A) || held(Key::LeftArrow)) return -1;
        if (held(Key::D) || held(Key::RightArrow)) return 1;
        return 0;
    }
    if (name == "Vertical") {
        if (held(Key::S) || held(Key::DownArrow)) return -1;
        if (held(Key::W) || held(Key::UpArrow)) return 1;
        return 0;
    }
    return 0;
}

std::optional<Key> NewInput::ToKey(KeyCode code) { return Engine::LegacyInput::KeyFor(code); }

std::optional<Key> NewInput::Mapped(KeyCode code, const char* operation) {
    // An unmapped code is logged on each query and comes back empty, which the callers turn into
    // "not pressed".
    auto k = ToKey(code);
    if (!k)
        Engine::Debug::LogError(std::string("InputWrapper.") + operation + "(): KeyCode " + Engine::KeyCodeName(code) +
                                " is not expected.");
    return k;
}

bool NewInput::GetKey(KeyCode code) {
    // Checked before the mapping, so a device without a keyboard logs no error for an unmapped
    // code.
    if (!D().keyboard) return false;
    auto k = Mapped(code, "GetKey");
    return k && D().keyboard->held.count(*k);
}

bool NewInput::GetKeyUp(KeyCode code) {
    if (!D().keyboard) return false;
    auto k = Mapped(code, "GetKeyUp");
    return k && D().keyboard->releasedThisFrame.count(*k);
}

bool NewInput::GetKeyDown(KeyCode code) {
    if (!D().keyboard) return false;
    auto k = Mapped(code, "GetKeyDown");
    return k && D().keyboard->pressedThisFrame.count(*k);
}

Touch NewInput::GetTouch(int i) {
    D().touchTracking = true;
    // The index is a place in the current list, not a touchId. One outside the list gives a
    // default Touch, so a stale count does not read past the end.
    if (!D().touchscreen || i < 0 || i >= static_cast<int>(D().touchscreen->size())) return Touch{};
    return FromDevice((*D().touchscreen)[static_cast<size_t>(i)]);
}

Touch NewInput::FromDevice(const Engine::InputDevices::Touch& t) {
    Touch r;
    r.position = r.rawPosition = t.position;
    r.deltaPosition = t.delta;
    r.fingerId = t.touchId;
    r.tapCount = t.tapCount;
    r.deltaTime = Engine::Time::deltaTime();
    r.pressure = t.pressure;
    // The two radii become one number, the length of the vector: (3, 4) gives 5.
    r.radius = t.radius.magnitude();
    switch (t.phase) {
    // A touch without a phase is reported as Began.
    case Phase::None:
    case Phase::Began: r.phase = TouchPhase::Began; break;
    case Phase::Moved: r.phase = TouchPhase::Moved; break;
    case Phase::Ended: r.phase = TouchPhase::Ended; break;
    case Phase::Canceled: r.phase = TouchPhase::Canceled; break;
    case Phase::Stationary: r.phase = TouchPhase::Stationary; break;
    }
    return r;
}

namespace {
// Built on first use. The pointer itself is returned by reference so that ResetForTests can put a
// new object in its place.
std::unique_ptr<NewInput>& Active() {
    static auto input = std::make_unique<NewInput>();
    return input;
}

OldInput& Legacy() {
    static OldInput input;
    return input;
}
} // namespace

IInput& InputWrapper::Input() { return *Active(); }
Engine::DeviceOrientation InputWrapper::DeviceOrientation() { return Legacy().DeviceOrientation(); }
Engine::LocationService& InputWrapper::LocationService() { return Legacy().LocationService(); }
void InputWrapper::ResetForTests() {
    // Destroys the previous object, so a reference obtained earlier from InputWrapper::Input()
    // must not be used afterwards.
    Active() = std::make_unique<NewInput>();
    Engine::LegacyInput::ResetForTests();
}

} // namespace Morvane
