// Packs the satellite model templates (procedural placeholders, one JSON
// template each) into the "NXStore.Satellites" pack the app ships among its
// generated streaming assets: "<pack>/bundles/Template/<name>.bundle", the
// layout a downloaded pack has. Until real models are downloaded, every
// satellite's close view draws the "Default" one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Bundles/AssetBundle.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "--models" || std::string(argv[3]) != "--out") {
        std::fprintf(stderr, "usage: %s --models TEMPLATE_FOLDER --out PACK_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path models = argv[2];
    const fs::path folder = fs::path(argv[4]) / "bundles" / "Template";
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool ok = !ec, any = false;
    for (const auto& entry : fs::directory_iterator(models, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        const std::string bundle = (folder / (name + "." + Engine::AssetBundleExtension)).string();
        std::string error;
        any = true;
        if (!Engine::AssetBundle::Pack(bundle, {{name, "TextAsset", entry.path().filename().string()}}, models.string(),
                                       &error)) {
            std::fprintf(stderr, "PackSatelliteModels: %s: %s\n", name.c_str(), error.c_str());
            ok = false;
        }
    }
    if (ec || !any) std::fprintf(stderr, "PackSatelliteModels: no templates in %s\n", models.string().c_str());
    return ok && any && !ec ? 0 : 1;
}
