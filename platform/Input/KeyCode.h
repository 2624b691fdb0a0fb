#pragma once
#include <string>

namespace Engine {

// Engine key codes, in the numbering the app's code uses (Escape 27, Menu 319).
enum class KeyCode : int {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Comma = 44, Minus = 45, Period = 46,
    Slash = 47, Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Equals = 61,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    RightCommand = 309, LeftCommand = 310, Menu = 319,
};

// The code's name as the engine spells it ("Period", "Alpha1", "LeftArrow").
std::string KeyCodeName(KeyCode code);

} // namespace Engine
