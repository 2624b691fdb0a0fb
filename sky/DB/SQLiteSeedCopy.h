#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/SQLite/WorkingCopyCheck.h"

namespace Morvane::Sky {

// The working copy of a packaged database for the running app version: on a
// new-version launch the previous version's copy and the legacy file go; a
// copy that fails its check is deleted; a missing copy is written whole from
// the package (beside it, then renamed) and recorded under the version key.
// All under the caller's class-wide lock, so two databases opened at once
// copy once.
struct SQLiteSeedCopy {
    std::string title;      // "SQLiteSkyObjectsDB"
    std::string bundlePath; // "catalogs/sky_objects.sqlite"
    std::string versionKey; // "SQLiteSkyObjectsDB.AppVersion"
    // The working path for a version's text; no text gives the legacy name.
    std::function<std::string(const std::string& suffix)> dbPath;
    // Told when the package holds nothing usable: no file (none) or an empty one.
    std::function<void(const std::optional<std::vector<std::uint8_t>>& resource)> reportMissing;
    // Checked after writing: the copy's size against the package's. A copy that fails is
    // deleted and not used: a short file would read as a catalogue with rows missing.
    std::function<bool(const std::string& path, std::int64_t size)> checkCopy;
    // Whether a copy is expected only on a new-version launch (else strange only when the key holds this version).
    bool shouldBeOnNewVersion = true;
    // What an existing copy must pass to be kept; an empty check keeps any.
    SQLite::WorkingCopyCheck check{};

    // True when the working file exists or was made.
    bool Prepare(const std::string& path, std::mutex& lock) const;
};

} // namespace Morvane::Sky
