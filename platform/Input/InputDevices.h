#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {

// The device-based input layer: each kind of device may be absent. The
// desktop host fills it from SDL events before each frame; tests script it.
class InputDevices {
public:
    enum class TouchPhase { None, Began, Moved, Ended, Canceled, Stationary };

    // Keys of the keyboard device (not the engine's key codes).
    enum class Key {
        Backspace,
        Escape,
        Space,
        Minus,
        Equals,
        Period,
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        I,
        J,
        K,
        L,
        M,
        N,
        O,
        P,
        Q,
        R,
        S,
        T,
        U,
        V,
        W,
        X,
        Y,
        Z,
        UpArrow,
        DownArrow,
        LeftArrow,
        RightArrow,
        LeftShift,
        RightShift,
        Ctrl,
        Alt,
        Meta,
        ContextMenu,
        Return,
        Tab,
        Delete,
        Home,
        End,
        PageUp,
        PageDown,
        KeypadPlus,
        KeypadMinus,
        Slash,
        LeftBracket,
        RightBracket,
        F10,
        F11,
    };

    struct Touch {
        int touchId = 0;
        TouchPhase phase = TouchPhase::None;
        Vector2 position;
        Vector2 delta;
        int tapCount = 0;
        float pressure = 1;
        Vector2 radius;
    };

    struct Mouse {
        Vector2 position;
        Vector2 delta;
        Vector2 scroll;
        bool left = false, right = false, middle = false;
    };

    struct Keyboard {
        std::set<Key> held, pressedThisFrame, releasedThisFrame;
        // Committed text typed this frame (UTF-8), and the input method's text
        // still being composed with its cursor in code points.
        std::string text;
        std::string composition;
        int compositionCursor = 0;
    };

    struct Sensor {
        bool enabled = false;
        Vector3 value;
    };

    static InputDevices& Current();

    std::optional<std::vector<Touch>> touchscreen; // active touches
    std::optional<Mouse> mouse;
    std::optional<Keyboard> keyboard;
    std::optional<Sensor> gyroscope;
    std::optional<Sensor> accelerometer;
    bool touchTracking = false;
    // A text field wants typed text (the host starts and stops its text input).
    bool textInputWanted = false;

    // Key helpers for hosts and tests.
    void Press(Key k);
    void Release(Key k);
    // Clears the per-frame parts (pressed/released this frame, deltas, scroll).
    void EndFrame();
    void Reset();
};

} // namespace Engine
