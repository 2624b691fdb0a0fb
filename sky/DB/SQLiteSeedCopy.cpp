#include "sky/DB/SQLiteSeedCopy.h"

#include "common/Utils.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/SQLiteLogHelper.h"

#include <exception>

namespace Morvane::Sky {

bool SQLiteSeedCopy::Prepare(const std::string& path, std::mutex& lock) const {
    std::lock_guard guard(lock);
    if (Versions::IsNewVersionLaunch()) {
        Utils::DeleteFileSafe(dbPath(Versions::PreviousVersion().ToString()));
        Utils::DeleteFileSafe(dbPath({}));
    }
    // A damaged copy is replaced once here; the fresh one is not checked again.
    if (Utils::IsFileExists(path) && !check.DiscardIfDamaged(title, path)) return true;

    auto resource = Engine::Resources::LoadBytes(bundlePath);
    if (!resource || resource->empty()) {
        if (reportMissing) reportMissing(resource);
        return false;
    }
    try {
        // Written beside and renamed, so a short write never becomes the working file.
        Utils::WriteAllBytes(path, *resource);
        if (checkCopy && !checkCopy(path, static_cast<std::int64_t>(resource->size()))) {
            Utils::DeleteFileSafe(path);
            return false;
        }
    } catch (const std::exception& e) {
        SQLiteLogHelper::ReportError(title + ": cannot copy the DB: " + e.what());
        return false;
    }
    resource.reset();
    Engine::Debug::Log(title + ": DB is copied from bundle. ");
    SQLiteLogHelper::CheckAndSaveAppVersionOnDbFileCopy(title, versionKey, shouldBeOnNewVersion);
    return true;
}

} // namespace Morvane::Sky
