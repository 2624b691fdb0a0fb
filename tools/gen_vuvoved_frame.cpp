// Writes the still that the earlier Vuv Oved screen shows where no video plays:
// Venus, Mars, Jupiter, Saturn (with its rings) and the Sun as lit discs from
// the bodies' generated maps, each in its own square of one strip. The squares'
// order and size are the screen's sprite regions. A missing map leaves its
// disc a plain tint, so the still is always written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 256; // each body's square
constexpr const char* kBodies[] = {"Venus", "Mars", "Jupiter", "Saturn", "Sun"};
constexpr double kPi = 3.14159265358979323846;

bool LoadMap(const fs::path& file, Engine::Texture2D& map) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && map.LoadImage(bytes);
}

// The map's colour at a point of the globe seen from the front, north up.
Engine::Color Surface(const Engine::Texture2D* map, Engine::Color tint, double x, double y, double z) {
    if (!map) return tint;
    const double lon = std::atan2(x, z), lat = std::asin(std::clamp(y, -1.0, 1.0));
    const float u = static_cast<float>(0.5 + lon / (2 * kPi)), v = static_cast<float>(0.5 + lat / kPi);
    return map->GetPixelBilinear(u, v);
}

void Blend(Engine::Texture2D& out, int x, int y, Engine::Color c, float a) {
    const Engine::Color d = out.GetPixel(x, y);
    out.SetPixel(x, y,
                 Engine::Color(d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, std::max(d.a, a)));
}

// One body in the square at `left`: a globe lit from the upper left (the Sun
// self-lit with a darkened limb), Saturn smaller inside its ring ellipse.
void DrawBody(Engine::Texture2D& out, int left, const Engine::Texture2D* map, Engine::Color tint, bool sun,
              bool rings) {
    const double centre = kCell / 2.0;
    const double radius = rings ? kCell * 0.22 : kCell * 0.45;
    const double lx = -0.55, ly = 0.45, lz = 0.7; // towards the light, unit length near enough
    const double tilt = 0.35;                     // the rings' axis ratio
    const auto ring = [&](double px, double py) {
        const double e = std::hypot(px / (radius * 2.2), py / (radius * 2.2 * tilt));
        const double inner = 1.25 / 2.2;
        return e <= 1.0 && e >= inner ? 1.0 - std::fabs(e - (1 + inner) / 2) / ((1 - inner) / 2) * 0.5 : 0.0;
    };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double px = x + 0.5 - centre, py = y + 0.5 - centre;
            const double nx = px / radius, ny = py / radius, r2 = nx * nx + ny * ny;
            // The far half of the rings lies behind the globe.
            if (rings && py > 0) {
                const double a = ring(px, py);
                if (a > 0) Blend(out, left + x, y, Engine::Color(0.85f, 0.78f, 0.62f, 1), static_cast<float>(a));
            }
            if (r2 <= 1) {
                const double nz = std::sqrt(1 - r2);
                Engine::Color c = Surface(map, tint, nx, ny, nz);
                const double light = sun ? 0.6 + 0.4 * nz : std::max(0.0, nx * lx + ny * ly + nz * lz) * 1.1 + 0.04;
                const float k = static_cast<float>(std::min(1.0, light));
                c = Engine::Color(c.r * k, c.g * k, c.b * k, 1);
                // A soft edge of one pixel.
                const float edge = static_cast<float>(std::clamp((1 - std::sqrt(r2)) * radius, 0.0, 1.0));
                Blend(out, left + x, y, c, edge);
            }
            if (rings && py <= 0) {
                const double a = ring(px, py);
                if (a > 0) Blend(out, left + x, y, Engine::Color(0.85f, 0.78f, 0.62f, 1), static_cast<float>(a));
            }
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_vuvoved_frame <generated resources> <streaming assets> <stamp>\n");
        return 2;
    }
    const fs::path resources = argv[1], streaming = argv[2];
    const int count = static_cast<int>(std::size(kBodies));
    Engine::Texture2D out(kCell * count, kCell, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell * count; ++x) out.SetPixel(x, y, Engine::Color(0, 0, 0, 0));
    const Engine::Color tints[] = {{0.95f, 0.88f, 0.7f, 1},
                                   {0.85f, 0.45f, 0.3f, 1},
                                   {0.85f, 0.75f, 0.6f, 1},
                                   {0.9f, 0.82f, 0.6f, 1},
                                   {1.0f, 0.86f, 0.55f, 1}};
    for (int i = 0; i < count; ++i) {
        const std::string name = kBodies[i];
        Engine::Texture2D map(2, 2);
        const bool found = LoadMap(resources / "Planets" / "Main" / (name + "01.png"), map);
        if (!found) std::fprintf(stderr, "gen_vuvoved_frame: no map of %s, a plain disc instead\n", name.c_str());
        DrawBody(out, i * kCell, found ? &map : nullptr, tints[i], name == "Sun", name == "Saturn");
    }
    const fs::path file = streaming / "VideoFrames" / "planets_ogg.png";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const auto png = out.EncodeToPNG();
    const fs::path partial = file.string() + ".part";
    {
        std::ofstream f(partial, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!f) {
            std::fprintf(stderr, "gen_vuvoved_frame: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    fs::rename(partial, file, ec);
    if (ec) {
        std::fprintf(stderr, "gen_vuvoved_frame: cannot write %s\n", file.c_str());
        return 1;
    }
    std::ofstream(argv[3]) << "ok\n";
    return 0;
}
