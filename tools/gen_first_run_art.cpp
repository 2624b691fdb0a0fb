// Draws the first run's pictures: the intro's horizon glow and mountain
// silhouettes ("Textures/Interface/Intro/Horizon", "Mountains") and the
// loading screen's splash in its three greetings ("Textures/LoadingScreen/
// Splash" with the product name lettered in, "SplashBackground" without it,
// "SplashBlur" the lettered picture blurred), and the tutorial's slide pictures
// and icons ("Textures/Interface/Tutorial").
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
    static const std::array<const char*, 7> m = {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"};
    static const std::array<const char*, 7> f = {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."};
    switch (c) {
    case 'N': return &n;
    case 'O': return &o;
    case 'C': return &k;
    case 'T': return &t;
    case 'I': return &i;
    case 'L': return &l;
    case 'M': return &m;
    case 'F': return &f;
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

// --- the tutorial's pictures and icons -------------------------------------

// Coverage of a pixel by a shape given as a signed distance in pixels (negative inside).
float Coverage(double distance) { return static_cast<float>(std::clamp(0.5 - distance, 0.0, 1.0)); }

// Fills the shape over the rectangle of pixels it may touch.
template <class Distance>
void Shade(Picture& p, double left, double top, double right, double bottom, Rgba ink, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(p.width - 1, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(p.height - 1, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const float c = Coverage(distance(x + 0.5, y + 0.5)); c > 0) p.at(x, y) = Over(ink, c, p.at(x, y));
}

void Disc(Picture& p, double cx, double cy, double r, Rgba ink) {
    Shade(p, cx - r, cy - r, cx + r, cy + r, ink, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; });
}

void Ring(Picture& p, double cx, double cy, double r, double width, Rgba ink) {
    const double outer = r + width / 2;
    Shade(p, cx - outer, cy - outer, cx + outer, cy + outer, ink,
          [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; });
}

// A stroke with round ends.
void Line(Picture& p, double x0, double y0, double x1, double y1, double width, Rgba ink) {
    const double dx = x1 - x0, dy = y1 - y0, length2 = std::max(1e-9, dx * dx + dy * dy), h = width / 2;
    Shade(p, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, ink,
          [=](double x, double y) {
              const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
              return std::hypot(x - x0 - t * dx, y - y0 - t * dy) - h;
          });
}

double RoundedBoxDistance(double x, double y, double left, double top, double right, double bottom, double radius) {
    const double qx = std::abs(x - (left + right) / 2) - ((right - left) / 2 - radius);
    const double qy = std::abs(y - (top + bottom) / 2) - ((bottom - top) / 2 - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

void Box(Picture& p, double left, double top, double right, double bottom, double radius, Rgba ink) {
    Shade(p, left, top, right, bottom, ink,
          [=](double x, double y) { return RoundedBoxDistance(x, y, left, top, right, bottom, radius); });
}

void BoxOutline(Picture& p, double left, double top, double right, double bottom, double radius, double width,
                Rgba ink) {
    Shade(p, left - width, top - width, right + width, bottom + width, ink, [=](double x, double y) {
        return std::abs(RoundedBoxDistance(x, y, left, top, right, bottom, radius)) - width / 2;
    });
}

// An arrow from (x0, y0) to (x1, y1), its head at the end.
void Arrow(Picture& p, double x0, double y0, double x1, double y1, double width, double head, Rgba ink) {
    Line(p, x0, y0, x1, y1, width, ink);
    const double a = std::atan2(y1 - y0, x1 - x0);
    for (double side : {-1.0, 1.0})
        Line(p, x1, y1, x1 - head * std::cos(a + side * 0.6), y1 - head * std::sin(a + side * 0.6), width, ink);
}

const Rgba kInk = Bytes(232, 236, 255), kAccent = Bytes(110, 160, 255), kPanel = Bytes(16, 24, 56),
           kPanelEdge = Bytes(69, 110, 199);

// A motif drawn around (cx, cy) at a size where 1 is a picture 150 pixels high.
using Motif = void (*)(Picture&, double cx, double cy, double s);

void LookMotif(Picture& p, double cx, double cy, double s) {
    // A hand's touch dragged sideways over the sky.
    Ring(p, cx, cy - 10 * s, 13 * s, 4 * s, kAccent);
    Arrow(p, cx - 20 * s, cy + 22 * s, cx - 62 * s, cy + 22 * s, 5 * s, 14 * s, kInk);
    Arrow(p, cx + 20 * s, cy + 22 * s, cx + 62 * s, cy + 22 * s, 5 * s, 14 * s, kInk);
}

void ZoomMotif(Picture& p, double cx, double cy, double s) {
    // A lens with a brighter star in it.
    Ring(p, cx - 10 * s, cy - 8 * s, 34 * s, 6 * s, kInk);
    Line(p, cx + 15 * s, cy + 17 * s, cx + 44 * s, cy + 46 * s, 10 * s, kInk);
    Disc(p, cx - 10 * s, cy - 8 * s, 8 * s, kAccent);
}

void SelectMotif(Picture& p, double cx, double cy, double s) {
    // A star in its selection ring, its name on a bar beside it.
    Disc(p, cx - 30 * s, cy, 7 * s, kInk);
    Ring(p, cx - 30 * s, cy, 24 * s, 4 * s, kAccent);
    Box(p, cx + 2 * s, cy - 9 * s, cx + 62 * s, cy + 9 * s, 9 * s, kInk);
}

void TimeMotif(Picture& p, double cx, double cy, double s) {
    // A clock face.
    Ring(p, cx, cy, 46 * s, 6 * s, kInk);
    for (int h = 0; h < 12; ++h) {
        const double a = kTau * h / 12;
        Line(p, cx + 34 * s * std::sin(a), cy - 34 * s * std::cos(a), cx + 38 * s * std::sin(a),
             cy - 38 * s * std::cos(a), 3 * s, kInk);
    }
    Line(p, cx, cy, cx, cy - 28 * s, 6 * s, kInk);
    Line(p, cx, cy, cx + 20 * s, cy + 8 * s, 6 * s, kAccent);
}

void MenuMotif(Picture& p, double cx, double cy, double s) {
    // Three key caps: M, F and a back arrow.
    const double size = 40 * s, gap = 12 * s;
    for (int k = 0; k < 3; ++k) {
        const double left = cx - 1.5 * size - gap + k * (size + gap), top = cy - size / 2;
        BoxOutline(p, left, top, left + size, top + size, 7 * s, 4 * s, kInk);
        if (k < 2) Letter(p, k == 0 ? "M" : "F", left + size / 2, cy, 3.4 * s, kAccent);
        else Arrow(p, left + size * 0.75, cy, left + size * 0.25, cy, 4 * s, 9 * s, kAccent);
    }
}

void BellMotif(Picture& p, double cx, double cy, double s) {
    // A bell: a dome over a flaring body, its rim and clapper.
    Shade(p, cx - 40 * s, cy - 46 * s, cx + 40 * s, cy + 30 * s, kInk, [=](double x, double y) {
        const double top = cy - 22 * s, rim = cy + 24 * s;
        const double dome = std::hypot(x - cx, y - top) - 24 * s;
        const double t = std::clamp((y - top) / (rim - top), 0.0, 1.0);
        const double half = 24 * s + 12 * s * t * t;
        const double body = std::max({std::abs(x - cx) - half, top - y, y - rim});
        return std::min(dome, body);
    });
    Line(p, cx - 40 * s, cy + 26 * s, cx + 40 * s, cy + 26 * s, 6 * s, kInk);
    Disc(p, cx, cy + 37 * s, 7 * s, kAccent);
}

void DeviceMotif(Picture& p, double cx, double cy, double s) {
    // A device held up, showing the stars behind it.
    BoxOutline(p, cx - 28 * s, cy - 50 * s, cx + 28 * s, cy + 50 * s, 9 * s, 5 * s, kInk);
    const double stars[][2] = {{-10, -24}, {12, -10}, {-4, 8}, {9, 28}};
    for (const auto& star : stars) Disc(p, cx + star[0] * s, cy + star[1] * s, 3.5 * s, kAccent);
}

void CameraMotif(Picture& p, double cx, double cy, double s) {
    // The sky's lines over the camera's picture of the ground.
    BoxOutline(p, cx - 50 * s, cy - 34 * s, cx + 50 * s, cy + 34 * s, 8 * s, 5 * s, kInk);
    Ring(p, cx, cy, 18 * s, 5 * s, kAccent);
    Line(p, cx - 34 * s, cy - 20 * s, cx - 10 * s, cy - 6 * s, 3 * s, kAccent);
    Line(p, cx + 10 * s, cy + 6 * s, cx + 34 * s, cy - 14 * s, 3 * s, kAccent);
}

void VoiceMotif(Picture& p, double cx, double cy, double s) {
    // A microphone.
    Box(p, cx - 14 * s, cy - 46 * s, cx + 14 * s, cy + 6 * s, 14 * s, kInk);
    Shade(p, cx - 30 * s, cy - 14 * s, cx + 30 * s, cy + 30 * s, kAccent, [=](double x, double y) {
        const double ring = std::abs(std::hypot(x - cx, y - (cy - 6 * s)) - 26 * s) - 2.5 * s;
        return std::max(ring, (cy - 6 * s) - y);
    });
    Line(p, cx, cy + 20 * s, cx, cy + 38 * s, 5 * s, kAccent);
    Line(p, cx - 16 * s, cy + 40 * s, cx + 16 * s, cy + 40 * s, 5 * s, kAccent);
}

// A slide's picture: the motif on a rounded night panel with a few stars.
Picture SlidePicture(Motif motif, std::uint32_t seed) {
    Picture p(310, 150);
    Box(p, 1, 1, p.width - 1, p.height - 1, 14, kPanel);
    BoxOutline(p, 2, 2, p.width - 2, p.height - 2, 13, 2, kPanelEdge);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / float(1u << 24);
    };
    for (int s = 0; s < 40; ++s) Disc(p, 14 + next() * 282, 14 + next() * 122, 0.6 + next(), Bytes(150, 165, 220));
    motif(p, p.width / 2.0, p.height / 2.0, 1.0);
    return p;
}

// The motif alone on a transparent square, for a title or a button.
Picture Icon(Motif motif, int size) {
    Picture p(size, size);
    motif(p, size / 2.0, size / 2.0, size / 136.0);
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
    // Each slide's picture and title icon, named as "tutorial.json" names them.
    const struct {
        const char* name;
        Motif motif;
    } slides[] = {{"Device", DeviceMotif}, {"Camera", CameraMotif}, {"Look", LookMotif},
                  {"Zoom", ZoomMotif},     {"Select", SelectMotif}, {"Time", TimeMotif},
                  {"Keys", MenuMotif},     {"Voice", VoiceMotif},   {"Bell", BellMotif}};
    const fs::path tutorial = root / "Textures/Interface/Tutorial";
    std::uint32_t seed = 54;
    for (const auto& slide : slides) {
        Picture picture = SlidePicture(slide.motif, seed++), icon = Icon(slide.motif, 64);
        ok = Write(tutorial / (std::string(slide.name) + ".png"), picture) && ok;
        ok = Write(tutorial / (std::string(slide.name) + "Icon.png"), icon) && ok;
    }
    return ok ? 0 : 1;
}
