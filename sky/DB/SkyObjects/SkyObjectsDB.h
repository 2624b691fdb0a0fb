#pragma once
#include <memory>
#include <optional>
#include <string>

#include "sky/DB/SkyObjects/ISkyObjectsDB.h"

namespace Morvane::Sky {

// The shared sky-object store of the app.
class SkyObjectsDB {
public:
    // Created once, on first use, thread-safe; kept for the life of the app.
    static ISkyObjectsDB& Instance();
    // Closes the store, so that the next Instance opens the working copy of the paths set then
    // (an in-process restart in tests). Whatever holds the old one must be gone.
    static void ResetForTests();
    static std::unique_ptr<ISkyObjectsDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string DbFilename();
    static std::string CombineInBundleDbPath();
};

} // namespace Morvane::Sky
