/*
 * Follows the catalogue file through app starts: the copy from the packaged resource, reuse by the
 * same version, replacement by a new one, and the reports when something is missing. A start sets
 * the app version and creates the store without a path; the store then works from the packaged
 * file, the working file named after the version, and the version saved in the preferences. Paths,
 * resources and versions are global to the process, so the fixture points them at its own
 * directories and resets them afterwards. The last tests call the logging helper directly and
 * compare the text it reports.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/SkyDbFixture.h"

namespace {

namespace fs = std::filesystem;
using Morvane::PlayerPrefsEx;
using Morvane::VersionNumber;
using Morvane::Versions;
using Morvane::Sky::SQLiteLogHelper;
using Morvane::Sky::SQLiteSkyObjectsDB;

class SkyObjectsDBFileTest : public ::testing::Test {
protected:
    // The globals are redirected here, before a test can create a store. The member initializers
    // have already run, so data_ and resources_ are usable in the body.
    SkyObjectsDBFileTest() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Morvane::Paths::PersistentDataPath(data_.string());
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    // The body runs before the members are destroyed, so the globals let go of the temporary
    // directory while it still exists.
    ~SkyObjectsDBFileTest() override {
        Engine::Resources::Reset();
        Versions::Reset();
        Morvane::Paths::ResetForTests();
    }

    // Puts a catalogue in the package with the given cursor, which later tells which package a
    // working file was copied from. The cursor is pasted into both the SQL and a file name, so it
    // must be a plain word such as c1. A second call with c2 builds its own shippedc2.sqlite and
    // overwrites the packaged file.
    void ShipCatalogue(const std::string& cursor) {
        SkyTestSupport::MakeCatalogue(temp_.Path(), "UPDATE feed_cursors SET cursor='" + cursor + "';",
                                      "shipped" + cursor + ".sqlite");
        fs::copy_file(temp_.Path() / ("shipped" + cursor + ".sqlite"), Packaged(),
                      fs::copy_options::overwrite_existing);
        // The roots are set up again after the file is in place, so the next lookup starts with
        // the new package.
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    fs::path Packaged() const { return resources_ / "catalogs" / "sky_objects.sqlite"; }
    // The version is part of the name, so 1.2.0 gives sky_objects1.2.0.sqlite and two versions do
    // not share a working file.
    fs::path Working(const std::string& version) const { return data_ / ("sky_objects" + version + ".sqlite"); }

    // One app start of the given version: the store made without a path.
    std::unique_ptr<SQLiteSkyObjectsDB> Start(VersionNumber version) {
        // The reset drops what the previous start left, so a second call in one test acts as a new
        // launch. The version must be set before Create, because the working file's name depends
        // on it.
        Versions::Reset();
        Versions::Version(version);
        return SQLiteSkyObjectsDB::Create();
    }

    TestSupport::SettingsHome home_;
    // Must stay above data_ and resources_, whose initializers call temp_.Path().
    TestSupport::TempDir temp_;
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(SkyObjectsDBFileTest, FirstStartCopiesAndStoresTheVersionKey) {
    ShipCatalogue("c1");
    TestSupport::LogCapture log;
    auto db = Start({1, 2, 0});
    EXPECT_TRUE(fs::exists(Working("1.2.0")));
    EXPECT_EQ(fs::file_size(Working("1.2.0")), fs::file_size(Packaged()));
    // The .part file is the copy in progress; one left behind would mean the copy had not been
    // finished under its final name.
    EXPECT_FALSE(fs::exists(Working("1.2.0").string() + ".part"));
    EXPECT_TRUE(reports_.Errors().empty());
    EXPECT_EQ(PlayerPrefsEx::GetString(SQLiteSkyObjectsDB::VersionPrefKey), "1.2.0");
    EXPECT_EQ(log.CountStartingWith("SQLiteSkyObjectsDB: DB is copied from bundle. "), 1u);
    EXPECT_EQ(db->GetSkyObjectsFeedCursor(), "c1");
}

TEST_F(SkyObjectsDBFileTest, SecondStartOpensTheWorkingFileWithoutCopying) {
    ShipCatalogue("c1");
    Morvane::Sky::SkyObjectsChanges none;
    // The store is a temporary, destroyed at the end of this statement, so it is closed before the
    // next start opens the same file.
    Start({1, 2, 0})->ApplySkyObjectsChangesFeed(&none, std::string("moved"));
    TestSupport::LogCapture log;
    auto db = Start({1, 2, 0});
    // Only the working file holds "moved". The package still says c1, so a second copy would show
    // here.
    EXPECT_EQ(db->GetSkyObjectsFeedCursor(), "moved");
    EXPECT_EQ(log.CountStartingWith("SQLiteSkyObjectsDB: DB is copied"), 0u);
    EXPECT_TRUE(reports_.Errors().empty());
}

TEST_F(SkyObjectsDBFileTest, NewVersionDeletesOldFilesAndStartsFromTheShippedCursor) {
    ShipCatalogue("c1");
    {
        // The inner scope closes this store before the next version deletes its file.
        auto db = Start({1, 2, 0});
        Morvane::Sky::SkyObjectsChanges none;
        db->ApplySkyObjectsChangesFeed(&none, std::string("old-progress"));
    }
    // The text is not a database. The file under the old unversioned name only has to be deleted,
    // not opened.
    TestSupport::TempDir::Write(data_ / "sky_objects.sqlite", "legacy");
    ShipCatalogue("c2");
    auto db = Start({1, 3, 0});
    EXPECT_FALSE(fs::exists(Working("1.2.0")));
    EXPECT_FALSE(fs::exists(data_ / "sky_objects.sqlite"));
    EXPECT_TRUE(fs::exists(Working("1.3.0")));
    // Progress made under 1.2.0 is not carried over: the new file's contents match the shipped
    // cursor, so the feed continues from there.
    EXPECT_EQ(db->GetSkyObjectsFeedCursor(), "c2");
    EXPECT_EQ(PlayerPrefsEx::GetString(SQLiteSkyObjectsDB::VersionPrefKey), "1.3.0");
    EXPECT_TRUE(reports_.Errors().empty());
}

TEST_F(SkyObjectsDBFileTest, WorkingFileLostDuringAVersionIsCopiedAgainAndReported) {
    ShipCatalogue("c1");
    Start({1, 2, 0}).reset();
    fs::remove(Working("1.2.0"));
    PlayerPrefsEx::SetString("unrelated", "x");
    auto db = Start({1, 2, 0});
    EXPECT_TRUE(fs::exists(Working("1.2.0")));
    // The saved version equals the running one, so the file should have been there already. The
    // copy is still made, but it is reported as an error.
    EXPECT_EQ(reports_.Errors(),
              (std::vector<std::string>{"SQLiteSkyObjectsDB: Strange DB file copy: isNewVerLaunch: False | App "
                                        "Version: 1.2.0 Saved App Version: 1.2.0"}));
    EXPECT_EQ(PlayerPrefsEx::GetString(SQLiteSkyObjectsDB::VersionPrefKey), "1.2.0");
}

TEST_F(SkyObjectsDBFileTest, MissingOrEmptyResourceLeavesTheStoreWithoutConnection) {
    struct Case {
        bool write;
        std::string expected;
    };
    // The order matters. The missing case runs while nothing is packaged; the second case writes
    // an empty file that would still be there for a later round.
    for (const auto& c : {Case{false, "SQLiteSkyObjectsDB: No DB file to copy: catalogs/sky_objects.sqlite"},
                          Case{true, "SQLiteSkyObjectsDB: Zero DB file size: catalogs/sky_objects.sqlite"}}) {
        reports_.Clear();
        if (c.write) TestSupport::TempDir::Write(Packaged(), "");
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
        auto db = Start({1, 2, 0});
        EXPECT_EQ(reports_.Errors(), std::vector<std::string>{c.expected});
        // Create still returns a store object, so callers get a store whose connection is null.
        EXPECT_EQ(db->Connection(), nullptr);
        EXPECT_FALSE(fs::exists(Working("1.2.0")));
        // Queries that swallow their errors answer empty; the others raise.
        EXPECT_EQ(db->GetStar(1), nullptr);
        EXPECT_FALSE(db->GetSkyObjectsFeedCursor());
        EXPECT_THROW(db->GetStarIds(), std::runtime_error);
        Morvane::Sky::SkyObjectsChanges none;
        EXPECT_THROW(db->ApplySkyObjectsChangesFeed(&none, std::nullopt), std::runtime_error);
    }
}

TEST_F(SkyObjectsDBFileTest, CopyCheckReportsAWrongSize) {
    auto file = temp_.Path() / "copy.sqlite";
    TestSupport::TempDir::Write(file, "12345");
    // The file holds 5 bytes, so this call reports nothing. Expecting 6 gives one error, and a
    // file that does not exist counts as size -1.
    SQLiteLogHelper::CheckCopiedDbFile("T", file.string(), 5);
    SQLiteLogHelper::CheckCopiedDbFile("T", file.string(), 6);
    SQLiteLogHelper::CheckCopiedDbFile("T", (temp_.Path() / "none").string(), 6);
    EXPECT_EQ(reports_.Errors(),
              (std::vector<std::string>{"T: Bad copied DB: exists: True size: 5 != 6 path: " + file.string(),
                                        "T: Bad copied DB: exists: False size: -1 != 6 path: " +
                                            (temp_.Path() / "none").string()}));
}

TEST_F(SkyObjectsDBFileTest, CheckFilesReportsOnlyMissingCopiedDatabases) {
    Versions::Reset();
    Versions::Version({2, 0, 0});
    for (const char* key :
         {"SQLiteCalendarEventsDB.AppVersion", "SQLiteSkyObjectsDB.AppVersion", "SQLiteLocationsDB.AppVersion"})
        PlayerPrefsEx::SetString(key, "2.0.0");
    for (const char* name : {"calendar_events2.0.0.sqlite", "sky_objects2.0.0.sqlite", "locations2.0.0.sqlite"})
        TestSupport::TempDir::Write(data_ / name, "x");
    // Nothing is reported although the media database and the four other files are absent. A
    // database counts as missing only when its saved version says that it was copied.
    SQLiteLogHelper::CheckFiles();
    EXPECT_TRUE(reports_.Errors().empty());

    // The locations key still says 2.0.0, so losing this file triggers the report. The message
    // then lists the state of everything, including the entries that did not cause it.
    fs::remove(data_ / "locations2.0.0.sqlite");
    SQLiteLogHelper::CheckFiles();
    EXPECT_EQ(reports_.Errors(),
              (std::vector<std::string>{"Missing Files: CalendarDb: Exists, SkyObjectsDb: Exists, MediaDb: Not Copied, "
                                        "LocationsDb: No File, RemoteConfig: No File, RateState: No File, "
                                        "AccountPerks: No File, LocalModifEtag: No File"}));
}

TEST_F(SkyObjectsDBFileTest, LogDbStateLinesWithAndWithoutFile) {
    Versions::Reset();
    Versions::Version({2, 0, 0});
    auto file = SkyTestSupport::MakeCatalogue(temp_.Path(), "");
    // With a file present, a call writes two lines: the query result, then the times and versions.
    // Without a file it writes one. Two calls with a file and one without give 2 + 2 + 1 = 5
    // lines.
    SQLiteLogHelper::LogDbState("T", file.string(), [] { return std::optional<std::string>("abc"); });
    SQLiteLogHelper::LogDbState("T", file.string(),
                                []() -> std::optional<std::string> { throw std::runtime_error("x"); });
    // The query would answer "a", but no result line is expected from it, because there is no
    // file.
    SQLiteLogHelper::LogDbState("T", (temp_.Path() / "none").string(), [] { return std::optional<std::string>("a"); });
    auto lines = reports_.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "T: Test SQL Result: abc ");
    // The times differ from run to run, so only the fixed parts of the line are compared.
    EXPECT_EQ(lines[1].rfind("T: Creation Time: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" Modification Time: "), std::string::npos);
    EXPECT_NE(lines[1].find("App Version: 2.0.0 Prev App Version: "), std::string::npos);
    // A query that throws is logged as NULL, and the exception does not reach the caller.
    EXPECT_EQ(lines[2], "T: Test SQL Result: NULL ");
    EXPECT_EQ(lines[4].rfind("T: NO FILE App Version: 2.0.0 Prev App Version: ", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find(" isNewVerLaunch: True "), std::string::npos) << lines[4];
}

} // namespace
