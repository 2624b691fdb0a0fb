/*
 * Rounds each channel to 0..255, clamps it and writes it as two digits: 0.2 becomes 51, which is 3
 * * 16 + 3 and gives 33.
 */
#include "common/EngineLib/ColorHexExtension.h"

#include <cmath>

namespace Morvane::EngineLib {

std::string ColorHexExtension::Hex(const Engine::Color& color) {
    std::string out;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Halves go to the even neighbour (127.5 becomes 128).
        int n = static_cast<int>(std::nearbyint(channel * 255.0f));
        n = n < 0 ? 0 : n > 255 ? 255 : n;
        out.push_back(SYMBOLS[n / 16]);
        out.push_back(SYMBOLS[n % 16]);
    }
    return out;
}

} // namespace Morvane::EngineLib
