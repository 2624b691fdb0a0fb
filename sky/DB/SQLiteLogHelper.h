#pragma once
#include <string>

namespace Morvane::Sky::DB {

// Bookkeeping of shipped databases copied into the data folder.
class SQLiteLogHelper {
public:
    // Called right after a copy: reports a copy that should not have been
    // needed, then stores the current app version under the key.
    static void CheckAndSaveAppVersionOnDbFileCopy(const std::string& logTitle, const std::string& key,
                                                   bool shouldBeOnNewVersion);
};

} // namespace Morvane::Sky::DB
