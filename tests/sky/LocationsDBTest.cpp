/*
 * Checks SQLiteLocationsDB over a small city file, first opened by explicit path and then through
 * the default constructor, which keeps a working copy per app version. A language code is mapped
 * to a column name; a translated read joins Location with the translation and sort-id tables,
 * while a code without a column reads Location alone and gives the English rows. The copy tests
 * depend on order: the package and data folder are set up first, then Launch() sets the version,
 * and only then is the database constructed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Locations/SQLiteLocationsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/CitiesFixture.h"

using Morvane::LocationService::Location;
using Morvane::Sky::DB::LocationTranslations;
using Morvane::Sky::DB::LocationTranslationsSortIds;
using Morvane::Sky::DB::SQLiteLocationsDB;
namespace fs = std::filesystem;

namespace {

class LocationsDBTest : public ::testing::Test {
protected:
    // The file has to be complete before the database opens it.
    void SetUp() override {
        TestSupport::WriteCitiesFixture(home.Path() / "cities.sqlite");
        db = std::make_unique<SQLiteLocationsDB>((home.Path() / "cities.sqlite").string());
    }
    // Declared before db, so the connection closes before the folder holding its file is
    // destroyed.
    TestSupport::SettingsHome home;
    std::unique_ptr<SQLiteLocationsDB> db;
};

// A missing name becomes "<null>", so it shows up in a failed comparison where reading the empty
// optional would throw.
std::vector<std::string> Names(const Morvane::Sky::DB::LocationRows& rows) {
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r->Name.value_or("<null>"));
    return out;
}

} // namespace

// "Nowhere" has no translations, so it appears here but not in the translated lists, which hold
// three places.
TEST_F(LocationsDBTest, EnglishListIsEveryPlaceBySearchText) {
    auto rows = db->GetLocations();
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Nowhere", "Paris", "Suva", "Tokyo"}));
    const Location& paris = *rows[1];
    EXPECT_EQ(paris.id, 2988507);
    EXPECT_EQ(paris.type, Location::Type::User);
    EXPECT_EQ(paris.TimeZone, "Europe/Paris");
    EXPECT_EQ(paris.Country, "FR");
    EXPECT_EQ(paris.Population, 2138551);
    EXPECT_EQ(paris.AirportType, 1);
    EXPECT_DOUBLE_EQ(paris.Altitude, 42);
}

// Regional codes fall back to their base column, as de_AT does to de, and plain zh reads zh_TW.
// The Japanese list opens with 東京, which sorting by the bytes of the names would put last: the
// order comes from the sort-id table.
TEST_F(LocationsDBTest, LanguageCodesMapToTheirColumns) {
    struct Case {
        const char* language;
        std::vector<std::string> names;
    } cases[] = {
        {"pt_BR", {"Paris-pt", "Suva", "Tóquio"}},     {"pt", {"Paris-pt", "Suva", "Tóquio"}},
        {"zh", {"巴黎-TW", "東京", "蘇瓦"}},           {"zh_TW", {"巴黎-TW", "東京", "蘇瓦"}},
        {"zh_CN", {"巴黎-CN", "东京", "苏瓦"}},        {"ja", {"東京", "スバ", "パリ"}},
        {"de_AT", {"Paris-de", "Suva", "Tokio"}},      {"en_GB", {"Nowhere", "Paris", "Suva", "Tokyo"}},
        {"en", {"Nowhere", "Paris", "Suva", "Tokyo"}}, {"ar", {"باريس", "سوفا", "طوكيو"}},
        {"ar_EG", {"باريس", "سوفا", "طوكيو"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(db->GetLocations(c.language)), c.names) << c.language;
}

TEST_F(LocationsDBTest, OnlyColumnNamesFromTheFixedListReachTheStatement) {
    // Written into the SQL as given, the first would run its own statement.
    struct Case {
        // The row count tells which statement ran: 3 for a translated read, 4 for the English one.
        // In the first case the leading "de" selects the column and the rest of the text is
        // dropped. "id" and "Name" are real columns but no languages, so they read English too.
        const char* language;
        size_t rows;
        const char* parisName;
    } cases[] = {
        {"de FROM Location; DROP TABLE Location; --", 3, "Paris-de"},
        {"xx", 4, "Paris"},
        {"id", 4, "Paris"},
        {"Name", 4, "Paris"},
        {"\"de\"", 4, "Paris"},
        {"", 4, "Paris"},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(EXPECT_EQ(db->GetLocations(c.language).size(), c.rows) << c.language);
        auto one = db->GetLocation(2988507, c.language);
        ASSERT_TRUE(one) << c.language;
        EXPECT_EQ(one->Name, c.parisName) << c.language;
    }
    // Four rows after the loop show that the Location table is still there and unchanged in size.
    EXPECT_EQ(db->GetLocations().size(), 4u);
}

TEST_F(LocationsDBTest, TranslatedPlaceTakesItsNameFromTheColumnAndTheRestFromLocation) {
    auto tokyo = db->GetLocation(1850147, "ru");
    ASSERT_TRUE(tokyo);
    EXPECT_EQ(tokyo->id, 1850147);
    EXPECT_EQ(tokyo->Name, "Токио");
    // Search keeps the text stored in Location, so it stays "Tokyo" whatever language the name is
    // read in.
    EXPECT_EQ(tokyo->Search, "Tokyo");
    EXPECT_EQ(tokyo->TimeZone, "Asia/Tokyo");
    EXPECT_EQ(tokyo->Country, "JP");
    EXPECT_DOUBLE_EQ(tokyo->Latitude, 35.6895);
    EXPECT_DOUBLE_EQ(tokyo->Longitude, 139.69171);
    EXPECT_EQ(tokyo->Population, 8336599);
    EXPECT_EQ(tokyo->AirportType, 2);
    // A place missing from the translation tables is found only in English.
    EXPECT_FALSE(db->GetLocation(1, "ru"));
    // Place 1 exists in Location alone; the join drops it for "ru", and the English read, which
    // uses no join, finds it.
    ASSERT_TRUE(db->GetLocation(1));
    EXPECT_EQ(db->GetLocation(1)->Name, "Nowhere");
    EXPECT_FALSE(db->GetLocation(424242));
    EXPECT_FALSE(db->GetLocation(424242, "de"));
}

// A working copy from before the Arabic column was shipped, under the same app version.
TEST_F(LocationsDBTest, AColumnTheFileLacksReadsTheEnglishRowsWithAWarning) {
    // The first connection is closed before a second one changes the tables, and the database is
    // opened again afterwards on the altered file.
    db.reset();
    const fs::path file = home.Path() / "cities.sqlite";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw,
                           "ALTER TABLE LocationTranslations DROP COLUMN ar; "
                           "ALTER TABLE LocationTranslationsSortIds DROP COLUMN ar;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db = std::make_unique<SQLiteLocationsDB>(file.string());
    TestSupport::LogCapture log;
    EXPECT_EQ(Names(db->GetLocations("ar")), (std::vector<std::string>{"Nowhere", "Paris", "Suva", "Tokyo"}));
    EXPECT_EQ(db->GetLocation(2988507, "ar")->Name, "Paris");
    // The list and the single place each log the warning, so it comes once per read and not once
    // per database.
    EXPECT_EQ(log.CountStartingWith("SQLiteLocationsDB: no column ar in the working copy"), 2u);
    EXPECT_EQ(Names(db->GetLocations("ja")), (std::vector<std::string>{"東京", "スバ", "パリ"}))
        << "the others as before";
}

TEST_F(LocationsDBTest, LanguagesAreTheTranslationColumnsWithoutId) {
    // The names follow the column order of the table, with id left out.
    EXPECT_EQ(db->GetLanguages(),
              (std::vector<std::string>{"de", "es", "fr", "it", "ja", "ko", "nl", "ru", "zh_CN", "zh_TW", "pt", "ar"}));
}

TEST_F(LocationsDBTest, UpdatesInsertOrReplaceRows) {
    // A new place needs a row in all three tables before a translated list shows it, because the
    // join requires its id in each of them.
    Location berlin(2950159, "Berlin", "Berlin", "Europe/Berlin", "DE", 52.52437, 13.41053, 43, 3426354, 0);
    db->UpdateLocation(berlin);
    LocationTranslations names;
    names.id = 2950159;
    for (auto column : Morvane::Sky::DB::LocationLanguages::Columns) names.Set(column, "Berlin-" + std::string(column));
    // An unknown column is ignored on writing and reads back as no value, without an error.
    names.Set("xx", "ignored");
    EXPECT_EQ(names.Get("xx"), std::nullopt);
    db->UpdateLocationTranslations(names);
    LocationTranslationsSortIds order;
    order.id = 2950159;
    // Sort id 0 puts the new place ahead of the fixture's cities, which front() checks below.
    for (auto column : Morvane::Sky::DB::LocationLanguages::Columns) order.Set(column, 0);
    db->UpdateLocationTranslationsSortIds(order);
    auto de = db->GetLocations("de");
    ASSERT_EQ(de.size(), 4u);
    EXPECT_EQ(de.front()->Name, "Berlin-de");
    EXPECT_EQ(db->GetLocation(2950159, "zh")->Name, "Berlin-zh_TW");
    // Replacing keeps one row.
    db->UpdateLocation(Location(2950159, "Berlin", "Berlin", "Europe/Berlin", "DE", 52.5, 13.4, 43, 1, 0));
    // The fixture's four places plus Berlin make 5; a second row for the same id would make 6.
    EXPECT_EQ(db->GetLocations().size(), 5u);
    EXPECT_DOUBLE_EQ(db->GetLocation(2950159)->Latitude, 52.5);
}

TEST(LocationsDBStatementsTest, AreExactlyThePublishedOnesWithIdsBound) {
    EXPECT_EQ(SQLiteLocationsDB::EnglishListStatement(), "SELECT * FROM Location ORDER BY Search;");
    // SQL cannot bind a column name as a parameter, so the language column is written into the
    // text, while the id stays a ?. The list and the single place share this text and differ only
    // in what follows it: an ORDER BY or one more condition.
    const std::string rows =
        "SELECT Location.Search, Location.TimeZone,Location.Country, Location.Latitude, Location.Longitude, "
        "Location.Altitude,Location.Population, Location.AirportType, LocationTranslations.pt as Name, "
        "LocationTranslations.id FROM Location,LocationTranslations,LocationTranslationsSortIds WHERE Location.id = "
        "LocationTranslations.id AND Location.id = LocationTranslationsSortIds.id";
    EXPECT_EQ(SQLiteLocationsDB::TranslatedRowsStatement("pt"), rows);
    EXPECT_EQ(SQLiteLocationsDB::TranslatedListStatement("pt"), rows + " ORDER BY LocationTranslationsSortIds.pt");
    EXPECT_EQ(SQLiteLocationsDB::TranslatedPlaceStatement("pt"), rows + " AND Location.id = ? ;");
    EXPECT_EQ(SQLiteLocationsDB::EnglishPlaceStatement(),
              "SELECT Location.id, Location.Name, Location.Search, Location.TimeZone, Location.Country, "
              "Location.Latitude, Location.Longitude, Location.Altitude, Location.Population, Location.AirportType "
              "FROM Location WHERE Location.id = ?");
    EXPECT_EQ(SQLiteLocationsDB::PlaceUpdateStatement(),
              "INSERT OR REPLACE INTO Location (id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude, "
              "Population, AirportType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    EXPECT_EQ(SQLiteLocationsDB::LanguagesStatement(), "SELECT name FROM pragma_table_info('LocationTranslations');");
}

namespace {

// The working copy: a package with the fixture as its shipped file, and a data folder.
class LocationsDBCopyTest : public ::testing::Test {
protected:
    // The package folder stands for the installed app and must hold the file under the relative
    // path the database asks for. Reset() before AddRoot() clears earlier roots, and the
    // persistent path is turned to a folder under home, so working copies land there.
    void SetUp() override {
        fs::create_directories(package.Path() / "catalogs");
        TestSupport::WriteCitiesFixture(package.Path() / "catalogs" / "locations.sqlite");
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(package.Path().string());
        data = home.Path() / "data";
        fs::create_directories(data);
        Morvane::Paths::PersistentDataPath(data.string());
    }
    // Resource roots, app version and data path are process-wide and would otherwise leak into
    // later tests.
    void TearDown() override {
        Engine::Resources::Reset();
        Morvane::Versions::Reset();
        Morvane::Paths::ResetForTests();
    }
    // A launch of an app version, after the previous launch stored its own.
    void Launch(Morvane::VersionNumber version) {
        // Only the running version is replaced. The version stored with the last copy stays in the
        // preferences, and that is what the next database compares with.
        Morvane::Versions::Reset();
        Morvane::Versions::Version(version);
    }
    TestSupport::SettingsHome home;
    TestSupport::TempDir package;
    fs::path data;
};

} // namespace

TEST_F(LocationsDBCopyTest, CopiesOncePerVersionAndDeletesOlderCopies) {
    Launch({4, 2, 0});
    {
        // The inner scope closes the database before the next launch, so no connection is open
        // when a later version deletes this copy.
        TestSupport::LogCapture log;
        SQLiteLocationsDB db;
        EXPECT_TRUE(db.IsOpen());
        EXPECT_EQ(db.GetLocations().size(), 4u);
        EXPECT_EQ(log.CountStartingWith("SQLiteLocationsDB: DB is copied from bundle. "), 1u);
    }
    // The version is part of the file name and is also stored in the preferences, from where the
    // next version learns which old copy to remove.
    EXPECT_TRUE(fs::exists(data / "locations4.2.0.sqlite"));
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetString("SQLiteLocationsDB.AppVersion"), "4.2.0");

    // The same version again copies nothing, even when the package changed.
    fs::remove(package.Path() / "catalogs" / "locations.sqlite");
    Launch({4, 2, 0});
    {
        TestSupport::LogCapture log;
        SQLiteLocationsDB again;
        // The shipped file is gone by now, so these four rows can come only from the working copy
        // made by the first launch.
        EXPECT_EQ(again.GetLocations().size(), 4u);
        EXPECT_EQ(log.CountStartingWith("SQLiteLocationsDB: DB is copied"), 0u);
    }

    // A new version removes the previous copy and the unversioned file.
    TestSupport::WriteCitiesFixture(package.Path() / "catalogs" / "locations.sqlite");
    // The root is registered afresh because the shipped file was written again after the earlier
    // launches.
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(package.Path().string());
    // The content is no database; the file only has to exist under the unversioned name so that
    // its removal can be seen.
    TestSupport::TempDir::Write(data / "locations.sqlite", "old layout");
    Launch({4, 2, 1});
    {
        SQLiteLocationsDB next;
        // A translated read shows that the new copy is usable, beyond merely existing.
        EXPECT_EQ(next.GetLocations("fr").size(), 3u);
    }
    EXPECT_FALSE(fs::exists(data / "locations4.2.0.sqlite"));
    EXPECT_FALSE(fs::exists(data / "locations.sqlite"));
    EXPECT_TRUE(fs::exists(data / "locations4.2.1.sqlite"));
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetString("SQLiteLocationsDB.AppVersion"), "4.2.1");
}

// With nothing to copy the database stays closed, and the calls below must cope with that: lists
// come back empty, single places come back null, and an update returns without throwing.
TEST_F(LocationsDBCopyTest, WithoutAShippedFileItLogsAndReadsNothing) {
    fs::remove(package.Path() / "catalogs" / "locations.sqlite");
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(package.Path().string());
    Launch({5, 0});
    TestSupport::LogCapture log;
    SQLiteLocationsDB db;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(log.CountStartingWith("SQLiteLocationsDB: No DB file to copy: catalogs/locations.sqlite. "), 1u);
    EXPECT_TRUE(db.GetLocations().empty());
    EXPECT_TRUE(db.GetLocations("de").empty());
    EXPECT_FALSE(db.GetLocation(2988507));
    EXPECT_FALSE(db.GetLocation(2988507, "ja"));
    EXPECT_TRUE(db.GetLanguages().empty());
    EXPECT_NO_THROW(db.UpdateLocation(Location(1, "x", "x", "UTC", "ZZ", 0, 0, 0)));
    // Opening a missing file with SQLite's defaults creates an empty one, which a later launch
    // could take for a finished copy; so none may be left behind. Version {5, 0} is written as
    // "5.0", without a third part.
    EXPECT_FALSE(fs::exists(data / "locations5.0.sqlite"));
}
