/*
 * Sets up what the info tests read: localization tables in a temporary directory, and a data
 * provider over a catalogue file in another. Tables points the static asset paths and the
 * localization at its own files and resets both when destroyed, so it has to stay alive for as
 * long as a test looks up text. Records merges hand-made records into its provider, which a test
 * then passes to the service it checks.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyDbFixture.h"

namespace InfoTestSupport {

// English tables: the shipped ones from the source tree, and a "name" table
// of the test's own in place of the generated one. Restores the defaults.
class Tables {
public:
    // extraInfo: entries added to the shipped "info" table.
    explicit Tables(const std::string& nameTable, const std::string& generatedRoot = {},
                    const std::string& extraInfo = {}) {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.Path() / "Localization");
        // The unnamed stream closes at the end of this statement, so the table is complete on disk
        // before a lookup can open it.
        std::ofstream(dir_.Path() / "Localization" / "en_name.strings") << nameTable;
        fs::path shipped = fs::path(NOCTILO_SOURCE_DIR) / "resources/Resources";
        if (!extraInfo.empty()) {
            fs::path copy = dir_.Path() / "resources";
            fs::create_directories(copy);
            fs::copy(shipped / "Localization", copy / "Localization");
            // Appends to the copy, not to the source tree. The leading newline keeps the first
            // added entry off an unterminated last line.
            std::ofstream(copy / "Localization" / "en_info.strings", std::ios::app) << "\n" << extraInfo;
            shipped = copy;
        }
        Morvane::AssetLocations::SetResourcesPath(shipped.string());
        Morvane::AssetLocations::SetGeneratedResourcesPath(generatedRoot.empty() ? dir_.Path().string()
                                                                                 : generatedRoot);
        Morvane::AssetLocations::SetStreamingAssetsPath((dir_.Path() / "none").string());
        Morvane::AssetLocations::SetPersistentDataPath((dir_.Path() / "none").string());
        Morvane::Localization::ResetForTests();
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
    }
    ~Tables() {
        // dir_ is destroyed after this body has run, so the directory still exists while the
        // localization and the paths are reset.
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

private:
    TestSupport::TempDir dir_;
};

// A data provider over an empty catalogue file, filled by the test's records
// without telling its listeners.
class Records {
public:
    Records()
        : db_(Morvane::Sky::SQLiteSkyObjectsDB::Create(SkyTestSupport::MakeCatalogue(dir_.Path(), "").string())),
          provider_(*db_) {}

    template <class T>
    std::shared_ptr<T> Add(std::int32_t id, const std::string& name, const std::string& l10nTag = {}) {
        auto r = std::make_shared<T>();
        r->Id = id;
        r->Name = name;
        r->L10nTag = l10nTag;
        provider_.Merge_Impl({r}, true);
        return r;
    }
    Morvane::Sky::SkyObjectsDataProvider& provider() { return provider_; }

private:
    TestSupport::TempDir dir_;
    // Declared between the other two on purpose: the file in dir_ must exist before it is opened,
    // and provider_, which is given *db_, must be built after it and destroyed before it.
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db_;
    Morvane::Sky::SkyObjectsDataProvider provider_;
};

} // namespace InfoTestSupport
