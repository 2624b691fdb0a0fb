// Draws the first run's pictures: the intro's horizon glow and mountain
// silhouettes ("Textures/Interface/Intro/Horizon", "Mountains") and the
// loading screen's splash in its three greetings ("Textures/LoadingScreen/
// Splash" with the product name lettered in, "SplashBackground" without it,
// "SplashBlur" the lettered picture blurred).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

namespace fs = std::filesystem;
constexpr double kTau = 6.283185307179586;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A picture with rows counted from the top.
struct Picture {
    int width, height;
    std::vector<Rgba> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Rgba Bytes(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Rgba Over(Rgba top, float coverage, Rgba under) {
    const float a = top.a * coverage;
    const float out = a + under.a * (1 - a);
    if (out <= 0) return {};
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

// The two ridges as fractions of the picture's height from its top; both
// repeat across the width, so the strip tiles.
double BackRidge(double u) {
    return 0.42 + 0.13 * std::sin(kTau * 2 * u + 0.7) + 0.07 * std::sin(kTau * 5 * u + 2.1) +
           0.03 * std::sin(kTau * 11 * u);
}
double FrontRidge(double u) {
    return 0.70 + 0.07 * std::sin(kTau * 3 * u + 1.3) + 0.04 * std::sin(kTau * 7 * u + 0.4) +
           0.02 * std::sin(kTau * 13 * u + 2.9);
}

const Rgba kBackHills = Bytes(22, 28, 52), kFrontHills = Bytes(8, 10, 22);

// Part of the pixel's height below a ridge line at y (rows of the picture).
float Below(double ridge, int y) { return static_cast<float>(std::clamp(y + 1 - ridge, 0.0, 1.0)); }

// Ridges drawn over whatever the picture holds, between rows top and top + height.
void DrawHills(Picture& p, int top, int height) {
    for (int x = 0; x < p.width; ++x) {
        const double u = (x + 0.5) / p.width;
        const double back = top + BackRidge(u) * height, front = top + FrontRidge(u) * height;
        for (int y = 0; y < p.height; ++y) {
            p.at(x, y) = Over(kBackHills, Below(back, y), p.at(x, y));
            p.at(x, y) = Over(kFrontHills, Below(front, y), p.at(x, y));
        }
    }
}

Picture Mountains() {
    Picture p(512, 128);
    DrawHills(p, 0, 128);
    return p;
}

// A blue glow growing towards the bottom, under the mountains.
Picture Horizon() {
    Picture p(256, 64);
    for (int y = 0; y < p.height; ++y) {
        const float t = y / float(p.height - 1);
        for (int x = 0; x < p.width; ++x) p.at(x, y) = Bytes(70, 90, 150, 0.7f * t * t);
    }
    return p;
}

// Block letters of the product name, five cells wide and seven high.
const std::array<const char*, 7>* Glyph(char c) {
    static const std::array<const char*, 7> n = {"X...X", "XX..X", "X.X.X", "X.X.X", "X..XX", "X...X", "X...X"};
    static const std::array<const char*, 7> o = {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."};
    static const std::array<const char*, 7> k = {".XXXX", "X....", "X....", "X....", "X....", "X....", ".XXXX"};
    static const std::array<const char*, 7> t = {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."};
    static const std::array<const char*, 7> i = {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"};
    static const std::array<const char*, 7> l = {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"};
    switch (c) {
    case 'N': return &n;
    case 'O': return &o;
    case 'C': return &k;
    case 'T': return &t;
    case 'I': return &i;
    case 'L': return &l;
    default: return nullptr;
    }
}

bool Inked(const std::string& word, double cx, double cy) {
    // Cells of 1 unit; letters 5 wide with 1.5 between.
    const double advance = 6.5;
    const int index = static_cast<int>(std::floor(cx / advance));
    if (index < 0 || index >= static_cast<int>(word.size()) || cy < 0 || cy >= 7) return false;
    const double inLetter = cx - index * advance;
    if (inLetter >= 5) return false;
    const auto* glyph = Glyph(word[static_cast<std::size_t>(index)]);
    return glyph && (*glyph)[static_cast<std::size_t>(cy)][static_cast<std::size_t>(inLetter)] == 'X';
}

// The word centred on (centreX, centreY) with cells of `cell` pixels, 4×4 samples a pixel.
void Letter(Picture& p, const std::string& word, double centreX, double centreY, double cell, Rgba ink) {
    const double wordWidth = (word.size() * 6.5 - 1.5) * cell, wordHeight = 7 * cell;
    const double left = centreX - wordWidth / 2, top = centreY - wordHeight / 2;
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(top + wordHeight) + 1; ++y)
        for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(left + wordWidth) + 1; ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += Inked(word, (x + (sx + 0.5) / 4 - left) / cell, (y + (sy + 0.5) / 4 - top) / cell);
            if (hits) p.at(x, y) = Over(ink, hits / 16.0f, p.at(x, y));
        }
}

// Night sky with a few stars over the hills; the lettering is added separately.
Picture SplashBackground() {
    Picture p(512, 512);
    const Rgba zenith = Bytes(3, 5, 16), low = Bytes(24, 34, 72);
    for (int y = 0; y < p.height; ++y) {
        const float t = std::min(1.0f, y / (0.8f * p.height));
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = {zenith.r + (low.r - zenith.r) * t * t, zenith.g + (low.g - zenith.g) * t * t,
                          zenith.b + (low.b - zenith.b) * t * t, 1};
    }
    std::uint32_t seed = 20261230;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / float(1u << 24);
    };
    for (int s = 0; s < 180; ++s) {
        const int x = static_cast<int>(next() * p.width), y = static_cast<int>(next() * 0.75f * p.height);
        const float light = 0.35f + 0.65f * next() * next();
        p.at(x, y) = Over(Bytes(220, 228, 255), light, p.at(x, y));
    }
    DrawHills(p, 330, 182);
    return p;
}

Picture Splash() {
    Picture p = SplashBackground();
    Letter(p, "NOCTILO", p.width / 2.0, p.height * 0.42, 4.5, Bytes(232, 236, 255));
    return p;
}

// Three box passes come close to a Gaussian of the same reach.
Picture Blurred(Picture p, int radius) {
    std::vector<Rgba> line;
    for (int pass = 0; pass < 3; ++pass)
        for (int axis = 0; axis < 2; ++axis) {
            const int length = axis ? p.height : p.width, lines = axis ? p.width : p.height;
            for (int l = 0; l < lines; ++l) {
                line.assign(static_cast<std::size_t>(length), {});
                for (int i = 0; i < length; ++i) {
                    Rgba sum;
                    for (int d = -radius; d <= radius; ++d) {
                        const int j = std::clamp(i + d, 0, length - 1);
                        const Rgba& q = axis ? p.at(l, j) : p.at(j, l);
                        sum.r += q.r, sum.g += q.g, sum.b += q.b, sum.a += q.a;
                    }
                    const float n = 2.0f * radius + 1;
                    line[static_cast<std::size_t>(i)] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
                }
                for (int i = 0; i < length; ++i) (axis ? p.at(l, i) : p.at(i, l)) = line[static_cast<std::size_t>(i)];
            }
        }
    return p;
}

bool Write(const fs::path& file, Picture& p) {
    Engine::Texture2D texture(p.width, p.height, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgba& c = p.at(x, y);
            // Texture rows count from the bottom.
            texture.SetPixel(x, p.height - 1 - y, {c.r, c.g, c.b, c.a});
        }
    auto png = texture.EncodeToPNG();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) std::fprintf(stderr, "gen_first_run_art: cannot write %s\n", file.c_str());
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_first_run_art <resources folder>\n");
        return 2;
    }
    const fs::path root(argv[1]);
    Picture horizon = Horizon(), mountains = Mountains();
    Picture background = SplashBackground(), splash = Splash();
    Picture blur = Blurred(splash, 10);
    bool ok = Write(root / "Textures/Interface/Intro/Horizon.png", horizon);
    ok = Write(root / "Textures/Interface/Intro/Mountains.png", mountains) && ok;
    ok = Write(root / "Textures/LoadingScreen/SplashBackground.png", background) && ok;
    ok = Write(root / "Textures/LoadingScreen/Splash.png", splash) && ok;
    ok = Write(root / "Textures/LoadingScreen/SplashBlur.png", blur) && ok;
    return ok ? 0 : 1;
}
