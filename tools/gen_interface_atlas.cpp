// Draws the interface atlas "Ui" at each resolution the sprites choose from
// (@1, @1.5, @2, @3). Coordinates are those of the 1x atlas (64 x 64, from the
// top-left corner); every variant is the same picture drawn at its own scale,
// so atlas rectangles and nine-slice borders hold for all of them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded rectangle (negative inside), 1x units.
float RoundedBox(float x, float y, float left, float top, float w, float h, float radius) {
    float cx = left + w / 2, cy = top + h / 2;
    float qx = std::abs(x - cx) - (w / 2 - radius), qy = std::abs(y - cy) - (h / 2 - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage of a shape edge for one pixel of a variant of `scale`.
float Cover(float distance, float scale) { return std::clamp(0.5f - distance * scale, 0.0f, 1.0f); }

Rgba Over(Rgba top, Rgba below) {
    float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// A rounded box with an outline: fill inside, outline colour on the rim.
Rgba Framed(float x, float y, float s, float l, float t, float w, float h, float radius, float rim, Rgba fill,
            Rgba outline) {
    float d = RoundedBox(x, y, l, t, w, h, radius);
    float outer = Cover(d, s), inner = Cover(d + rim, s);
    Rgba c = outline;
    c.a *= outer;
    Rgba f = fill;
    f.a *= inner;
    return Over(f, c);
}

// Distance to the segment a-b, 1x units.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// White line glyphs of the search rows' information line in a 16-unit cell from (left, top):
// the altitude (a ray over the horizon), the rise and the set (arrows up and down from it).
enum class Glyph { Altitude, Rise, Set };
Rgba Line(float x, float y, float s, float left, float top, Glyph glyph) {
    x -= left, y -= top;
    const float w = 0.75f; // half the stroke
    float d = Segment(x, y, 2, 13, 14, 13);
    if (glyph == Glyph::Altitude) {
        d = std::min(d, Segment(x, y, 3, 13, 12, 4));
    } else {
        const float tip = glyph == Glyph::Rise ? 2.5f : 10.5f, tail = glyph == Glyph::Rise ? 10.5f : 2.5f;
        const float back = glyph == Glyph::Rise ? tip + 3.5f : tip - 3.5f;
        d = std::min(
            {d, Segment(x, y, 8, tail, 8, tip), Segment(x, y, 8, tip, 4.5f, back), Segment(x, y, 8, tip, 11.5f, back)});
    }
    return {1, 1, 1, Cover(d - w, s)};
}

Rgba Pixel(float x, float y, float s) {
    Rgba c{1, 1, 1, 0};
    if (x < 24 && y < 24) return Framed(x, y, s, 1, 1, 22, 22, 6, 2, {0.27f, 0.43f, 0.78f, 1}, {0.75f, 0.85f, 1, 1});
    if (x < 48 && y < 24)
        return Framed(x, y, s, 25, 1, 22, 22, 6, 2, {0.16f, 0.27f, 0.59f, 1}, {0.55f, 0.65f, 0.9f, 1});
    if (x >= 48 && y < 16) {
        float dx = x - 56, dy = y - 8;
        c = {1, 1, 1, Cover(std::sqrt(dx * dx + dy * dy) - 7, s)};
        return c;
    }
    // A white outline with nothing inside: the photo thumbnail's frame.
    if (x >= 48 && y >= 16 && y < 32) return Framed(x, y, s, 48.5f, 16.5f, 15, 15, 4, 1.5f, {1, 1, 1, 0}, {1, 1, 1, 1});
    if (x >= 48 && y >= 32 && y < 48) return Line(x, y, s, 48, 32, Glyph::Altitude);
    if (x >= 48 && y >= 48) return Line(x, y, s, 48, 48, Glyph::Rise);
    // The rows under the tile strip stay empty, so a strip's smaller mip levels keep their look.
    if (x >= 32 && x < 48 && y >= 48) return Line(x, y, s, 32, 48, Glyph::Set);
    // A thin rounded outline with nothing inside, drawn with nine slices of 4: the aiming field.
    if (x < 8 && y >= 56) {
        float d = std::abs(RoundedBox(x, y, 0.5f, 56.5f, 7, 7, 3.5f) + 0.6f) - 0.6f;
        return {1, 1, 1, Cover(d, s)};
    }
    if (x < 32 && y >= 24 && y < 56)
        return Framed(x, y, s, 0.5f, 24.5f, 31, 31, 8, 2, {0.09f, 0.1f, 0.16f, 0.9f}, {0.8f, 0.8f, 0.88f, 1});
    if (x >= 32 && x < 48 && y >= 24 && y < 40) {
        bool dark = (static_cast<int>(x - 32) / 8 + static_cast<int>(y - 24) / 8) % 2 == 0;
        return dark ? Rgba{0.35f, 0.6f, 0.4f, 1} : Rgba{0.55f, 0.8f, 0.6f, 1};
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_interface_atlas <output folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
        int n = static_cast<int>(std::lround(64 * scale));
        Engine::Texture2D tex(n, n, Engine::TextureFormat::RGBA32, false);
        std::vector<Engine::Color32> px(static_cast<size_t>(n) * n);
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                Rgba c = Pixel((col + 0.5f) / scale, (row + 0.5f) / scale, scale);
                // Texture rows run from the bottom; the atlas is measured from the top.
                px[static_cast<size_t>(n - 1 - row) * n + col] = Engine::Color32(
                    static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                    static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255)));
            }
        tex.SetPixels32(px);
        auto png = tex.EncodeToPNG();
        char name[32];
        std::snprintf(name, sizeof name, "Ui@%g.png", scale);
        std::ofstream file(out / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!file) {
            std::fprintf(stderr, "gen_interface_atlas: cannot write %s\n", (out / name).c_str());
            return 1;
        }
    }
    return 0;
}
