/*
 * Holds one lazily created sky-object store behind a mutex and hands out references to it. The
 * creation and path helpers forward straight to the SQLite implementation.
 */
#include "sky/DB/SkyObjects/SkyObjectsDB.h"

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"

#include <mutex>

namespace Morvane::Sky {

namespace {
std::mutex g_lock;
std::unique_ptr<ISkyObjectsDB> g_instance;
} // namespace

ISkyObjectsDB& SkyObjectsDB::Instance() {
    std::lock_guard lock(g_lock);
    // After ResetForTests the pointer is null again, so the next call creates a new store.
    if (!g_instance) g_instance = Create();
    return *g_instance;
}

void SkyObjectsDB::ResetForTests() {
    std::lock_guard lock(g_lock);
    g_instance.reset();
}

std::unique_ptr<ISkyObjectsDB> SkyObjectsDB::Create(const std::optional<std::string>& dbPath) {
    return SQLiteSkyObjectsDB::Create(dbPath);
}

std::string SkyObjectsDB::DbFilename() { return SQLiteSkyObjectsDB::DbFilename; }
std::string SkyObjectsDB::CombineInBundleDbPath() { return SQLiteSkyObjectsDB::CombineInBundleDbPath(); }

} // namespace Morvane::Sky
