#pragma once
#include <memory>
#include <string>

#include "common/SQLite/ISQLiteConnection.h"

namespace Morvane::SQLite {

class ISQLiteFactory {
public:
    virtual ~ISQLiteFactory() = default;
    // Opens (creating when missing) the file at databasePath. Throws
    // Orm::SQLiteException, after a log line, when SQLite cannot open it.
    virtual std::unique_ptr<ISQLiteConnection>
    CreateConnection(const std::string& databasePath, bool storeDateTimeAsTicks = false, bool threadSafe = false) = 0;
};

} // namespace Morvane::SQLite
