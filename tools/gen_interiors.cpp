// Writes the cut-away interiors of the bodies with known layers into the
// "NXStore.PlanetsUpgrade" content pack among the generated streaming assets,
// in the layout a downloaded pack has:
//   <pack>/Interiors/Mesh/<Body>000.bundle   the inner part (globe less a wedge, two cut faces)
//   <pack>/Interiors/Mesh/<Body>100.bundle   the outer part (the wedge's surface)
//   <pack>/Interiors/Textures/<Body>00.bundle the strip of layer colours by radius
// The layers' radii come from the interiors catalogue the app ships.
//   gen_interiors CATALOGUE.json PACK_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/Bundles/AssetBundle.h"
#include "platform/Core/JsonReader.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/InteriorMeshes.h"

namespace fs = std::filesystem;
using Morvane::Sky::InteriorMeshes;

namespace {

// The catalogue's body ids.
const std::map<int, std::string> kBodies = {{1, "Mercury"}, {2, "Venus"},  {3, "Earth"},   {4, "Mars"}, {5, "Jupiter"},
                                            {6, "Saturn"},  {7, "Uranus"}, {8, "Neptune"}, {31, "Moon"}};
// Sizes both the strip texture and the pixels LayerStrip makes for it, so the two must keep using
// the same value.
constexpr int kStripWidth = 256;

// The target folder must already exist. A stream that failed to open stays failed through the
// write, so the test at the end reports that case too.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Goes through a loose file in the scratch folder, because Pack is given a file name and a folder
// rather than bytes. The type picks the extension: "Mesh" gives .mesh and any other type .png, so
// the bytes must already be in the matching format.
bool PackOne(const fs::path& bundle, const std::string& asset, const char* type, const std::vector<uint8_t>& bytes,
             const fs::path& scratch) {
    const std::string file = asset + (std::string(type) == "Mesh" ? ".mesh" : ".png");
    std::string error;
    // Pack runs only once the loose file is written. If that write fails, error is still empty and
    // the message below ends after the bundle's path.
    if (!WriteFile(scratch / file, bytes) ||
        !Engine::AssetBundle::Pack(bundle.string(), {{asset, type, file}}, scratch.string(), &error)) {
        std::fprintf(stderr, "gen_interiors: %s: %s\n", bundle.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CATALOGUE.json PACK_FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto doc = Engine::JsonReader::Parse(text, argv[1], &error);
    // An empty error here means the text parsed but its top level is not an array.
    if (!doc || !doc->is_array()) {
        std::fprintf(stderr, "gen_interiors: %s\n", error.empty() ? "not a list of layers" : error.c_str());
        return 1;
    }
    // Ordered maps make the order of the catalogue's rows irrelevant; when a body and layer pair
    // repeats, the last row wins.
    std::map<int, std::map<int, float>> layers; // body id -> layer index -> outer radius
    for (const auto& row : *doc) {
        if (!row.is_object() || !row.contains("parentID") || !row.contains("layer") || !row.contains("radius"))
            continue;
        layers[row["parentID"].get<int>()][row["layer"].get<int>()] = row["radius"].get<float>();
    }
    const fs::path pack = argv[2], meshes = pack / "Interiors" / "Mesh", textures = pack / "Interiors" / "Textures";
    const fs::path scratch = pack / ".interiors-scratch";
    std::error_code ec;
    fs::create_directories(meshes, ec);
    fs::create_directories(textures, ec);
    fs::create_directories(scratch, ec);
    // Both meshes are the same for every body, so they are serialized once; only the strip
    // differs.
    const std::vector<uint8_t> inner = Engine::MeshFile::Write(*InteriorMeshes::Inner());
    const std::vector<uint8_t> outer = Engine::MeshFile::Write(*InteriorMeshes::Outer());
    bool ok = !ec;
    int written = 0;
    for (const auto& [id, byLayer] : layers) {
        auto body = kBodies.find(id);
        if (body == kBodies.end()) continue;
        std::vector<float> radii;
        // The index only sets the order and is then dropped: layers 0, 2 and 5 become radii 0, 1
        // and 2.
        for (const auto& [index, radius] : byLayer) radii.push_back(radius);
        Engine::Texture2D strip(kStripWidth, InteriorMeshes::kStripHeight, Engine::TextureFormat::RGBA32, false);
        strip.SetPixels32(InteriorMeshes::LayerStrip(radii, kStripWidth));
        const std::string& name = body->second;
        // The call stands left of && so that it runs even after an earlier failure; one failed
        // bundle keeps ok false without stopping the rest.
        ok = PackOne(meshes / (name + "000.bundle"), name + "000", "Mesh", inner, scratch) && ok;
        ok = PackOne(meshes / (name + "100.bundle"), name + "100", "Mesh", outer, scratch) && ok;
        ok = PackOne(textures / (name + "00.bundle"), name + "00", "Texture2D", strip.EncodeToPNG(), scratch) && ok;
        ++written;
    }
    // Has to follow the last PackOne. ok was settled earlier, so a failed cleanup does not change
    // the exit code.
    fs::remove_all(scratch, ec);
    if (written == 0) std::fprintf(stderr, "gen_interiors: no bodies with layers in %s\n", argv[1]);
    // A readable catalogue that names no known body counts as a failure, even though ok is still
    // true.
    return ok && written > 0 ? 0 : 1;
}
