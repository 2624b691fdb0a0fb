/*
 * Keeps the shared device state and its per-frame key changes. A press creates the keyboard if it
 * is absent; EndFrame clears what belongs to one frame and leaves held keys, mouse buttons and
 * positions.
 */
#include "platform/Input/InputDevices.h"

namespace Engine {

InputDevices& InputDevices::Current() {
    static InputDevices d;
    return d;
}

void InputDevices::Press(Key k) {
    if (!keyboard) keyboard = Keyboard{};
    // insert reports false for a key already held, so a repeat adds no second press.
    if (keyboard->held.insert(k).second) keyboard->pressedThisFrame.insert(k);
}

void InputDevices::Release(Key k) {
    if (!keyboard) return;
    if (keyboard->held.erase(k)) keyboard->releasedThisFrame.insert(k);
}

void InputDevices::EndFrame() {
    if (keyboard) {
        keyboard->pressedThisFrame.clear();
        keyboard->releasedThisFrame.clear();
        keyboard->text.clear();
    }
    if (mouse) {
        mouse->delta = {};
        mouse->scroll = {};
    }
}

void InputDevices::Reset() { *this = InputDevices(); }

} // namespace Engine
