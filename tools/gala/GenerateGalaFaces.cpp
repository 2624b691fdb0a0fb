// Draws the Milky Way box's face textures into the generated resources:
//   GenerateGalaFaces --map milkyway.png [--wmap wmap.fits] --out <Resources> [--size N] [--small N]
// "Textures/Gala/Visible/Face<i>" are the all-sky panorama (equatorial,
// equirectangular: u = 0.25 - RA/360, v down from +90 degrees) reprojected
// through the box's geometry, one per face in child order with the visible
// band's inset. "Textures/Gala/Microwave/<n>" come from the WMAP band map
// (HEALPix, galactic, mK) when it is given. The other bands have no public map
// among the fetched inputs: "Textures/Gala/<Band>/<n>" are drawn from simple
// models of each band's emission along the galactic plane, stored in the order
// the faces read them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"
#include "sky/MilkyWay/GalaFaces.h"
#include "sky/MilkyWay/GalaScript.h"
#include "sky/Utils/SkyUtils.h"
#include "tools/gala/HealpixMap.h"

namespace {

namespace fs = std::filesystem;
using Morvane::MathLib::Vector3D;
using Morvane::Sky::GalaFaces;

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Smooth value noise over galactic degrees, period 360 in l.
float Noise(double l, double b, double cell, int seed) {
    const double x = l / cell, y = (b + 90) / cell;
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const int period = static_cast<int>(std::round(360 / cell));
    const float fx = static_cast<float>(x - xi), fy = static_cast<float>(y - yi);
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, j, seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
    const float bottom = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

double Wrap180(double l) { return l > 180 ? l - 360 : l; }

struct Band {
    const char* name;
    Morvane::Sky::GalaModes mode;
};

// Emission of a band at galactic (l, b), as a colour.
Engine::Color Model(Morvane::Sky::GalaModes mode, double l, double b) {
    using M = Morvane::Sky::GalaModes;
    const double ls = Wrap180(l), ab = std::fabs(b);
    const double bulge = std::exp(-(ls * ls + b * b) / (2 * 12.0 * 12.0));
    auto clamp = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    switch (mode) {
    case M::GammaRay: {
        const double v = 0.9 * std::exp(-ab / 1.5) * (0.35 + 0.65 * std::exp(-std::fabs(ls) / 60)) + 0.5 * bulge +
                         0.05 * Noise(l, b, 20, 1);
        return {clamp(v * 0.95), clamp(v * 0.35), clamp(v * 0.9), 1};
    }
    case M::XRay: {
        double v = 0.35 * std::exp(-ab / 4) + 0.25 * bulge + 0.12 * Noise(l, b, 8, 2);
        // The bright soft arc of the northern sky.
        const double spur = std::hypot(ls - 30, b - 20);
        v += 0.35 * std::exp(-std::pow((spur - 40) / 8, 2)) * (b > 0 ? 1 : 0.2);
        return {clamp(v * 0.4), clamp(v * 0.7), clamp(v), 1};
    }
    case M::HAlpha: {
        const double clumps = std::pow(Noise(l, b, 4, 3), 3.0);
        const double v = (0.2 + 1.6 * clumps) * std::exp(-ab / 3) + 0.06 * Noise(l, b, 25, 4);
        return {clamp(v), clamp(v * 0.15), clamp(v * 0.25), 1};
    }
    case M::Infrared: {
        const double dust = std::exp(-ab / 4) * (0.5 + 0.5 * Noise(l, b, 6, 5));
        const double v = 0.9 * dust + 0.6 * bulge + 0.08 * std::exp(-ab / 40) * Noise(l, b, 15, 6);
        return {clamp(v), clamp(v * 0.55), clamp(v * 0.2), 1};
    }
    case M::Microwave: {
        const double v = 0.8 * std::exp(-ab / 3) + 0.3 * bulge + 0.25 * Noise(l, b, 3, 7);
        return {clamp(v * 0.9), clamp(v * 0.8), clamp(v * 0.3 + 0.1), 1};
    }
    case M::Radio: {
        double v = 0.7 * std::exp(-ab / 6) + 0.5 * bulge + 0.1 * std::exp(-ab / 50);
        const double spur = std::hypot(ls - 30, b - 20);
        v += 0.3 * std::exp(-std::pow((spur - 40) / 6, 2)) * (b > 0 ? 1 : 0);
        return {clamp(v * 0.95), clamp(v * 0.85), clamp(v * 0.2), 1};
    }
    default: return {0, 0, 0, 1};
    }
}

// The microwave sky of a WMAP band map (mK): the cosmic background's mottling dim and blue,
// the galaxy's own emission rising through gold to white. The map's 1.8-degree pixels are
// smoothed by a Gaussian of about one degree so the faces show no blocks.
Engine::Color Microwave(const Morvane::Tools::HealpixMap& map, double l, double b) {
    constexpr double kStep = 0.7, kSigma = 1.0, kDeg = 3.14159265358979323846 / 180.0;
    double sum = 0, weights = 0;
    const double across = 1.0 / std::max(std::cos(b * kDeg), 0.05);
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const double w = std::exp(-(i * i + j * j) * kStep * kStep / (2 * kSigma * kSigma));
            const double bb = std::clamp(b + j * kStep, -90.0, 90.0), ll = l + i * kStep * across;
            sum += w * map.At((90.0 - bb) * kDeg, ll * kDeg);
            weights += w;
        }
    const double t = sum / weights;
    const double x = std::clamp(std::asinh((t + 0.15) / 0.1) / std::asinh(6.15 / 0.1), 0.0, 1.0);
    // clang-format off
    static const std::array<std::array<float, 3>, 5> ramp = {{
        {0.0f, 0.0f, 0.0f}, {0.04f, 0.12f, 0.40f}, {0.16f, 0.45f, 0.70f}, {0.95f, 0.72f, 0.28f}, {1.0f, 0.96f, 0.88f}}};
    // clang-format on
    const double at = x * (ramp.size() - 1);
    const std::size_t k = std::min(static_cast<std::size_t>(at), ramp.size() - 2);
    const float f = static_cast<float>(at - k);
    auto mix = [&](int c) { return ramp[k][c] + (ramp[k + 1][c] - ramp[k][c]) * f; };
    return {mix(0), mix(1), mix(2), 1};
}

struct Panorama {
    Engine::Texture2D image{2, 2};
    int width = 0, height = 0;
    // Bilinear, wrapping in right ascension.
    Engine::Color At(double u, double v) const {
        const double x = u * width - 0.5, y = v * height - 0.5;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
        auto px = [&](int i, int j) {
            i = ((i % width) + width) % width;
            j = std::clamp(j, 0, height - 1);
            // The image's first row is the top (+90 degrees); the texture's row 0 is its bottom.
            return image.GetPixel(i, height - 1 - j);
        };
        auto mix = [](Engine::Color a, Engine::Color b, float t) {
            return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
        };
        return mix(mix(px(x0, y0), px(x0 + 1, y0), fx), mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx), fy);
    }
};

bool Write(const fs::path& file, const Engine::Texture2D& texture) {
    fs::create_directories(file.parent_path());
    const auto png = texture.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

template <class Shade>
Engine::Texture2D Face(int face, int size, double inset, Shade shade) {
    Engine::Texture2D texture(size, size, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector3D box = GalaFaces::Direction(face, (x + 0.5) / size, (y + 0.5) / size, inset);
            texture.SetPixel(x, y, shade(box));
        }
    return texture;
}

} // namespace

int main(int argc, char** argv) {
    std::string map, wmap, out;
    int size = 512, small = 256;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--map") map = argv[i + 1];
        else if (key == "--wmap") wmap = argv[i + 1];
        else if (key == "--out") out = argv[i + 1];
        else if (key == "--size") size = std::stoi(argv[i + 1]);
        else if (key == "--small") small = std::stoi(argv[i + 1]);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s [--map milkyway.png] --out RESOURCES [--size N] [--small N]\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::path(out) / "Textures" / "Gala";
    if (!map.empty()) {
        std::ifstream in(map, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Panorama panorama;
        if (!panorama.image.LoadImage(bytes)) {
            std::fprintf(stderr, "GenerateGalaFaces: can't read %s\n", map.c_str());
            return 1;
        }
        panorama.width = panorama.image.width();
        panorama.height = panorama.image.height();
        for (int face = 0; face < 6; ++face) {
            auto texture = Face(face, size, GalaFaces::kBigInset, [&](const Vector3D& box) {
                const Vector3D sky = GalaFaces::GalaRotation() * box;
                const auto [raHours, dec] = Morvane::Sky::SkyUtils::WorldToRaDec(sky);
                double u = 0.25 - raHours * 15.0 / 360.0;
                u -= std::floor(u);
                return panorama.At(u, (90.0 - dec) / 180.0);
            });
            if (!Write(root / "Visible" / ("Face" + std::to_string(face) + ".png"), texture)) return 1;
        }
        // The panorama's credit travels with the pictures made from it.
        std::ofstream(root / "Visible" / "CREDITS.txt")
            << "Milky Way faces reprojected from the all-sky panorama textures/milkyway.png of the\n"
               "stellarium-data package; the panorama is by Axel Mellinger, University of Potsdam,\n"
               "redistributed with his permission to modify and redistribute it.\n";
    }
    Morvane::Tools::HealpixMap microwave;
    if (!wmap.empty()) {
        std::string error;
        if (!microwave.ReadFits(wmap, error)) {
            std::fprintf(stderr, "GenerateGalaFaces: can't read %s: %s\n", wmap.c_str(), error.c_str());
            return 1;
        }
        fs::create_directories(root / "Microwave");
        std::ofstream(root / "Microwave" / "CREDITS.txt")
            << "Microwave faces drawn from the WMAP seven-year V-band map (NASA / WMAP Science Team), as\n"
               "packaged at a resolution of 32 (HEALPix) in the healpy-data package.\n";
    }
    using M = Morvane::Sky::GalaModes;
    const Band bands[] = {{"GammaRay", M::GammaRay}, {"XRay", M::XRay},           {"HAlpha", M::HAlpha},
                          {"Infrared", M::Infrared}, {"Microwave", M::Microwave}, {"Radio", M::Radio}};
    for (const Band& band : bands)
        for (int face = 0; face < 6; ++face) {
            auto texture = Face(face, small, GalaFaces::kSmallInset, [&](const Vector3D& box) {
                double l = 0, b = 0;
                GalaFaces::ToGalactic(box, l, b);
                if (band.mode == M::Microwave && microwave.nside() > 0) return Microwave(microwave, l, b);
                return Model(band.mode, l, b);
            });
            const int n = Morvane::Sky::GalaScript::faceIndices[face];
            if (!Write(root / band.name / (std::to_string(n) + ".png"), texture)) return 1;
        }
    return 0;
}
