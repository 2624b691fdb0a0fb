/*
 * Hands out the SQLite media store, keeping one shared instance of it.
 */
#include "sky/DB/Media/MediaDB.h"

#include "sky/DB/Media/SQLiteMediaDB.h"

namespace Morvane::Sky {

IMediaDB& MediaDB::Instance() {
    // Initialisation of a local static runs once, even when several threads make the first call
    // together.
    static const std::unique_ptr<IMediaDB> instance = Create();
    return *instance;
}

std::unique_ptr<IMediaDB> MediaDB::Create(const std::optional<std::string>& dbPath) {
    return SQLiteMediaDB::Create(dbPath);
}

std::string MediaDB::DbFilename() { return SQLiteMediaDB::DbFilename; }
std::string MediaDB::CombineInBundleDbPath() { return SQLiteMediaDB::CombineInBundleDbPath(); }

} // namespace Morvane::Sky
