/*
 * Resamples longitude-latitude maps into square cube-face tiles and hands them to TilePack as JPEG
 * images. WritePack drives the rest: for each face, layer, level, x and y, CutTile turns pixel
 * centres into directions on the sphere and asks Map::Sample for the colour there, and EncodeJpeg
 * compresses the result. Pixels stay bottom row first until EncodeJpeg flips them. All encoded
 * tiles are held in memory until the pack is written.
 */
#include "sky/Objects/Solar/Surface/ObjHD/TileCutter.h"

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Sky {

Engine::Color32 TileCutter::Map::Sample(double u, double v) const {
    if (width <= 0 || height <= 0) return {};
    // Pixel centres sit at half steps, hence the - 0.5: with width 4, u = 0 gives fx = -0.5, so x0
    // = -1 wraps to column 3 and blends half and half with column 0. Rows clamp instead, as there
    // is no row beyond a pole.
    const double fx = u * width - 0.5, fy = std::clamp(v * height - 0.5, 0.0, height - 1.0);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    auto at = [this](int x, int y) -> const Engine::Color32& {
        x = ((x % width) + width) % width; // longitude wraps
        y = std::clamp(y, 0, height - 1);
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    const Engine::Color32 &a = at(x0, y0), &b = at(x0 + 1, y0), &c = at(x0, y0 + 1), &d = at(x0 + 1, y0 + 1);
    auto mix = [&](uint8_t Engine::Color32::*ch) {
        const double top = a.*ch + (b.*ch - a.*ch) * tx, bottom = c.*ch + (d.*ch - c.*ch) * tx;
        return static_cast<uint8_t>(std::lround(std::clamp(top + (bottom - top) * ty, 0.0, 255.0)));
    };
    return {mix(&Engine::Color32::r), mix(&Engine::Color32::g), mix(&Engine::Color32::b), 255};
}

int TileCutter::DeepestLevel(int mapWidth, int tileSize) {
    // Width 4096 with 256-pixel tiles: level 1 needs 2048 and level 2 needs 4096, but level 3
    // would need 8192, so the answer is 2. A map too narrow even for level 0 still gets 0.
    int level = 0;
    // Four faces round the equator: a level's tiles span 4 * tileSize * 2^level map pixels.
    while (level < TilePack::kMaxLevel && int64_t(4) * tileSize * (int64_t(1) << (level + 1)) <= mapWidth) ++level;
    return level;
}

std::vector<Engine::Color32> TileCutter::CutTile(const Map& map, int faceIndex, int level, int x, int y, int size) {
    const Engine::Quaternion rotation = Obj6::Faces()[static_cast<size_t>(faceIndex)].rotation;
    std::vector<Engine::Color32> out(static_cast<size_t>(size) * static_cast<size_t>(size));
    const double span = 1.0 / (1 << level), pi = std::numbers::pi;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // The face grid: column c and row b of the base face at z = -0.5, u = c + 0.5, v = b + 0.5.
            const double u = (x + (px + 0.5) / size) * span, v = (y + (py + 0.5) / size) * span;
            Engine::Vector3 p(static_cast<float>(u - 0.5), static_cast<float>(v - 0.5), -0.5f);
            p = rotation * (p / p.magnitude());
            // Rounding can leave p.y a hair beyond 1, where asin yields NaN, hence the clamp.
            // Longitude -pi..pi and latitude -pi/2..pi/2 then become u and v in 0..1.
            const double lon = std::atan2(p.z, p.x), lat = std::asin(std::clamp(p.y, -1.0f, 1.0f));
            out[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] =
                map.Sample((lon + pi) / (2 * pi), (lat + pi / 2) / pi);
        }
    return out;
}

std::vector<uint8_t> TileCutter::EncodeJpeg(const std::vector<Engine::Color32>& pixels, int size, int quality) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int row = size - 1; row >= 0; --row)
        for (int col = 0; col < size; ++col) {
            const Engine::Color32& c =
                pixels[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)];
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    std::vector<uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            // stb hands over the encoded file in several chunks, so each one is appended.
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
        },
        &jpeg, size, size, 3, rgb.data(), quality);
    return jpeg;
}

bool TileCutter::WritePack(const std::string& base, int maxLevel, const std::vector<Layer>& layers, int size) {
    std::vector<std::string> faces, properties;
    for (const auto& f : Obj6::Faces()) faces.emplace_back(f.name);
    for (const Layer& l : layers) properties.push_back(l.property);
    std::vector<TilePack::Image> images;
    for (size_t f = 0; f < faces.size(); ++f)
        for (const Layer& l : layers)
            for (int g = 0; g <= maxLevel; ++g)
                for (int x = 0; x < (1 << g); ++x)
                    for (int y = 0; y < (1 << g); ++y)
                        images.push_back({faces[f],
                                          l.property,
                                          {g, x, y},
                                          EncodeJpeg(CutTile(l.map, static_cast<int>(f), g, x, y, size), size)});
    // Write finds an image's table entry by its names and tile, so the loop order above shapes
    // only the order of the data file.
    return TilePack::Write(base, maxLevel, faces, properties, images);
}

} // namespace Morvane::Sky
