// Draws the main screen's round button icons "Textures/Interface/MainScreen/<name>@<scale>"
// (48 px at 1x, also 1.5x, 2x and 3x): a dark translucent disc with a light rim and a
// white glyph. "<name>Pressed" is the same icon on a lighter disc, for the pressed look.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

constexpr float kSize = 48; // 1x pixels

// Coverage of a pixel at signed distance d (negative inside) for a variant of `scale`.
float Cover(float d, float scale) { return std::clamp(0.5f - d * scale, 0.0f, 1.0f); }

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    float qx = std::abs(x - cx) - (hw - radius), qy = std::abs(y - cy) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the segment a-b, less half its thickness.
float Stroke(float x, float y, float ax, float ay, float bx, float by, float half) {
    float vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(wx - t * vx, wy - t * vy) - half;
}

float Ring(float x, float y, float cx, float cy, float r, float half) { return std::abs(Disc(x, y, cx, cy, r)) - half; }

// A triangle's distance by its three edges (inside negative), whichever way round its corners go.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    const float turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
    auto edge = [&](float px, float py, float qx, float qy) {
        float ex = qx - px, ey = qy - py, len = std::hypot(ex, ey);
        return turn * ((x - px) * ey - (y - py) * ex) / len;
    };
    return std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
}

using Glyph = std::function<float(float x, float y)>; // signed distance, 1x units, y down

struct Icon {
    const char* name;
    Glyph glyph;
};

std::vector<Icon> Icons() {
    return {
        {"Search",
         [](float x, float y) {
             return std::min(Ring(x, y, 21, 21, 7.5f, 1.6f), Stroke(x, y, 26.5f, 26.5f, 33, 33, 2.2f));
         }},
        {"Menu",
         [](float x, float y) {
             float d = 1e9f;
             for (float row : {16.0f, 24.0f, 32.0f}) d = std::min(d, Stroke(x, y, 15, row, 33, row, 1.6f));
             return d;
         }},
        {"Share",
         [](float x, float y) {
             // An arrow rising out of an open tray.
             float arrow =
                 std::min(Stroke(x, y, 24, 12, 24, 27, 1.6f),
                          std::min(Stroke(x, y, 24, 12, 18.5f, 17.5f, 1.6f), Stroke(x, y, 24, 12, 29.5f, 17.5f, 1.6f)));
             float tray = std::min({Stroke(x, y, 15, 23, 15, 34, 1.6f), Stroke(x, y, 15, 34, 33, 34, 1.6f),
                                    Stroke(x, y, 33, 34, 33, 23, 1.6f)});
             return std::min(arrow, tray);
         }},
        {"Spotter",
         [](float x, float y) {
             // A compass: ring with a needle, the north half filled.
             float ring = Ring(x, y, 24, 24, 12, 1.4f);
             float north = Triangle(x, y, 24, 14, 20.5f, 24, 27.5f, 24);
             float south = std::max(Triangle(x, y, 20.5f, 24, 24, 34, 27.5f, 24),
                                    -Triangle(x, y, 22.3f, 25, 24, 30.5f, 25.7f, 25));
             return std::min({ring, north, south});
         }},
        {"Clock",
         [](float x, float y) {
             // A dial: the rim and the four quarter marks; the hands are separate nodes.
             float d = Ring(x, y, 24, 24, 14, 1.4f);
             d = std::min({d, Stroke(x, y, 24, 12.5f, 24, 15.5f, 1.2f), Stroke(x, y, 24, 32.5f, 24, 35.5f, 1.2f),
                           Stroke(x, y, 12.5f, 24, 15.5f, 24, 1.2f), Stroke(x, y, 32.5f, 24, 35.5f, 24, 1.2f)});
             return std::min(d, Disc(x, y, 24, 24, 1.8f));
         }},
        {"Now",
         [](float x, float y) {
             // A circular arrow: back to the present.
             float angle = std::atan2(y - 24, x - 24);
             float arc = angle > -2.4f && angle < 2.9f ? Ring(x, y, 24, 24, 10, 1.6f) : 1e9f;
             float head = Triangle(x, y, 12.0f, 13.0f, 21.5f, 15.0f, 13.0f, 22.5f);
             return std::min(arc, head);
         }},
        {"ZenithNadir",
         [](float x, float y) {
             // A ring round a dot, with a pointer on its upper side.
             float ring = Ring(x, y, 24, 26, 9, 1.4f);
             float dot = Disc(x, y, 24, 26, 2.5f);
             float pointer = Triangle(x, y, 24.0f, 8.0f, 18.5f, 16.5f, 29.5f, 16.5f);
             return std::min({ring, dot, pointer});
         }},
        {"Reality",
         [](float x, float y) {
             // A camera body with a lens.
             float body = Box(x, y, 24, 26, 11, 8, 2.5f);
             float lens = Disc(x, y, 24, 26, 4.5f);
             float top = Box(x, y, 24, 17, 4, 2, 1);
             return std::min(std::max(body, -lens), std::min(top, Disc(x, y, 24, 26, 2.5f)));
         }},
    };
}

struct Rgba {
    float r, g, b, a;
};

Rgba Over(Rgba top, Rgba below) {
    float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

Rgba Pixel(const Glyph& glyph, bool pressed, float x, float y, float s) {
    float back = Disc(x, y, kSize / 2, kSize / 2, kSize / 2 - 1);
    Rgba disc = pressed ? Rgba{0.32f, 0.40f, 0.58f, 0.9f} : Rgba{0.06f, 0.08f, 0.14f, 0.62f};
    disc.a *= Cover(back, s);
    Rgba rim{0.78f, 0.84f, 0.95f, 0.55f * Cover(std::abs(back + 0.75f) - 0.75f, s)};
    Rgba mark{1, 1, 1, Cover(glyph(x, y), s)};
    return Over(mark, Over(rim, disc));
}

bool Write(const std::filesystem::path& file, const Engine::Texture2D& tex) {
    auto png = tex.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_main_screen_icons <output folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (const Icon& icon : Icons())
        for (bool pressed : {false, true})
            for (float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
                int n = static_cast<int>(std::lround(kSize * scale));
                Engine::Texture2D tex(n, n, Engine::TextureFormat::RGBA32, false);
                std::vector<Engine::Color32> px(static_cast<size_t>(n) * n);
                for (int row = 0; row < n; ++row)
                    for (int col = 0; col < n; ++col) {
                        Rgba c = Pixel(icon.glyph, pressed, (col + 0.5f) / scale, (row + 0.5f) / scale, scale);
                        // Texture rows run from the bottom; the glyphs are drawn from the top.
                        px[static_cast<size_t>(n - 1 - row) * n + col] = Engine::Color32(
                            static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                            static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255)));
                    }
                tex.SetPixels32(px);
                char name[64];
                std::snprintf(name, sizeof name, "%s%s@%g.png", icon.name, pressed ? "Pressed" : "", scale);
                if (!Write(out / name, tex)) {
                    std::fprintf(stderr, "gen_main_screen_icons: cannot write %s\n", (out / name).c_str());
                    return 1;
                }
            }
    return 0;
}
