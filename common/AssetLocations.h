#pragma once
#include <string>

namespace Morvane {

// The folders the text services read from: the application's folders unless
// set otherwise (tests point them at their own temporary folders).
class AssetLocations {
public:
    // The packaged resources folder ("Resources", holding "Localization/...").
    static std::string ResourcesPath();
    // The streaming-assets folder.
    static std::string StreamingAssetsPath();
    // Where the build writes the generated streaming assets (the bidirectional
    // class files, the versions file); read when the streaming-assets folder lacks them.
    static std::string GeneratedStreamingAssetsPath();
    // The persistent data folder.
    static std::string PersistentDataPath();
    // Where the build writes generated resources (catalogues and their
    // "Localization/en_name" table); read after the resources folder.
    static std::string GeneratedResourcesPath();

    static void SetResourcesPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    static void SetGeneratedResourcesPath(std::string path);
    static void SetGeneratedStreamingAssetsPath(std::string path);
    // Back to the environment and build defaults.
    static void Reset();
};

} // namespace Morvane
