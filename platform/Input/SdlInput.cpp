/*
 * Translates SDL events into the shared input devices and makes touches out of mouse and touchpad
 * gestures. BeginFrame first drops lifted touches and settles the rest, then Handle applies each
 * event of the frame on top. Touch ids tell the sources apart: 0 is the left button, 1 its Ctrl
 * mirror, 2 and 3 a touchpad pinch. What a gesture must remember between events sits in one static
 * record that both methods use. A lifted touch stays listed as Ended until the next BeginFrame, so
 * the frame can see it.
 */
#include "platform/Input/SdlInput.h"

#include <algorithm>
#include <optional>

#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"

namespace Engine {
namespace {

using Key = InputDevices::Key;
using Phase = InputDevices::TouchPhase;

std::optional<Key> FromScancode(SDL_Scancode s) {
    // Letters map by offset, so Key must list A to Z without gaps: C is two past A in both enums.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9, so only 1 to 9 map by offset and 0 has its own case below.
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
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_F10: return Key::F10;
    case SDL_SCANCODE_F11: return Key::F11;
    default: return std::nullopt;
    }
}

// Points into the touch list, so use the result before a touch is added or erased. Null means no
// touch screen or no such finger.
InputDevices::Touch* TouchById(int id) {
    auto& d = InputDevices::Current();
    if (!d.touchscreen) return nullptr;
    for (auto& t : *d.touchscreen)
        if (t.touchId == id) return &t;
    return nullptr;
}

InputDevices::Touch* TouchZero() { return TouchById(0); }

// Ctrl+drag: a second finger mirrored about the press point, so the mouse can pinch.
constexpr int kMirrorId = 1;
// A touchpad pinch becomes two fingers this far apart to begin with, pixels.
constexpr int kPinchIds[2] = {2, 3};
constexpr float kPinchStartRadius = 100.0f;
// Frames without a pinch event after which the fingers lift.
constexpr int kPinchIdleFrames = 6;

// Gesture state that outlives a single event. The anchor is set only during a Ctrl+drag; centre
// and radius count only while pinching is true.
struct Gestures {
    std::optional<Vector2> mirrorAnchor;
    bool pinching = false;
    Vector2 pinchCentre;
    float pinchRadius = 0;
    int idleFrames = 0;
};

Gestures& G() {
    static Gestures g;
    return g;
}

bool CtrlHeld() {
    auto& d = InputDevices::Current();
    return d.keyboard && d.keyboard->held.count(Key::Ctrl) > 0;
}

// Sums the movement of all events in a frame: from (10, 10) to (13, 10) and on to (13, 15) gives a
// delta of (3, 5). A touch that began this frame keeps Began, or readers would miss the press.
void MoveTouch(InputDevices::Touch& t, Vector2 p) {
    t.delta = t.delta + (p - t.position);
    t.position = p;
    if (t.phase != Phase::Began) t.phase = Phase::Moved;
}

// Needs a touch screen to be present; callers check that before they get here.
void AddTouch(int id, Vector2 p, int taps) {
    InputDevices::Touch t;
    t.touchId = id;
    t.phase = Phase::Began;
    t.position = p;
    t.tapCount = taps;
    InputDevices::Current().touchscreen->push_back(t);
}

// Only marks the fingers as Ended; the next BeginFrame removes them.
void EndPinch() {
    auto& g = G();
    g.pinching = false;
    for (int id : kPinchIds)
        if (auto* t = TouchById(id)) t->phase = Phase::Ended;
}

// The first event only places the two fingers left and right of the centre; its distance change is
// not applied. Later events move them along that horizontal line, and the centre stays where the
// pinch began.
void Pinch(const SDL_MultiGestureEvent& e, int windowHeight) {
    auto& g = G();
    auto& d = InputDevices::Current();
    if (!d.touchscreen) return;
    const float h = static_cast<float>(windowHeight);
    const int w = Screen::width() > 0 ? Screen::width() : windowHeight;
    g.idleFrames = 0;
    if (!g.pinching) {
        g.pinching = true;
        // The gesture's centre comes as fractions of the pad with y downwards: at height 720, y =
        // 0.25 becomes 720 - 1 - 180 = 539.
        g.pinchCentre = Vector2(e.x * static_cast<float>(w), h - 1 - e.y * h);
        g.pinchRadius = kPinchStartRadius;
        AddTouch(kPinchIds[0], g.pinchCentre - Vector2(g.pinchRadius, 0), 1);
        AddTouch(kPinchIds[1], g.pinchCentre + Vector2(g.pinchRadius, 0), 1);
        return;
    }
    // The gesture's distance change is relative to the pad; a window height spans it.
    g.pinchRadius = std::max(1.0f, g.pinchRadius + e.dDist * h / 2.0f);
    // At height 720 a distance change of 0.1 adds 36 to the radius, so the gap grows by 72 pixels.
    // The floor of 1 keeps the fingers from crossing.
    if (auto* t = TouchById(kPinchIds[0])) MoveTouch(*t, g.pinchCentre - Vector2(g.pinchRadius, 0));
    if (auto* t = TouchById(kPinchIds[1])) MoveTouch(*t, g.pinchCentre + Vector2(g.pinchRadius, 0));
}

} // namespace

// Adds only the devices that are absent, so a second call keeps held keys and live touches.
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
        // Compared with the present state so that SDL is told only of a change, not once per
        // frame.
        const bool active = SDL_IsTextInputActive() == SDL_TRUE;
        if (d.textInputWanted && !active) SDL_StartTextInput();
        if (!d.textInputWanted && active) SDL_StopTextInput();
    }
    if (!d.textInputWanted && d.keyboard) d.keyboard->composition.clear();
    if (!d.touchscreen) return;
    // Must come before the loop below, which would turn Ended into Stationary and leave the finger
    // down for good.
    std::erase_if(*d.touchscreen,
                  [](const InputDevices::Touch& t) { return t.phase == Phase::Ended || t.phase == Phase::Canceled; });
    for (auto& t : *d.touchscreen) {
        t.phase = Phase::Stationary;
        t.delta = {};
    }
    // Counts up before comparing, so the seventh BeginFrame since the last pinch event lifts the
    // fingers. It runs after the loop so that Ended survives for this frame.
    if (G().pinching && ++G().idleFrames > kPinchIdleFrames) EndPinch();
}

void SdlInput::Handle(const SDL_Event& e, int windowHeight) {
    auto& d = InputDevices::Current();
    // SDL counts y from the top: at height 720, y = 0 becomes 719 and y = 719 becomes 0.
    auto flip = [windowHeight](int x, int y) {
        return Vector2(static_cast<float>(x), static_cast<float>(windowHeight - 1 - y));
    };
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        Vector2 p = flip(e.motion.x, e.motion.y);
        if (d.mouse) {
            // Added up, since several motions can arrive in one frame; yrel is negated to match
            // the upward y axis.
            d.mouse->delta =
                d.mouse->delta + Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
            d.mouse->position = p;
        }
        // A finger lifted earlier in the frame is skipped: MoveTouch would set it back to Moved
        // and it would never be removed.
        if (auto* t = TouchZero(); t && t->phase != Phase::Ended) MoveTouch(*t, p);
        // The anchor stays midway between the fingers: with the anchor at (100, 100) and the mouse
        // at (130, 110), the mirror is at (70, 90).
        if (auto* t = TouchById(kMirrorId); t && G().mirrorAnchor && t->phase != Phase::Ended)
            MoveTouch(*t, *G().mirrorAnchor * 2.0f - p);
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
            AddTouch(0, p, e.button.clicks);
            G().mirrorAnchor.reset();
            // Ctrl counts only at the moment of the press. Both fingers start on the same point
            // and part with the first motion.
            if (CtrlHeld()) {
                G().mirrorAnchor = p;
                AddTouch(kMirrorId, p, e.button.clicks);
            }
        } else {
            if (auto* t = TouchZero()) {
                t->phase = Phase::Ended;
                t->position = p;
            }
            // The mirror finger lifts with the button, whether or not Ctrl is still held.
            if (auto* t = TouchById(kMirrorId)) t->phase = Phase::Ended;
            G().mirrorAnchor.reset();
        }
        break;
    }
    case SDL_MULTIGESTURE:
        if (e.mgesture.numFingers == 2) Pinch(e.mgesture, windowHeight);
        break;
    // Ends the pinch at once instead of waiting for the idle count.
    case SDL_FINGERUP:
        if (G().pinching) EndPinch();
        break;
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
    // Appended, because one frame can bring several text events. Committed text replaces the
    // composition, so that is cleared.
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
