#pragma once
#include <string>

namespace Morvane {

// Where the folders that text services read from are. Until the application's
// own path facts exist these come from the environment (NOCTILO_RESOURCES,
// NOCTILO_STREAMING_ASSETS, NOCTILO_HOME) or the build tree, and tests set them.
class AssetLocations {
public:
    // The packaged resources folder ("Resources", holding "Localization/...").
    static std::string ResourcesPath();
    // The streaming-assets folder.
    static std::string StreamingAssetsPath();
    // The persistent data folder.
    static std::string PersistentDataPath();

    static void SetResourcesPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    // Back to the environment and build defaults.
    static void Reset();
};

} // namespace Morvane
