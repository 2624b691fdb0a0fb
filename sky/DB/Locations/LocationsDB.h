#pragma once
#include <memory>
#include <string>

#include "sky/DB/Locations/ILocationsDB.h"

namespace Morvane::Sky::DB {

// Hands out the cities database.
class LocationsDB {
public:
    // The working copy of this app version, opened on first use and kept for the run.
    static ILocationsDB& Instance();
    static std::unique_ptr<ILocationsDB> Create(const std::string& dbPath);
    static std::string DbFilename();
    static std::string ResourcePath();
    // Replaces the kept instance (null: opened again on next use); for tests.
    static void SetInstanceForTests(std::unique_ptr<ILocationsDB> db);
};

} // namespace Morvane::Sky::DB
