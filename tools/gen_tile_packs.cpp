// Writes the high-resolution tile packs (Name.index / Name.data) of the bodies
// that have a map large enough to be worth it, cut from the fetched picture
// packages into 256 x 256 JPEG cube-face tiles, as deep as each map allows.
// A body whose main map is missing is skipped with one line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/ObjHD/TileCutter.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Sky::TileCutter;

const char* const kXplanet = "xplanet-images-1.3.1-3/usr/share/xplanet/images";
const char* const kOpenUniverse = "openuniverse-common-1.0beta3.1+dfsg-7.1/usr/share/openuniverse/textures";
const char* const kStellarium = "stellarium-data-0.22.2-1/usr/share/stellarium/textures";

struct Source {
    const char* property;
    const char* package;
    const char* file;
    // A relief normal map whose green grows southwards, turned over as for the globe.
    bool southNormals = false;
};

struct Body {
    const char* name;
    std::vector<Source> sources; // the first is the main map; it sets the depth
};

bool LoadMap(const fs::path& file, bool southNormals, TileCutter::Map& map) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::Texture2D picture(2, 2);
    if (!picture.LoadImage(bytes)) return false;
    map.width = picture.width();
    map.height = picture.height();
    map.pixels = picture.GetPixels32();
    if (southNormals)
        for (auto& p : map.pixels) p.g = static_cast<uint8_t>(255 - p.g);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_tile_packs <input cache> <storage folder> <stamp file>\n");
        return 2;
    }
    const fs::path inputs = argv[1], storage = argv[2];
    const std::vector<Body> bodies = {
        {"Earth", {{"_MainTex", kXplanet, "earth.jpg"}, {"_CloudsTex", kOpenUniverse, "clouds.jpg"}}},
        {"Mars", {{"_MainTex", kOpenUniverse, "mars.jpg"}}},
        {"Moon", {{"_MainTex", kStellarium, "moon_4k.jpg"}, {"_BumpTex", kStellarium, "moon_normals.png", true}}},
    };
    int failures = 0;
    for (const Body& body : bodies) {
        std::vector<TileCutter::Layer> layers;
        for (const Source& s : body.sources) {
            TileCutter::Layer layer{s.property, {}};
            if (!LoadMap(inputs / s.package / s.file, s.southNormals, layer.map)) {
                std::fprintf(stderr, "gen_tile_packs: no %s for %s %s\n", s.file, body.name, s.property);
                continue;
            }
            layers.push_back(std::move(layer));
        }
        if (layers.empty() || layers.front().property != std::string("_MainTex")) continue;
        // The globe's tile layer always reads a relief; without a map the ground is flat.
        const bool hasRelief = std::any_of(layers.begin(), layers.end(), [](const TileCutter::Layer& l) {
            return l.property == std::string("_BumpTex");
        });
        if (!hasRelief) layers.push_back({"_BumpTex", {1, 1, {Engine::Color32(128, 128, 255, 255)}}});
        const int level = TileCutter::DeepestLevel(layers.front().map.width);
        if (!TileCutter::WritePack((storage / body.name).string(), level, layers)) {
            std::fprintf(stderr, "gen_tile_packs: cannot write the pack of %s\n", body.name);
            ++failures;
        }
    }
    if (failures) return 1;
    std::ofstream stamp(argv[3]);
    stamp << "ok\n";
    return stamp ? 0 : 1;
}
