#include "sky/DB/SkyObjects/SkyObjectsDB.h"

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"

namespace Morvane::Sky {

ISkyObjectsDB& SkyObjectsDB::Instance() {
    // A function-local static is built exactly once even when threads race.
    static const std::unique_ptr<ISkyObjectsDB> instance = Create();
    return *instance;
}

std::unique_ptr<ISkyObjectsDB> SkyObjectsDB::Create(const std::optional<std::string>& dbPath) {
    return SQLiteSkyObjectsDB::Create(dbPath);
}

std::string SkyObjectsDB::DbFilename() { return SQLiteSkyObjectsDB::DbFilename; }
std::string SkyObjectsDB::CombineInBundleDbPath() { return SQLiteSkyObjectsDB::CombineInBundleDbPath(); }

} // namespace Morvane::Sky
