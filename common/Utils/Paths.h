#pragma once
#include <optional>
#include <string>

namespace Morvane {

// Where things are: the maker's server base addresses (from ServerAddresses,
// no trailing slash) and the three engine folders.
class Paths {
public:
    static std::string ServerURL();
    static std::string CouchServerURL();
    static std::string SatellitesCouchServerURL();

    static std::string TemporaryCachePath();
    static void TemporaryCachePath(std::string value);
    static std::string PersistentDataPath();
    static void PersistentDataPath(std::string value);
    static std::string StreamingAssetsPath();
    static void StreamingAssetsPath(std::string value);

    // folder + "/" + fileName for a file name that came from outside: none when
    // the name is empty, "." or "..", or holds a separator, a NUL or another
    // control character, so it can never leave the folder.
    static std::optional<std::string> SafeJoin(const std::string& folder, const std::string& fileName);

    // Fills each folder still unset from the engine's.
    static void InitEngineApplicationPaths();
    // Forgets the folders; for tests.
    static void ResetForTests();
};

} // namespace Morvane
