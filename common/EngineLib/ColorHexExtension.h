#pragma once
#include <string>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::EngineLib {

class ColorHexExtension {
public:
    static constexpr const char* SYMBOLS = "0123456789abcdef";
    // Eight lower-case hexadecimal digits: red, green, blue, alpha. Channels are 0 to 1.
    static std::string Hex(const Engine::Color& color);
};

} // namespace Morvane::EngineLib
