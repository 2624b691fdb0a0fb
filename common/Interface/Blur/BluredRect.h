#pragma once
#include <cmath>

#include "platform/Core/Geometry/Rect.h"

namespace Morvane::Interface {

// A screen rectangle to blur, in pixels from the top-left, with the opacity of
// its blurred copy.
struct BluredRect {
    float x = 0, y = 0, width = 0, height = 0;
    float intensity = 1;

    BluredRect() = default;
    BluredRect(float x_, float y_, float w, float h, float i = 1) : x(x_), y(y_), width(w), height(h), intensity(i) {}
    bool operator==(const BluredRect&) const = default;
    explicit operator Engine::Rect() const { return {x, y, width, height}; }
};

// Where one rectangle's blur reads and writes: a buffer of bufferWidth x
// bufferHeight pixels holds the screen region grown by the blur margin on every
// side, downsampled; source is that region in the screen's texture coordinates
// (origin bottom-left), inner the part of the buffer without the margin.
struct BlurGeometry {
    int x = 0, y = 0, w = 0, h = 0; // the rectangle in whole pixels, top-left origin
    int bufferWidth = 0, bufferHeight = 0;
    float margin = 0; // pixels of the screen
    Engine::Rect source, inner;

    static BlurGeometry Of(const BluredRect& r, float blurSize, int downsample, int screenWidth, int screenHeight) {
        BlurGeometry g;
        // Whole pixels, halves to even.
        g.x = static_cast<int>(std::nearbyint(r.x));
        g.y = static_cast<int>(std::nearbyint(r.y));
        g.w = static_cast<int>(std::nearbyint(r.width));
        g.h = static_cast<int>(std::nearbyint(r.height));
        const float m = 2 * blurSize, d = static_cast<float>(downsample), W = static_cast<float>(screenWidth),
                    H = static_cast<float>(screenHeight);
        g.margin = m;
        g.bufferWidth = static_cast<int>(std::ceil((static_cast<float>(g.w) + 2 * m) / d));
        g.bufferHeight = static_cast<int>(std::ceil((static_cast<float>(g.h) + 2 * m) / d));
        g.source = {(static_cast<float>(g.x) - m) / W, (H - static_cast<float>(g.y + g.h) - m) / H,
                    (static_cast<float>(g.w) + 2 * m) / W, (static_cast<float>(g.h) + 2 * m) / H};
        const float a = m / d, bw = static_cast<float>(g.bufferWidth), bh = static_cast<float>(g.bufferHeight);
        g.inner = {a / bw, a / bh, 1 - 2 * a / bw, 1 - 2 * a / bh};
        return g;
    }
};

} // namespace Morvane::Interface
