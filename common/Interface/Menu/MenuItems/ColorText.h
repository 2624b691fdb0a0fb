#pragma once
#include <string>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface::Menu {

// Colours as the rich-text colour tags of menu rows write them: each
// component times 255, rounded half to even, as two lower-case hex digits.
class ColorText {
public:
    static constexpr const char* SYMBOLS = "0123456789abcdef";
    static std::string Hex(const Engine::Color& color, bool withAlpha);
    // True when the colours differ by a squared distance (four components) of 1e-10 or more.
    static bool Moved(const Engine::Color& a, const Engine::Color& b);
};

} // namespace Morvane::Interface::Menu
