#pragma once
// Measures on a rendered picture: how many pixels of a kind a box holds and
// where they lie, so a test states what the screen shows instead of
// comparing against a stored render.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace AppTestSupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(const Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {p.argb[i + 1], p.argb[i + 2], p.argb[i + 3]};
}

// Within `tolerance` of `colour` in every channel.
inline std::function<bool(Rgb)> Near(Rgb colour, int tolerance) {
    return [colour, tolerance](Rgb c) {
        return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
               std::abs(c.b - colour.b) <= tolerance;
    };
}

// Every channel at least `level`: light text and outlines on a dark or coloured ground.
inline std::function<bool(Rgb)> Brighter(int level) {
    return [level](Rgb c) { return c.r >= level && c.g >= level && c.b >= level; };
}

inline PictureBox Clipped(const Picture& p, PictureBox box) {
    if (box.right <= box.left || box.bottom <= box.top) box = {0, 0, p.width, p.height};
    return {std::max(0, box.left), std::max(0, box.top), std::min(p.width, box.right), std::min(p.height, box.bottom)};
}

inline int CountPixels(const Picture& p, PictureBox box, const std::function<bool(Rgb)>& kind) {
    box = Clipped(p, box);
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) n += kind(PixelAt(p, x, y)) ? 1 : 0;
    return n;
}

// The smallest box holding every pixel of the kind; empty (all zero) when there is none.
inline PictureBox PixelBounds(const Picture& p, PictureBox box, const std::function<bool(Rgb)>& kind) {
    box = Clipped(p, box);
    PictureBox found{box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (kind(PixelAt(p, x, y))) {
                found.left = std::min(found.left, x), found.right = std::max(found.right, x + 1);
                found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y + 1);
            }
    if (found.right <= found.left) return {};
    return found;
}

} // namespace AppTestSupport
