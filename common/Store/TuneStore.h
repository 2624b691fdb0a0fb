#pragma once
#include <map>
#include <string>

namespace Morvane::Store {

// The content-pack settings shipped with the package: the storage base
// address (the build's setting, replaced by the remote configuration's
// "storage_url" when that is set) and each pack's version. Main thread.
class TuneStore {
public:
    static constexpr const char* PlatformSuffix = "android";
    static std::string StorageURL();
    static int GetProductVersion(const std::string& id);
    static std::string SettingsFileName();
    // Forgets what was loaded; for tests.
    static void ResetForTests();

private:
    static bool InitStore();
    static void ApplyRemoteOverride();
};

} // namespace Morvane::Store
