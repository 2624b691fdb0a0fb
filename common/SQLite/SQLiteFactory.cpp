/*
 * Gives callers connections through the interface alone, so they need not know SQLiteConnection.
 */
#include "common/SQLite/SQLiteFactory.h"

#include "common/SQLite/SQLiteConnection.h"

namespace Morvane::SQLite {

ISQLiteFactory& SQLiteFactory::Instance() {
    // Built on the first call; C++ guarantees a single initialization even when threads race.
    static SQLiteFactory instance;
    return instance;
}

std::unique_ptr<ISQLiteConnection> SQLiteFactory::CreateConnection(const std::string& databasePath,
                                                                   bool storeDateTimeAsTicks, bool threadSafe) {
    return std::make_unique<SQLiteConnection>(databasePath, storeDateTimeAsTicks, threadSafe);
}

} // namespace Morvane::SQLite
