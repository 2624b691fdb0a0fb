/*
 * Turns colours into hex text for colour tags and tells whether two colours differ enough to
 * rebuild such a text.
 */
#include "common/Interface/Menu/MenuItems/ColorText.h"

#include <cmath>

namespace Morvane::Interface::Menu {

namespace {
// For example 0.5 gives 127.5, which rounds to 128 and is written as "80".
void Append(std::string& out, float component) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    int value = static_cast<int>(std::nearbyint(static_cast<double>(component) * 255.0));
    // The clamp keeps both indexes inside the 16 symbols: 1.2 gives 306, and 306 / 16 = 19 would
    // read past them.
    value = value < 0 ? 0 : (value > 255 ? 255 : value);
    out += ColorText::SYMBOLS[value / 16];
    out += ColorText::SYMBOLS[value % 16];
}
} // namespace

std::string ColorText::Hex(const Engine::Color& color, bool withAlpha) {
    std::string out;
    Append(out, color.r);
    Append(out, color.g);
    Append(out, color.b);
    if (withAlpha) Append(out, color.a);
    return out;
}

// A difference of 0.001 in one component gives 1e-6 and counts as moved.
bool ColorText::Moved(const Engine::Color& a, const Engine::Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

} // namespace Morvane::Interface::Menu
