// Draws the search-list icons "Textures/Interface/Search/<kind>/<name>[@2x]":
// star discs per spectral letter in the colour of a typical B-V of that
// letter, planet discs in a hue of their own, an oval glow per Messier object
// (found by its "M<n>" tag), and one glyph per other kind.
// Every icon exists at 32 px and, with "@2x", at 64 px.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"
#include "sky/Utils/SkyUtils.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;

// Coverage of a pixel at signed distance d (negative inside), in icon units of 1/32.
float Cover(float d, float scale) { return std::clamp(0.5f - d * scale, 0.0f, 1.0f); }

// The icon's colour at a point of the 32-unit square.
using Shape = std::function<Color(float x, float y, float scale)>;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A lit sphere: brighter towards the upper left, with a soft limb.
Shape Sphere(Color tint, float radius) {
    return [=](float x, float y, float s) {
        float a = Cover(Disc(x, y, 16, 16, radius), s);
        float light = std::clamp(1.15f - 0.5f * std::hypot(x - 12, y - 12) / radius, 0.35f, 1.0f);
        return Color{tint.r * light, tint.g * light, tint.b * light, a};
    };
}

// A star: a bright core and a glow of its colour.
Shape StarGlyph(Color tint) {
    return [=](float x, float y, float s) {
        float core = Cover(Disc(x, y, 16, 16, 7), s);
        float glow = std::clamp(1 - std::hypot(x - 16, y - 16) / 15, 0.0f, 1.0f);
        float a = std::max(core, glow * glow);
        float white = core * 0.5f;
        return Color{tint.r + (1 - tint.r) * white, tint.g + (1 - tint.g) * white, tint.b + (1 - tint.b) * white, a};
    };
}

// A deep-sky object: a faint oval glow round a small core, tilted by its
// number so that neighbouring rows differ.
Shape DeepSky(int number) {
    const float c = std::cos(number * 0.7f), sn = std::sin(number * 0.7f);
    return [=](float x, float y, float) {
        float u = (x - 16) * c + (y - 16) * sn, v = (y - 16) * c - (x - 16) * sn;
        float glow = std::clamp(1 - std::hypot(u / 14, v / 6), 0.0f, 1.0f);
        float core = std::clamp(1 - std::hypot(u, v) / 3.5f, 0.0f, 1.0f);
        return Color{0.75f + 0.25f * core, 0.8f + 0.2f * core, 0.95f, std::max(0.85f * glow * glow, core)};
    };
}

Shape Comet() {
    return [](float x, float y, float s) {
        float head = Cover(Disc(x, y, 22, 10, 4), s);
        // The tail: a widening wedge towards the lower left.
        float t = ((22 - x) + (y - 10)) / 2, across = std::abs((22 - x) - (y - 10)) / 2;
        float tail = t > 0 && t < 18 ? std::clamp(1 - across / (1 + t * 0.35f), 0.0f, 1.0f) * (1 - t / 18) : 0;
        return Color{0.8f, 0.9f, 1, std::max(head, tail)};
    };
}

Shape MeteorShower() {
    return [](float x, float y, float s) {
        float a = 0;
        for (float off : {-8.0f, 0.0f, 8.0f}) {
            // Streaks from the upper right, thin at the start.
            float t = ((26 + off * 0.3f) - x + (y - (6 + off))) / 2;
            float across = std::abs(((26 + off * 0.3f) - x) - (y - (6 + off))) / 2;
            if (t > 0 && t < 14) a = std::max(a, Cover(across - 0.4f - t * 0.08f, s) * (t / 14));
        }
        return Color{1, 0.85f, 0.5f, a};
    };
}

Shape Asteroid() {
    return [](float x, float y, float s) {
        float angle = std::atan2(y - 16, x - 16);
        float r = 10 + 1.8f * std::sin(3 * angle) + 1.2f * std::cos(5 * angle + 1);
        float light = std::clamp(1.1f - 0.04f * std::hypot(x - 12, y - 12), 0.4f, 1.0f);
        return Color{0.62f * light, 0.57f * light, 0.52f * light, Cover(std::hypot(x - 16, y - 16) - r, s)};
    };
}

Shape Satellite() {
    return [](float x, float y, float s) {
        float body = std::max(std::abs(x - 16), std::abs(y - 16)) - 4;
        float panels = std::max(std::abs(x - 16) - 13, std::abs(y - 16) - 3);
        bool onPanel = body > 0;
        Color c = onPanel ? Color{0.3f, 0.45f, 0.85f, 1} : Color{0.85f, 0.85f, 0.8f, 1};
        return WithAlpha(c, Cover(std::min(body, panels), s));
    };
}

// A group flying in a row: small bodies along a diagonal train.
Shape SatelliteTrain() {
    return [](float x, float y, float s) {
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            float cx = 6 + i * 6.5f, cy = 24 - i * 5.5f;
            d = std::min(d, std::max(std::abs(x - cx) - 2.2f, std::abs(y - cy) - 1.2f));
        }
        return Color{0.85f, 0.85f, 0.8f, Cover(d, s)};
    };
}

// A magnifying glass: a ring and a handle to the lower right.
Shape Magnifier() {
    return [](float x, float y, float s) {
        float ring = std::abs(Disc(x, y, 13, 13, 7)) - 1.8f;
        float t = std::clamp(((x - 13) + (y - 13)) / 2, 6.0f, 13.0f);
        float handle = std::hypot(x - (13 + t), y - (13 + t)) - 2.2f;
        return Color{0.85f, 0.88f, 0.95f, Cover(std::min(ring, handle), s)};
    };
}

// A probe: a dish on a small body.
Shape Mission() {
    return [](float x, float y, float s) {
        float dish = std::max(Disc(x, y, 16, 9, 8), 9 - y);
        float body = std::max(std::abs(x - 16) - 4, std::abs(y - 20) - 5);
        return Color{0.9f, 0.8f, 0.45f, Cover(std::min(dish, body), s)};
    };
}

void Write(const fs::path& file, int size, const Shape& shape) {
    Engine::Texture2D texture(size, size, Engine::TextureFormat::RGBA32, false);
    const float scale = size / 32.0f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float x = (px + 0.5f) / scale, y = (py + 0.5f) / scale;
            // Pixel rows count from the bottom; the shapes from the top.
            texture.SetPixel(px, size - 1 - py, shape(x, y, scale));
        }
    auto png = texture.EncodeToPNG();
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

void Both(const fs::path& folder, const std::string& name, const Shape& shape) {
    Write(folder / (name + ".png"), 32, shape);
    Write(folder / (name + "@2x.png"), 64, shape);
}

Color Opaque(Color c) { return {c.r, c.g, c.b, 1}; }

// A steady hue per planet name, so the discs differ.
Color PlanetTint(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return Opaque(Morvane::Sky::SkyUtils::HSV2Color(h % 360, 0.35, 0.9));
}

// The body names of the planet table, in file order.
std::vector<std::string> PlanetNames(const fs::path& csv) {
    std::ifstream in(csv);
    std::vector<std::string> names;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::stringstream row(line);
        std::string id, name;
        std::getline(row, id, ',');
        std::getline(row, name, ',');
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_search_icons <planets.csv> <output Search folder>\n");
        return 2;
    }
    const fs::path out = argv[2];
    // Typical colour indexes of main-sequence stars by spectral letter.
    const std::pair<const char*, double> letters[] = {{"O", -0.31}, {"B", -0.16}, {"A", 0.0}, {"F", 0.42},
                                                      {"G", 0.65},  {"K", 1.05},  {"M", 1.55}};
    for (auto [letter, bv] : letters)
        Both(out / "Stars", std::string("Star_") + letter, StarGlyph(Opaque(Morvane::Sky::SkyUtils::ColorFromBV(bv))));
    Both(out / "Stars", "Star", StarGlyph(Opaque(Morvane::Sky::SkyUtils::ColorFromBV(0.65))));
    const auto planets = PlanetNames(argv[1]);
    if (planets.empty()) {
        std::fprintf(stderr, "gen_search_icons: no planets in %s\n", argv[1]);
        return 1;
    }
    for (const auto& name : planets) Both(out / "Planets", name, Sphere(PlanetTint(name), 13));
    for (int m = 1; m <= 110; ++m) Both(out / "DSO", "M" + std::to_string(m), DeepSky(m));
    Both(out / "Other", "Comet", Comet());
    Both(out / "Other", "MeteorShower", MeteorShower());
    Both(out / "Asteroids", "Asteroid", Asteroid());
    Both(out / "Dwarfs", "Dwarf", Sphere({0.8f, 0.72f, 0.62f, 1}, 9));
    Both(out / "Satellites", "Default", Satellite());
    // Groups by their name; the one the app names itself.
    Both(out / "SatelliteGroup", "Starlink", SatelliteTrain());
    // The search's group rows; the satellites and missions ones have one size only.
    Both(out / "Other", "Search", Magnifier());
    Write(out / "Other" / "Satellites.png", 64, Satellite());
    Write(out / "Missions" / "Mission.png", 64, Mission());
    return 0;
}
