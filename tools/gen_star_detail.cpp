// Writes the star surfaces' detail noise into the generated resources root:
// "Stars/Detail/StarDetailL<level>" and "StarDetailR<level>" for levels 0-2
// (256 px at level 0, doubling). Each is a seamless granulation pattern: bright
// cells with dark lanes between them, wrapping in both directions so the
// scrolling over the globe shows no seam. L and R differ only in the seed.
#include <algorithm>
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

constexpr int kLevels = 3;
constexpr int kBaseSize = 256;
// Granules across the texture at every level; a finer level only adds pixels.
constexpr int kCells = 24;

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

Engine::Texture2D Pattern(int size, std::uint32_t seed) {
    Engine::Texture2D map(size, size, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float g = Detail((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(size), seed);
            map.SetPixel(x, y, Engine::Color(g, g, g, 1.0f));
        }
    return map;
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
    if (failures) return 1;
    return WriteBytes(argv[2], {'o', 'k', '\n'}) ? 0 : 1;
}
