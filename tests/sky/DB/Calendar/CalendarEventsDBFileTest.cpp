/*
 * Checks how the calendar database gets its working file. The packaged seed is copied once per app
 * version into the data folder, under a name that holds the version, and from then on the copy is
 * used and keeps its own feed cursor. Each test plays this with temporary resource and data
 * folders: ShipSeed packages a seed with a recognizable cursor, and Start sets the app version and
 * opens the database. The cursor read back tells which file was opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Calendar/CalendarEventsDB.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"

namespace {

namespace fs = std::filesystem;
using Morvane::PlayerPrefsEx;
using Morvane::VersionNumber;
using Morvane::Versions;
using Morvane::Sky::CalendarEventsChanges;
using Morvane::Sky::SQLiteCalendarEventsDB;

class CalendarEventsDBFileTest : public ::testing::Test {
protected:
    // Only the folders are made here. A test that does not call ShipSeed runs without a packaged
    // seed.
    CalendarEventsDBFileTest() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Morvane::Paths::PersistentDataPath(data_.string());
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    ~CalendarEventsDBFileTest() override {
        Engine::Resources::Reset();
        Versions::Reset();
        Morvane::Paths::ResetForTests();
    }

    // The cursor marks the seed, and the single event shows that its rows came along. UPDATE is
    // enough because the schema already inserts the cursor row. Registering the resource root
    // again lets a second seed replace the first within one test.
    void ShipSeed(const std::string& cursor) {
        CalendarTestSupport::MakeCalendar(
            temp_.Path(),
            "UPDATE feed_cursors SET cursor='" + cursor +
                "'; INSERT INTO events VALUES ('e', 27, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL);",
            "seed.sqlite");
        fs::copy_file(temp_.Path() / "seed.sqlite", Packaged(), fs::copy_options::overwrite_existing);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    fs::path Packaged() const { return resources_ / "catalogs" / "calendar_events.sqlite"; }
    fs::path Working(const std::string& version) const { return data_ / ("calendar_events" + version + ".sqlite"); }
    // The version is set before Create, which takes the file name from it. A test can call this
    // several times to play restarts and updates.
    std::unique_ptr<SQLiteCalendarEventsDB> Start(VersionNumber version) {
        Versions::Reset();
        Versions::Version(version);
        return SQLiteCalendarEventsDB::Create();
    }

    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
    // Built from temp_.Path(), so temp_ must stay declared above these two paths.
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(CalendarEventsDBFileTest, NewVersionDeletesOldAndLegacyFilesAndCopiesTheSeedOnce) {
    ShipSeed("c1");
    {
        TestSupport::LogCapture log;
        auto db = Start({1, 2, 0});
        EXPECT_EQ(log.CountStartingWith("SQLiteCalendarEventsDB: DB is copied from bundle. "), 1u);
        const CalendarEventsChanges none;
        // An empty change set still stores its cursor. That leaves a mark in the working copy
        // which the seed does not have.
        ASSERT_TRUE(db->ApplyEventsChangesFeed(&none, std::string("progress")));
    }
    {
        TestSupport::LogCapture log;
        // Reading progress and not c1 proves that the second start of the same version kept the
        // working file.
        EXPECT_EQ(Start({1, 2, 0})->GetEventsFeedCursor(), "progress");
        EXPECT_EQ(log.CountStartingWith("SQLiteCalendarEventsDB: DB is copied"), 0u);
    }
    // The name without a version is the legacy one. The update must remove it along with the file
    // of 1.2.0.
    TestSupport::TempDir::Write(data_ / "calendar_events.sqlite", "legacy");
    ShipSeed("c2");
    auto db = Start({1, 3, 0});
    EXPECT_FALSE(fs::exists(Working("1.2.0")));
    EXPECT_FALSE(fs::exists(data_ / "calendar_events.sqlite"));
    // The new version starts from its own seed, so the progress stored under 1.2.0 is not carried
    // over.
    EXPECT_EQ(db->GetEventsFeedCursor(), "c2");
    EXPECT_EQ(db->GetEvents().size(), 1u);
    EXPECT_EQ(PlayerPrefsEx::GetString(SQLiteCalendarEventsDB::VersionPrefKey), "1.3.0");
    EXPECT_TRUE(reports_.Errors().empty());
}

TEST_F(CalendarEventsDBFileTest, TwoThreadsOpeningAtOnceCopyOnce) {
    ShipSeed("c1");
    Versions::Reset();
    // Set before the threads start, so neither of them sees the version change.
    Versions::Version({2, 0, 0});
    TestSupport::LogCapture log;
    std::unique_ptr<SQLiteCalendarEventsDB> a, b;
    std::thread ta([&] { a = SQLiteCalendarEventsDB::Create(); });
    std::thread tb([&] { b = SQLiteCalendarEventsDB::Create(); });
    ta.join();
    tb.join();
    // One thread copies and the other must wait for the complete file: a single log line, and both
    // connections can read the seed.
    EXPECT_EQ(log.CountStartingWith("SQLiteCalendarEventsDB: DB is copied from bundle. "), 1u);
    EXPECT_EQ(a->GetEventsFeedCursor(), "c1");
    EXPECT_EQ(b->GetEvents().size(), 1u);
}

TEST_F(CalendarEventsDBFileTest, AMissingSeedLogsAndEveryReadIsEmpty) {
    TestSupport::LogCapture log;
    auto db = Start({1, 2, 0});
    EXPECT_EQ(log.CountStartingWith("SQLiteCalendarEventsDB: No DB file to copy: catalogs/calendar_events.sqlite. "),
              1u);
    // Create still returns an object, only without a connection. Callers get empty results and a
    // refused write, not a null pointer, and no empty working file is left to pass for a copied
    // one at the next start.
    EXPECT_EQ(db->Connection(), nullptr);
    EXPECT_TRUE(db->GetEvents().empty());
    EXPECT_TRUE(db->GetEvents(std::nullopt, std::nullopt, 1, 2).empty());
    EXPECT_FALSE(db->GetEvent("e"));
    EXPECT_FALSE(db->GetEventsFeedCursor());
    const CalendarEventsChanges none;
    EXPECT_FALSE(db->ApplyEventsChangesFeed(&none, std::string("x")));
    EXPECT_FALSE(fs::exists(Working("1.2.0")));
}

TEST_F(CalendarEventsDBFileTest, NamesOfTheFiles) {
    EXPECT_EQ(SQLiteCalendarEventsDB::CombineDbFilename("1.2.0"), "calendar_events1.2.0.sqlite");
    EXPECT_EQ(SQLiteCalendarEventsDB::CombineDbFilename(), "calendar_events.sqlite");
    EXPECT_EQ(SQLiteCalendarEventsDB::CombineInBundleDbPath(), "catalogs/calendar_events.sqlite");
    EXPECT_EQ(Morvane::Sky::CalendarEventsDB::CombineInBundleDbPath(), "catalogs/calendar_events.sqlite");
    EXPECT_EQ(SQLiteCalendarEventsDB::Combine_Delete_ByEventId_Sql("event_objects"),
              "DELETE FROM event_objects WHERE eventId = ?;");
}

} // namespace
