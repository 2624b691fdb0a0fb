/*
 * Keeps one lazily opened cities database behind a mutex and builds separate, unshared ones for a
 * given path.
 */
#include "sky/DB/Locations/LocationsDB.h"

#include <mutex>

#include "sky/DB/Locations/SQLiteLocationsDB.h"

namespace Morvane::Sky::DB {
namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::unique_ptr<ILocationsDB>& Kept() {
    static std::unique_ptr<ILocationsDB> db;
    return db;
}
} // namespace

ILocationsDB& LocationsDB::Instance() {
    // The lock covers the check and the creation; calls made through the returned reference run
    // outside it.
    std::lock_guard lock(Lock());
    if (!Kept()) Kept() = std::make_unique<SQLiteLocationsDB>();
    return *Kept();
}

std::unique_ptr<ILocationsDB> LocationsDB::Create(const std::string& dbPath) {
    return std::make_unique<SQLiteLocationsDB>(dbPath);
}

std::string LocationsDB::DbFilename() { return SQLiteLocationsDB::DbFilename; }

std::string LocationsDB::ResourcePath() { return SQLiteLocationsDB::ResourcePath(); }

void LocationsDB::SetInstanceForTests(std::unique_ptr<ILocationsDB> db) {
    std::lock_guard lock(Lock());
    // The former instance is destroyed here, so references taken from Instance earlier must not be
    // used again.
    Kept() = std::move(db);
}

} // namespace Morvane::Sky::DB
