// Asset bundles as downloaded: the archive, its manifest and every asset it
// lists, and a text asset read as a template the way the bundle loader does.
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Bundles/AssetBundle.h"
#include "platform/Core/JsonReader.h"
#include "platform/Rendering/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    namespace fs = std::filesystem;
    static const fs::path file = NoctiloFuzz::ScratchRoot() / ("noctilo-fuzz-bundle-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto bundle = Engine::AssetBundle::LoadFromFile(file.string());
    std::error_code ec;
    fs::remove(file, ec); // the open archive keeps its data
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        (void)bundle->LoadTexture(name);
        (void)bundle->LoadMesh(name);
        if (auto text = bundle->LoadTextAsset(name)) {
            // No entry comes out larger than the bundle's limit, whatever it claims.
            if (text->bytes().size() > (256u << 20)) __builtin_trap();
            if (auto tree = Engine::JsonReader::Parse(text->text(), name)) (void)tree->dump();
        }
    }
    bundle->Unload(true);
    if (bundle->LoadedObjectCount() != 0) __builtin_trap();
    return 0;
}
