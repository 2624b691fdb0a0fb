#include "platform/Input/SdlInput.h"

#include <algorithm>
#include <optional>

#include "platform/Input/InputDevices.h"

namespace Engine {
namespace {

using Key = InputDevices::Key;
using Phase = InputDevices::TouchPhase;

std::optional<Key> FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
    switch (s) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::Ctrl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return Key::Alt;
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI: return Key::Meta;
    case SDL_SCANCODE_APPLICATION: return Key::ContextMenu;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    default: return std::nullopt;
    }
}

InputDevices::Touch* TouchZero() {
    auto& d = InputDevices::Current();
    if (!d.touchscreen) return nullptr;
    for (auto& t : *d.touchscreen)
        if (t.touchId == 0) return &t;
    return nullptr;
}

} // namespace

void SdlInput::Attach() {
    auto& d = InputDevices::Current();
    if (!d.touchscreen) d.touchscreen.emplace();
    if (!d.mouse) d.mouse = InputDevices::Mouse{};
    if (!d.keyboard) d.keyboard = InputDevices::Keyboard{};
}

void SdlInput::BeginFrame() {
    auto& d = InputDevices::Current();
    d.EndFrame();
    // Text input shows an input method's window on some desktops: only while a field wants it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const bool active = SDL_IsTextInputActive() == SDL_TRUE;
        if (d.textInputWanted && !active) SDL_StartTextInput();
        if (!d.textInputWanted && active) SDL_StopTextInput();
    }
    if (!d.textInputWanted && d.keyboard) d.keyboard->composition.clear();
    if (!d.touchscreen) return;
    std::erase_if(*d.touchscreen,
                  [](const InputDevices::Touch& t) { return t.phase == Phase::Ended || t.phase == Phase::Canceled; });
    for (auto& t : *d.touchscreen) {
        t.phase = Phase::Stationary;
        t.delta = {};
    }
}

void SdlInput::Handle(const SDL_Event& e, int windowHeight) {
    auto& d = InputDevices::Current();
    auto flip = [windowHeight](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(windowHeight - 1 - y));
    };
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        Vector2 p = flip(e.motion.x, e.motion.y);
        if (d.mouse) {
            d.mouse->delta =
                d.mouse->delta + Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
            d.mouse->position = p;
        }
        if (auto* t = TouchZero(); t && t->phase != Phase::Ended) {
            t->delta = t->delta + (p - t->position);
            t->position = p;
            if (t->phase != Phase::Began) t->phase = Phase::Moved;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (d.mouse) {
            if (e.button.button == SDL_BUTTON_LEFT) d.mouse->left = down;
            if (e.button.button == SDL_BUTTON_RIGHT) d.mouse->right = down;
            if (e.button.button == SDL_BUTTON_MIDDLE) d.mouse->middle = down;
        }
        if (e.button.button != SDL_BUTTON_LEFT || !d.touchscreen) break;
        Vector2 p = flip(e.button.x, e.button.y);
        if (down) {
            InputDevices::Touch t;
            t.touchId = 0;
            t.phase = Phase::Began;
            t.position = p;
            t.tapCount = e.button.clicks;
            d.touchscreen->push_back(t);
        } else if (auto* t = TouchZero()) {
            t->phase = Phase::Ended;
            t->position = p;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (d.mouse)
            d.mouse->scroll = d.mouse->scroll + Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (auto k = FromScancode(e.key.keysym.scancode)) {
            if (e.type == SDL_KEYDOWN) d.Press(*k);
            else d.Release(*k);
            // A held editing key repeats, as it does in every text field.
            if (e.type == SDL_KEYDOWN && e.key.repeat && d.keyboard) d.keyboard->pressedThisFrame.insert(*k);
        }
        break;
    case SDL_TEXTINPUT:
        if (d.keyboard) {
            d.keyboard->text += e.text.text;
            d.keyboard->composition.clear();
        }
        break;
    case SDL_TEXTEDITING:
        if (d.keyboard) {
            d.keyboard->composition = e.edit.text;
            d.keyboard->compositionCursor = e.edit.start;
        }
        break;
    default: break;
    }
}

} // namespace Engine
