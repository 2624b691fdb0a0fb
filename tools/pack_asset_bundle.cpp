// Packs files into an asset bundle:
//   pack_asset_bundle OUT.bundle SOURCE_DIR NAME=TYPE:FILE ...
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Bundles/AssetBundle.h"

// Parses every asset argument before the single Pack call, so a malformed one exits with 2 before
// anything is packed; a failed Pack exits with 1.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.%s SOURCE_DIR NAME=TYPE:FILE ...\n", argv[0], Engine::AssetBundleExtension);
        return 2;
    }
    std::vector<Engine::AssetBundle::AssetInfo> assets;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        // The colon search starts at '=', so NAME may itself contain colons.
        auto eq = arg.find('='), colon = arg.find(':', eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || colon == std::string::npos) {
            std::fprintf(stderr, "bad asset '%s' (NAME=TYPE:FILE)\n", argv[i]);
            return 2;
        }
        // "Moon=TextAsset:moon.json" has eq 4 and colon 14, giving a TYPE of 9 characters; later
        // colons stay in FILE.
        assets.push_back({arg.substr(0, eq), arg.substr(eq + 1, colon - eq - 1), arg.substr(colon + 1)});
    }
    std::string error;
    if (!Engine::AssetBundle::Pack(argv[1], assets, argv[2], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
