// Writes the bodies' shipped resources into the generated resources root: the
// shared sphere "Planets/Default<level>" and the ring annuli as meshes, and
// for each body its "Main", "Night", "Clouds" and "Bump" (relief normals) maps per level of detail (128 px
// wide at level 0, doubling, never above the source's width) from the fetched
// picture packages. A body whose source is missing is skipped with one line:
// it stays a point in the sky; only the Sun has a generated stand-in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/RingMesh.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"

namespace {

namespace fs = std::filesystem;

// Level 4 (2048 px) is the largest we ship.
constexpr int kMaxLevel = 4;

// What stands in when a package lacks the picture; none leaves the body a point.
using Fallback = Engine::Texture2D (*)();

struct Map {
    const char* path;    // resource path without the level, e.g. "Planets/Main/Earth"
    const char* package; // folder under the input cache
    const char* file;    // inside the package
    Fallback fallback = nullptr;
    // A profile of thin bright lines on nothing (narrow rings): smaller levels
    // keep each line's peak instead of averaging it away, and the lines are lifted
    // to a visible brightness (the real rings are near black).
    bool thinLines = false;
    // A relief normal map whose green grows southwards (down the picture): the
    // globe shader reads green as the northward tilt, so it is turned over.
    bool southNormals = false;
};

// A plain photosphere: the Sun's glow and rim come from its own surfaces, the
// map only has to give the globe its colour. Small, since the Sun is one hue.
Engine::Texture2D Photosphere(Engine::Color tint) {
    constexpr int w = 256, h = 128;
    Engine::Texture2D map(w, h, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A faint fixed mottle so the turning globe is not a flat disc.
            const unsigned n = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            const float grain = 0.96f + 0.04f * static_cast<float>(n % 1000u) / 1000.0f;
            map.SetPixel(x, y, Engine::Color(tint.r * grain, tint.g * grain, tint.b * grain, 1.0f));
        }
    return map;
}

Engine::Texture2D SunPhotosphere() { return Photosphere(Engine::Color(1.0f, 0.86f, 0.62f, 1.0f)); }
// Other stars take their colour from the close-up, so their map is white.
Engine::Texture2D StarPhotosphere() { return Photosphere(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)); }

// A grey cratered face for a moon no package has a map of: a few hundred dark
// floors with bright rims, seeded so every build writes the same picture.
Engine::Texture2D CrateredMoon() {
    constexpr int w = 256, h = 128;
    std::vector<float> shade(static_cast<size_t>(w) * h, 0.55f);
    unsigned seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int k = 0; k < 300; ++k) {
        const float cx = next() * w, cy = next() * h, r = 1.5f + 7.0f * next() * next();
        for (int y = std::max(0, static_cast<int>(cy - r - 2)); y < std::min(h, static_cast<int>(cy + r + 2)); ++y)
            for (int dx = static_cast<int>(-r - 2); dx <= static_cast<int>(r + 2); ++dx) {
                const int x = ((static_cast<int>(cx) + dx) % w + w) % w;
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(y) - cy) / r;
                float& s = shade[static_cast<size_t>(y) * w + x];
                if (d < 0.85f) {
                    s *= 0.8f;
                } else if (d < 1.15f) {
                    s = std::min(1.0f, s * 1.15f);
                }
            }
    }
    Engine::Texture2D map(w, h, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float s = shade[static_cast<size_t>(y) * w + x];
            map.SetPixel(x, y, Engine::Color(s, s * 0.98f, s * 0.95f, 1.0f));
        }
    return map;
}

const char* const kXplanet = "xplanet-images-1.3.1-3/usr/share/xplanet/images";
const char* const kOpenUniverse = "openuniverse-common-1.0beta3.1+dfsg-7.1/usr/share/openuniverse/textures";
const char* const kStellarium = "stellarium-data-0.22.2-1/usr/share/stellarium/textures";

const std::vector<Map>& Maps() {
    static const std::vector<Map> maps = {
        {"Planets/Main/Sun", kStellarium, "sun.png", &SunPhotosphere},
        // No package has one: always the generated map.
        {"Stars/Main/Star", kStellarium, "", &StarPhotosphere},
        {"Planets/Main/Mercury", kOpenUniverse, "mercury.jpg"},
        {"Planets/Main/Venus", kOpenUniverse, "venus.jpg"},
        {"Planets/Main/Earth", kXplanet, "earth.jpg"},
        {"Planets/Night/Earth", kXplanet, "night.jpg"},
        {"Planets/Clouds/Earth", kOpenUniverse, "clouds.jpg"},
        {"Planets/Main/Mars", kOpenUniverse, "mars.jpg"},
        {"Planets/Main/Jupiter", kOpenUniverse, "jupiter.jpg"},
        {"Planets/Main/Saturn", kStellarium, "saturn.png"},
        {"Planets/Main/Uranus", kStellarium, "uranus.png"},
        {"Planets/Main/Neptune", kStellarium, "neptune.png"},
        {"Planets/Main/Pluto", kStellarium, "pluto.png", &CrateredMoon},
        {"Moons/Main/Moon", kStellarium, "moon_4k.jpg"},
        {"Moons/Bump/Moon", kStellarium, "moon_normals.png", nullptr, false, true},
        {"Moons/Main/Io", kOpenUniverse, "io.jpg"},
        {"Moons/Main/Europa", kOpenUniverse, "europa.jpg"},
        {"Moons/Main/Ganymede", kOpenUniverse, "ganymede.jpg"},
        {"Moons/Main/Callisto", kOpenUniverse, "callisto.jpg"},
        // The other moons the catalogue gives a surface; the planets' moons' template
        // falls back to these when their downloadable pack is missing.
        {"Moons/Main/Phobos", kStellarium, "phobos.png", &CrateredMoon},
        {"Moons/Main/Deimos", kStellarium, "deimos.png", &CrateredMoon},
        {"Moons/Main/Mimas", kStellarium, "mimas.png", &CrateredMoon},
        {"Moons/Main/Enceladus", kStellarium, "enceladus.png", &CrateredMoon},
        {"Moons/Main/Tethys", kStellarium, "tethys.png", &CrateredMoon},
        {"Moons/Main/Dione", kStellarium, "dione.png", &CrateredMoon},
        {"Moons/Main/Rhea", kStellarium, "rhea.png", &CrateredMoon},
        {"Moons/Main/Titan", kStellarium, "titan.png", &CrateredMoon},
        {"Moons/Main/Hyperion", kStellarium, "hyperion.png", &CrateredMoon},
        {"Moons/Main/Iapetus", kStellarium, "iapetus.png", &CrateredMoon},
        {"Moons/Main/Miranda", kStellarium, "miranda.png", &CrateredMoon},
        {"Moons/Main/Ariel", kStellarium, "ariel.png", &CrateredMoon},
        {"Moons/Main/Umbriel", kStellarium, "umbriel.png", &CrateredMoon},
        {"Moons/Main/Titania", kStellarium, "titania.png", &CrateredMoon},
        {"Moons/Main/Oberon", kStellarium, "oberon.png", &CrateredMoon},
        {"Moons/Main/Triton", kStellarium, "triton.png", &CrateredMoon},
        {"Moons/Main/Larissa", kStellarium, "larissa.png", &CrateredMoon},
        {"Moons/Main/Proteus", kStellarium, "proteus.png", &CrateredMoon},
        {"Moons/Main/Nereid", kStellarium, "nereid.png", &CrateredMoon},
        {"Moons/Main/Charon", kStellarium, "charon.png", &CrateredMoon},
        {"PlanetRings/Main/Saturn", kStellarium, "saturn_rings_radial.png"},
        {"PlanetRings/Main/Uranus", kStellarium, "uranus_rings.png", nullptr, true},
    };
    return maps;
}

bool WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A box-filtered copy of the source at width w (height in the source's proportion);
// with `peaks`, each texel takes the brightest source texel instead.
Engine::Texture2D Reduce(const Engine::Texture2D& src, int w, bool peaks) {
    const int h = std::max(1, static_cast<int>(static_cast<long long>(src.height()) * w / src.width()));
    Engine::Texture2D dst(w, h, Engine::TextureFormat::RGBA32, false);
    const int fx = src.width() / w, fy = std::max(1, src.height() / h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < fy; ++j)
                for (int i = 0; i < fx; ++i) {
                    const Engine::Color c = src.GetPixel(x * fx + i, y * fy + j);
                    if (peaks) {
                        r = std::max(r, c.r), g = std::max(g, c.g), b = std::max(b, c.b), a = std::max(a, c.a);
                        continue;
                    }
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            const float n = peaks ? 1.0f : static_cast<float>(fx * fy);
            dst.SetPixel(x, y, Engine::Color(r / n, g / n, b / n, a / n));
        }
    return dst;
}

void FlipNormalsNorth(Engine::Texture2D& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Engine::Color c = picture.GetPixel(x, y);
            c.g = 1.0f - c.g;
            picture.SetPixel(x, y, c);
        }
}

// Grey lines of any strength become pale grey, nearly opaque where there is a line.
void LiftLines(Engine::Texture2D& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Engine::Color c = picture.GetPixel(x, y);
            const float a = std::min(1.0f, c.a * 1.8f);
            picture.SetPixel(x, y, Engine::Color(0.8f, 0.82f, 0.85f, a));
        }
}

int WriteLevels(const fs::path& out, const Map& map, const Engine::Texture2D& picture) {
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int width = 128 << level;
        if (width > picture.width()) break; // never upscaled
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%02d", level);
        if (!WriteBytes(out / (std::string(map.path) + suffix + ".png"),
                        Reduce(picture, width, map.thinLines).EncodeToPNG()))
            return 1;
    }
    return 0;
}

int WriteMap(const fs::path& inputs, const fs::path& out, const Map& map) {
    const fs::path source = inputs / map.package / map.file;
    std::ifstream in;
    if (*map.file) in.open(source, std::ios::binary);
    if (!in.is_open() && map.fallback) return WriteLevels(out, map, map.fallback());
    if (!in.is_open()) {
        std::fprintf(stderr, "gen_planet_textures: no %s for %s; that body stays a point\n", source.c_str(), map.path);
        return 0;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::Texture2D picture(2, 2);
    if (!picture.LoadImage(bytes)) {
        std::fprintf(stderr, "gen_planet_textures: cannot decode %s\n", source.c_str());
        return 1;
    }
    if (map.thinLines) LiftLines(picture);
    if (map.southNormals) FlipNormalsNorth(picture);
    return WriteLevels(out, map, picture);
}

// The Earth's shadow across the Moon as a profile from the shadow's axis (u = 0) to the
// penumbra's edge (u = 1), the umbra's edge at 0.6: a deep red-brown core darkest at the
// axis, then a penumbra that fades out. Alpha is how much of the Moon's light is taken.
Engine::Texture2D EarthShadow() {
    constexpr int kWidth = 128, kUmbraEdge = 77;
    Engine::Texture2D picture(kWidth, 4, Engine::TextureFormat::RGBA32, false);
    for (int x = 0; x < kWidth; ++x) {
        const float u = (x + 0.5f) / kWidth;
        Engine::Color c;
        if (x < kUmbraEdge) {
            const float k = u / 0.6f;
            c = Engine::Color(0.55f + 0.15f * k, 0.2f + 0.1f * k, 0.12f, 0.93f - 0.08f * k);
        } else {
            const float k = (u - 0.6f) / 0.4f;
            c = Engine::Color(0.6f, 0.55f, 0.5f, 0.55f * (1 - k) * (1 - k));
        }
        for (int y = 0; y < 4; ++y) picture.SetPixel(x, y, c);
    }
    return picture;
}

int WriteMesh(const fs::path& file, const Engine::Mesh& mesh) {
    return WriteBytes(file, Engine::MeshFile::Write(mesh)) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_planet_textures <input cache> <generated resources> <stamp file>\n");
        return 2;
    }
    const fs::path inputs = argv[1], out = argv[2];
    int failures = 0;
    for (int level = 0; level <= kMaxLevel; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "Planets/Default%02d.mesh", level);
        failures += WriteMesh(out / name, *Morvane::Sky::SphereMesh::ForLevel(level));
    }
    // Ring edges in planet radii: Saturn's C ring to the A ring, Uranus' 6 to epsilon.
    failures += WriteMesh(out / "PlanetRings/SaturnRings00.mesh", *Morvane::Sky::RingMesh::Build(1.24f, 2.27f, 256));
    failures += WriteMesh(out / "PlanetRings/UranusRings00.mesh", *Morvane::Sky::RingMesh::Build(1.64f, 2.0f, 256));
    for (const Map& map : Maps()) failures += WriteMap(inputs, out, map);
    if (!WriteBytes(out / "Textures/Planets/Sprites/Earth-shadow.png", EarthShadow().EncodeToPNG())) ++failures;
    if (failures) return 1;
    return WriteBytes(argv[3], {'o', 'k', '\n'}) ? 0 : 1;
}
