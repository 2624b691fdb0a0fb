/*
 * Turns a key code into its name: digits and letters are computed from their ranges, the other
 * named codes come from a switch, and anything else falls back to its number.
 */
#include "platform/Input/KeyCode.h"

namespace Engine {

std::string KeyCodeName(KeyCode code) {
    int c = static_cast<int>(code);
    // Codes 48 to 57 run in step with the digits, so 49 gives "Alpha1".
    if (c >= 48 && c <= 57) return "Alpha" + std::to_string(c - 48);
    // Letter codes are the lower-case ASCII values but the names are upper case: 99 gives 'A' + 2,
    // "C".
    if (c >= 97 && c <= 122) return std::string(1, static_cast<char>('A' + (c - 97)));
    switch (code) {
    case KeyCode::None: return "None";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Tab: return "Tab";
    case KeyCode::Return: return "Return";
    case KeyCode::Escape: return "Escape";
    case KeyCode::Space: return "Space";
    case KeyCode::Comma: return "Comma";
    case KeyCode::Minus: return "Minus";
    case KeyCode::Period: return "Period";
    case KeyCode::Slash: return "Slash";
    case KeyCode::Equals: return "Equals";
    case KeyCode::Delete: return "Delete";
    case KeyCode::UpArrow: return "UpArrow";
    case KeyCode::DownArrow: return "DownArrow";
    case KeyCode::RightArrow: return "RightArrow";
    case KeyCode::LeftArrow: return "LeftArrow";
    case KeyCode::RightShift: return "RightShift";
    case KeyCode::LeftShift: return "LeftShift";
    case KeyCode::RightControl: return "RightControl";
    case KeyCode::LeftControl: return "LeftControl";
    case KeyCode::RightAlt: return "RightAlt";
    case KeyCode::LeftAlt: return "LeftAlt";
    case KeyCode::RightCommand: return "RightCommand";
    case KeyCode::LeftCommand: return "LeftCommand";
    case KeyCode::Menu: return "Menu";
    // A cast can bring in a value the enumeration does not name; 300 gives "300".
    default: return std::to_string(c);
    }
}

} // namespace Engine
