#pragma once
#include "common/SQLite/ISQLiteFactory.h"

namespace Morvane::SQLite {

// Stateless; one shared instance for the whole run.
class SQLiteFactory : public ISQLiteFactory {
public:
    static ISQLiteFactory& Instance();

    std::unique_ptr<ISQLiteConnection> CreateConnection(const std::string& databasePath,
                                                        bool storeDateTimeAsTicks = false,
                                                        bool threadSafe = false) override;
};

} // namespace Morvane::SQLite
