// Writes the star surfaces' generated pictures into the generated resources
// root. The detail noise "Stars/Detail/StarDetailL<level>" and
// "StarDetailR<level>" for levels 0-2 (256 px at level 0, doubling): each is a
// seamless granulation pattern, bright cells with dark lanes between them,
// wrapping in both directions so the scrolling over the globe shows no seam;
// L and R differ only in the seed. Then the Sun's: "Textures/Gradient" (the
// photosphere's colour from the disc's centre to its limb), "Stars/Corona/Noise"
// and "Stars/Corona/Mask" (the corona's streamers and its fall-off, in the
// ring's angle-radius coordinates) and "Textures/Flares" (the lens-flare
// sprites side by side in one texture).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 3;
constexpr int kBaseSize = 256;
// Granules across the texture at every level; a finer level only adds pixels.
constexpr int kCells = 24;
constexpr float kPi = 3.14159265358979f;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }

// Distance to the nearest and second nearest feature point of a wrapping cell
// grid, in cell units; their difference is small on the lanes between cells.
float Granule(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float d1 = 1e9f, d2 = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const auto wx = static_cast<std::uint32_t>((gx % cells + cells) % cells);
            const auto wy = static_cast<std::uint32_t>((gy % cells + cells) % cells);
            const std::uint32_t h = Hash(wx, wy, seed);
            const float px = static_cast<float>(gx) + 0.15f + 0.7f * Unit(h);
            const float py = static_cast<float>(gy) + 0.15f + 0.7f * Unit(h >> 7 ^ h * 31u);
            const float d = std::hypot(px - x, py - y);
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    return d2 - d1;
}

// 0 on the dark lanes, towards 1 in the cells' middles, with a finer mottle.
float Detail(float u, float v, std::uint32_t seed) {
    const float lanes = std::clamp(Granule(u, v, kCells, seed) * 2.2f, 0.0f, 1.0f);
    const float fine = std::clamp(Granule(u, v, kCells * 3, seed + 1u) * 2.0f, 0.0f, 1.0f);
    return std::clamp(0.25f + 0.6f * std::sqrt(lanes) + 0.15f * fine, 0.0f, 1.0f);
}

std::uint32_t Hash1(std::uint32_t x, std::uint32_t seed) {
    std::uint32_t h = x * 0x9e3779b1u ^ seed * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Smooth 1D value noise that wraps after `period` lattice steps.
float WrappedNoise(float x, int period, std::uint32_t seed) {
    const int i = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(i);
    const auto at = [&](int k) {
        return Unit(Hash1(static_cast<std::uint32_t>((k % period + period) % period), seed));
    };
    const float s = f * f * (3 - 2 * f);
    return at(i) + (at(i + 1) - at(i)) * s;
}

using Shade = std::function<Engine::Color(float u, float v)>;

Engine::Texture2D Paint(int width, int height, const Shade& shade) {
    Engine::Texture2D map(width, height, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.SetPixel(x, y,
                         shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    return map;
}

Engine::Texture2D Pattern(int size, std::uint32_t seed) {
    return Paint(size, size, [seed](float u, float v) {
        const float g = Detail(u, v, seed);
        return Engine::Color(g, g, g, 1.0f);
    });
}

// Limb reddening: the limb is cooler, so blue falls off faster than red.
Engine::Color Gradient(float mu, float) {
    const float m = std::clamp(mu, 0.0f, 1.0f);
    return Engine::Color(1.0f, 0.86f + 0.14f * std::sqrt(m), 0.70f + 0.30f * m, 1.0f);
}

// Streamers: many thin rays of random strength around the ring (u is the
// angle), varying slowly outwards (v is the radius) so they bend a little.
Engine::Color CoronaNoise(float u, float v) {
    float rays = 0, weight = 0, amp = 1;
    for (int octave = 0; octave < 5; ++octave) {
        const int period = 12 << octave;
        const float drift = 0.6f * WrappedNoise(v * 3.0f, 3, 7u + static_cast<std::uint32_t>(octave));
        rays += amp *
                WrappedNoise(u * static_cast<float>(period) + drift, period, 31u + static_cast<std::uint32_t>(octave));
        weight += amp;
        amp *= 0.6f;
    }
    const float g = std::pow(std::clamp(rays / weight, 0.0f, 1.0f), 1.6f);
    return Engine::Color(g, g, g, 1.0f);
}

// The corona's brightness falls steeply with distance from the limb (v = 0)
// and is strongest towards the equator (u = 0.25 and 0.75 of the turn).
Engine::Color CoronaMask(float u, float v) {
    const float falloff = std::pow(1.0f - v, 3.2f) * (1.0f - std::exp(-v * 40.0f) * 0.3f);
    const float equator = std::fabs(std::sin(2 * kPi * u));
    const float shape = 0.45f + 0.55f * std::pow(equator, 1.5f);
    const float m = std::clamp(falloff * std::lerp(1.0f, shape, std::min(1.0f, v * 3.0f)), 0.0f, 1.0f);
    return Engine::Color(m, m, m, m);
}

// Four sprites of one square each: a soft disc, a thin ring, a hexagonal
// aperture ghost and a star burst of rays.
Engine::Color FlareSprite(float u, float v) {
    const int cell = std::min(3, static_cast<int>(u * 4));
    const float x = (u * 4 - static_cast<float>(cell)) * 2 - 1, y = v * 2 - 1;
    const float r = std::hypot(x, y);
    float a = 0;
    switch (cell) {
    case 0: a = std::pow(std::max(0.0f, 1 - r), 2.0f); break;
    case 1: a = std::exp(-std::pow((r - 0.8f) / 0.06f, 2.0f)) * 0.9f + 0.08f * std::max(0.0f, 1 - r); break;
    case 2: {
        const float angle = std::atan2(y, x);
        const float sector = std::fmod(angle + kPi, kPi / 3) - kPi / 6;
        const float edge = r * std::cos(sector) / std::cos(kPi / 6);
        a = std::clamp((0.85f - edge) / 0.08f, 0.0f, 1.0f) * (0.5f + 0.5f * edge);
        break;
    }
    default: {
        const float angle = std::atan2(y, x);
        const float rays = std::pow(std::fabs(std::cos(angle * 3)), 40.0f) +
                           0.5f * std::pow(std::fabs(std::cos(angle * 7 + 0.3f)), 60.0f);
        a = std::max(0.0f, 1 - r) * (0.25f + rays) * std::exp(-r * 2.0f);
        a = std::clamp(a + std::pow(std::max(0.0f, 1 - r * 4), 2.0f), 0.0f, 1.0f);
        break;
    }
    }
    return Engine::Color(1, 1, 1, std::clamp(a, 0.0f, 1.0f));
}

bool WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_star_detail <generated resources> <stamp file>\n");
        return 2;
    }
    const fs::path out = argv[1];
    int failures = 0;
    for (const char side : {'L', 'R'})
        for (int level = 0; level < kLevels; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "Stars/Detail/StarDetail%c%02d.png", side, level);
            const std::uint32_t seed = side == 'L' ? 17u : 91u;
            if (!WriteBytes(out / name, Pattern(kBaseSize << level, seed).EncodeToPNG())) {
                std::fprintf(stderr, "gen_star_detail: cannot write %s\n", name);
                ++failures;
            }
        }
    struct Picture {
        const char* name;
        int width, height;
        Shade shade;
    };
    const Picture pictures[] = {{"Textures/Gradient.png", 256, 1, Gradient},
                                {"Stars/Corona/Noise.png", 512, 64, CoronaNoise},
                                {"Stars/Corona/Mask.png", 256, 128, CoronaMask},
                                {"Textures/Flares.png", 512, 128, FlareSprite}};
    for (const Picture& p : pictures)
        if (!WriteBytes(out / p.name, Paint(p.width, p.height, p.shade).EncodeToPNG())) {
            std::fprintf(stderr, "gen_star_detail: cannot write %s\n", p.name);
            ++failures;
        }
    if (failures) return 1;
    return WriteBytes(argv[2], {'o', 'k', '\n'}) ? 0 : 1;
}
