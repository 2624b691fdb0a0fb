/*
 * Tests the SQLite news store on two levels. The first fixture opens a private copy of the
 * packaged database and sends it pages of changes, then checks the result through the store's own
 * reads and through row counts taken by plain SQL. The second fixture goes through NewsFeedDB
 * instead, with an app version, a data folder and a resource folder set up, to check which file a
 * start opens, copies or deletes. Tests that need the packaged database are skipped where it has
 * not been generated.
 */
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Services/NewsFeed/NewsFeedDB.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/NewsFeed/NewsFeedFixtures.h"
#include "tests/common/SettingsHome.h"
#include "tests/common/TempDir.h"

namespace Morvane::Service::NewsFeed {
namespace {

namespace fs = std::filesystem;
using NewsFeedTestSupport::NewsNode;

// Works on a copy of the packaged file in a temporary folder, so a test may add triggers, delete
// rows or insert odd ones without touching the packaged file.
class SQLiteNewsFeedDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running, so db_ may stay
        // null without being used.
        if (!fs::exists(NewsFeedTestSupport::PackagedNewsDb()))
            GTEST_SKIP() << "no generated news database at " << NewsFeedTestSupport::PackagedNewsDb();
        fs::copy_file(NewsFeedTestSupport::PackagedNewsDb(), file_);
        db_ = std::make_unique<SQLiteNewsFeedDB>(file_.string());
    }
    // A failed read and an empty feed both come back as an empty list. Tests that must tell the
    // two apart call GetNewsFeedItems themselves.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        const auto items = db_->GetNewsFeedItems();
        if (items)
            for (const auto& item : *items) ids.push_back(item->ID);
        return ids;
    }
    // Counts rows past the store's own parsing, which shows leftovers in the child tables that no
    // item would reveal. The table name is pasted into the SQL, so pass only literal names.
    std::int64_t Count(const std::string& table) {
        return db_->Connection()->ExecuteScalar<std::int64_t>("SELECT count(*) FROM " + table + ";");
    }

    // The order of these members matters: file_ is built from temp_, and members are destroyed in
    // reverse, so db_ goes before the temporary folder that holds its file.
    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
    fs::path file_ = temp_.Path() / "news.sqlite";
    std::unique_ptr<SQLiteNewsFeedDB> db_;
};

TEST_F(SQLiteNewsFeedDBTest, ThePackagedFileHoldsNoNewsAndTheThreeEmptyParameters) {
    // An empty string is a present value here. A failed read gives no value at all, which would
    // not compare equal to "".
    EXPECT_EQ(db_->GetNewsFeedCursor(), "");
    EXPECT_EQ(db_->GetNewsFeedUploadDate(), "");
    EXPECT_EQ(db_->GetNewsFeedLanguage(), "");
    EXPECT_TRUE(db_->GetNewsFeedItems()->empty());
    EXPECT_EQ(Count("feed_params"), 3);
}

TEST_F(SQLiteNewsFeedDBTest, APageIsStoredWithItsCursorAndReadBackInBothStages) {
    Json bad = NewsNode("bad");
    // A string where a list of tags is expected makes this one node fail to parse.
    bad["tags"] = "Mars";
    // An entry without a value is a removal. The page mixes two good nodes, one unreadable node
    // and the removal of an id that was not stored; the last two must not stop the page, so it
    // still succeeds and its cursor is saved.
    NewsChanges page = {{"n1", NewsNode("n1")}, {"bad", bad}, {"gone", std::nullopt}, {"n2", NewsNode("n2")}};
    TestSupport::LogCapture log;
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&page, std::string("c4"), "2026-01-02T03:04:05.000Z"));
    EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB: error parse news tags!"), 1u);
    EXPECT_EQ(log.CountStartingWith("Error parse news! news id bad"), 1u);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c4");
    EXPECT_EQ(db_->GetNewsFeedUploadDate(), "2026-01-02T03:04:05.000Z");

    auto item = db_->GetNewsFeedItem("n1");
    ASSERT_TRUE(item);
    EXPECT_EQ(*item->Title, "Title");
    EXPECT_EQ(*item->Tags, (std::vector<std::string>{"Mars", "Opposition"}));
    EXPECT_EQ(item->ReadingTime, 3);
    EXPECT_EQ(*item->SkyObjects, (std::vector<NewsFeedSkyObject>{{"5", "Planet"}}));
    EXPECT_EQ(*item->CalendarEvents, (std::vector<std::string>{"ev-n1"}));
    ASSERT_TRUE(item->Image);
    // The first read brings the fields a list needs, such as title, tags and image. Description,
    // links and buttons come with FillFullNewsFeedItemData, which fills the same object, and
    // HasFullData tells the two stages apart.
    EXPECT_FALSE(item->HasFullData());
    db_->FillFullNewsFeedItemData(*item);
    EXPECT_TRUE(item->HasFullData());
    EXPECT_EQ(*item->Description(), "# Title\n\nBody of n1");
    // One link credits the text and one the picture; the next test erases the image and is left
    // with a single link.
    EXPECT_EQ(item->Links()->size(), 2u);
    EXPECT_EQ((*item->Buttons())[0].ActionId, "abc");
    EXPECT_FALSE(item->IsEvergreen());
    // Missing and empty are different results: there are no text banners, while the list of text
    // images exists and has no entries.
    EXPECT_FALSE(item->TextBanners());
    EXPECT_TRUE(item->TextImages()->empty());
    // The node that failed to parse left no row behind, so asking for its id gives a null item and
    // a logged message instead of an exception.
    EXPECT_FALSE(db_->GetNewsFeedItem("bad"));
    EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB.GetNewsFeedItem: can't get news feed item for [bad], message ["),
              1u);
}

TEST_F(SQLiteNewsFeedDBTest, RemovalsUpdatesAndDuplicatesReplaceWhatWasStored) {
    NewsChanges first = {{"n1", NewsNode("n1")}, {"n2", NewsNode("n2")}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&first, std::string("c1"), "x"));
    Json update = NewsNode("n1", "2025-07-01T00:00:00Z", "New title");
    // Two ways for a field to be absent, an explicit null and a missing key. Both must clear what
    // the first page stored for n1.
    update["skyObjects"] = nullptr;
    update.erase("image");
    // Covers the update of a stored item, the removal of an id that was not stored and the removal
    // of a stored item, in one page.
    NewsChanges second = {{"n1", update}, {"never", std::nullopt}, {"n2", std::nullopt}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&second, std::string("c2"), "y"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"n1"}));
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c2");
    // The child rows follow their item. Two sky objects were stored: n1's goes because of the
    // null, n2's with its item. Of the two events only n1's is left, and it is there once although
    // n1 was written twice.
    EXPECT_EQ(Count("news_objects"), 0);
    EXPECT_EQ(Count("news_events"), 1);
    auto item = db_->GetNewsFeedItem("n1");
    EXPECT_EQ(*item->Title, "New title");
    EXPECT_FALSE(item->SkyObjects);
    EXPECT_FALSE(item->Image);
    db_->FillFullNewsFeedItemData(*item);
    ASSERT_TRUE(item->Links()); // the text's credit only, no picture credit
    EXPECT_EQ(item->Links()->size(), 1u);
    EXPECT_EQ((*item->Links())[0].Relations, (std::vector<std::string>{"author", "text"}));
}

TEST_F(SQLiteNewsFeedDBTest, AFailureAtThePagesThirdRowLeavesRowsAndCursorAsTheyWere) {
    NewsChanges first = {{"n1", NewsNode("n1", "2025-01-01", "Old")}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&first, std::string("c1"), "u1"));
    // The trigger lets n1 and n2 through and fails on n3, so there is finished work to undo. In
    // SQLite, ABORT takes back only the failing statement and leaves the transaction open; the two
    // earlier rows disappear only if the store rolls the whole page back.
    db_->Connection()->Execute("CREATE TRIGGER fail BEFORE INSERT ON news WHEN NEW.id = 'n3' "
                               "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    NewsChanges page = {
        {"n1", NewsNode("n1", "2025-02-01", "Changed")}, {"n2", NewsNode("n2")}, {"n3", NewsNode("n3")}};
    TestSupport::LogCapture log;
    EXPECT_FALSE(db_->ApplyNewsChangesFeed(&page, std::string("c3"), "u3"));
    EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB.ApplyNewsChangesFeed: "), 1u);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"n1"}));
    EXPECT_EQ(*db_->GetNewsFeedItem("n1")->Title, "Old");
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c1");
    EXPECT_EQ(db_->GetNewsFeedUploadDate(), "u1");
    // The one row is the sky object of the old n1. A second would mean that n2's child rows had
    // outlived the rollback.
    EXPECT_EQ(Count("news_objects"), 1);
}

TEST_F(SQLiteNewsFeedDBTest, ALanguageChangeEmptiesTheFeedAndKeepsTheNewCode) {
    NewsChanges page = {{"n1", NewsNode("n1")}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&page, std::string("c1"), "u"));
    db_->UpdateNewsFeedLanguage("de");
    EXPECT_TRUE(db_->GetNewsFeedItems()->empty());
    // Counts cannot be negative, so a sum of zero means that both tables are empty.
    EXPECT_EQ(Count("news_objects") + Count("news_events"), 0);
    // The cursor and date go together with the news they describe. A cursor kept from the old
    // language would claim a position in a feed that is no longer stored.
    EXPECT_EQ(db_->GetNewsFeedCursor(), "");
    EXPECT_EQ(db_->GetNewsFeedUploadDate(), "");
    EXPECT_EQ(db_->GetNewsFeedLanguage(), "de");
}

TEST_F(SQLiteNewsFeedDBTest, AFileMissingAParameterRowGetsItAtOpenSoTheCursorIsKept) {
    db_->Connection()->Execute("DELETE FROM feed_params WHERE name = 'cursor';");
    // Closes the store before the file is opened again. Assigning the new store directly would
    // build it while the old connection was still open. The missing row is restored during the
    // open.
    db_.reset();
    db_ = std::make_unique<SQLiteNewsFeedDB>(file_.string());
    NewsChanges page = {{"n1", NewsNode("n1")}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&page, std::string("c1"), "u"));
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c1");
}

TEST_F(SQLiteNewsFeedDBTest, AnItemWithoutRowsOfAKindHasNoneAndEmptyIdsAreSkipped) {
    Json node = NewsNode("n1");
    node.erase("events");
    // The first entry has an id but no type, the second is not an object. Both are logged and
    // still stored, with empty strings for what could not be read.
    node["skyObjects"] = Json::array({{{"id", "9"}}, 5});
    NewsChanges page = {{"n1", node}};
    TestSupport::LogCapture log;
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&page, std::string("c1"), "u"));
    EXPECT_EQ(log.CountStartingWith("error parse news sky object type!"), 1u);
    EXPECT_EQ(log.CountStartingWith("error parse news sky object: node is not an object!"), 1u);
    // Puts in a row with an empty id by plain SQL. Reading must pass over it, so the list below
    // has one item and not two.
    db_->Connection()->Execute("INSERT INTO news (id, title) VALUES ('', 'no key');");
    auto items = *db_->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 1u);
    // No event rows means no list at all, not an empty one.
    EXPECT_FALSE(items[0]->CalendarEvents);
    EXPECT_EQ(*items[0]->SkyObjects, (std::vector<NewsFeedSkyObject>{{"9", ""}, {"", ""}}));
}

// Sets up the process-wide paths, resource roots and version that NewsFeedDB depends on. The
// resource folder starts without a database, and a test that needs one calls Ship first.
class NewsFeedDBFileTest : public ::testing::Test {
protected:
    NewsFeedDBFileTest() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Paths::PersistentDataPath(data_.string());
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    // Runs before the members are destroyed, so the shared stores are dropped while the temporary
    // folder still exists. The other resets keep this test's paths and version out of the next
    // test.
    ~NewsFeedDBFileTest() override {
        NewsFeedDB::ResetForTests();
        Engine::Resources::Reset();
        Versions::Reset();
        Paths::ResetForTests();
    }
    // Puts the packaged database at catalogs/news.sqlite under the resource root, the place a new
    // store is copied from, and then registers the root again.
    void Ship() {
        fs::copy_file(NewsFeedTestSupport::PackagedNewsDb(), resources_ / "catalogs" / "news.sqlite",
                      fs::copy_options::overwrite_existing);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    // Plays one start of the app at the given version. The previous version is cleared first, so a
    // test can start several versions in turn.
    std::unique_ptr<INewsFeedDB> Start(VersionNumber version) {
        Versions::Reset();
        Versions::Version(version);
        return NewsFeedDB::Create(std::nullopt);
    }

    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
};

TEST_F(NewsFeedDBFileTest, ANewVersionStartsFromAFreshCopyAndTheSameVersionKeepsItsFile) {
    if (!fs::exists(NewsFeedTestSupport::PackagedNewsDb())) GTEST_SKIP() << "no generated news database";
    Ship();
    {
        // The block ends the life of this first store, so the next start opens a file that nobody
        // else holds.
        TestSupport::LogCapture log;
        auto db = Start({7, 2, 0});
        EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB: DB is copied from bundle."), 1u);
        NewsChanges page = {{"n1", NewsNode("n1")}};
        ASSERT_TRUE(db->ApplyNewsChangesFeed(&page, std::string("c1"), "u"));
    }
    EXPECT_TRUE(fs::exists(data_ / "news7.2.0.sqlite"));
    {
        TestSupport::LogCapture log;
        auto db = Start({7, 2, 0});
        // The shorter text matches a copy message whatever follows it, so zero rules out a copy
        // from another source too.
        EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB: DB is copied"), 0u);
        EXPECT_EQ(db->GetNewsFeedCursor(), "c1");
    }
    // A file under the name without a version. The start of 7.3.0 must delete it along with the
    // file of 7.2.0.
    TestSupport::TempDir::Write(data_ / "news.sqlite", "legacy");
    auto db = Start({7, 3, 0});
    EXPECT_FALSE(fs::exists(data_ / "news7.2.0.sqlite"));
    EXPECT_FALSE(fs::exists(data_ / "news.sqlite"));
    // The cursor "c1" was stored in the 7.2.0 file, so an empty one shows that 7.3.0 began from
    // the packaged copy.
    EXPECT_EQ(db->GetNewsFeedCursor(), "");
    EXPECT_TRUE(db->GetNewsFeedItems()->empty());
}

TEST_F(NewsFeedDBFileTest, WithoutAPackagedCopyEveryReadAnswersNone) {
    TestSupport::LogCapture log;
    auto db = Start({7, 2, 0});
    EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB: No DB file to copy: catalogs/news.sqlite."), 1u);
    // Create still returns a store when there is nothing to copy. Its reads give no value, unlike
    // the empty string of a new database, and its writes report failure.
    EXPECT_FALSE(db->GetNewsFeedCursor());
    EXPECT_EQ(log.CountStartingWith("SQLiteNewsFeedDB.GetNewsFeedCursor: can't get cursor, message ["), 1u);
    EXPECT_FALSE(db->GetNewsFeedItems());
    NewsChanges page = {{"n1", NewsNode("n1")}};
    EXPECT_FALSE(db->ApplyNewsChangesFeed(&page, std::string("c1"), "u"));
}

// One process may run on two data folders in turn (tests do, each on a home of its own): each
// folder gets its own shared store, in its own file, and keeps it.
TEST_F(NewsFeedDBFileTest, EachDataFolderHasItsOwnSharedStore) {
    if (!fs::exists(NewsFeedTestSupport::PackagedNewsDb())) GTEST_SKIP() << "no generated news database";
    Ship();
    Versions::Reset();
    Versions::Version({7, 2, 0});
    Paths::PersistentDataPath((data_ / "one").string());
    fs::create_directories(data_ / "one");
    // The shared store is chosen by the data folder that is set at the time of the call, so the
    // path must be set before Instance.
    INewsFeedDB& one = NewsFeedDB::Instance();
    NewsChanges page = {{"n1", NewsNode("n1")}};
    ASSERT_TRUE(one.ApplyNewsChangesFeed(&page, std::string("c1"), "u"));

    Paths::PersistentDataPath((data_ / "two").string());
    fs::create_directories(data_ / "two");
    INewsFeedDB& two = NewsFeedDB::Instance();
    EXPECT_NE(&one, &two);
    EXPECT_EQ(two.GetNewsFeedCursor(), "");
    ASSERT_TRUE(two.GetNewsFeedItems());
    EXPECT_TRUE(two.GetNewsFeedItems()->empty());
    EXPECT_TRUE(fs::exists(data_ / "two" / "news7.2.0.sqlite"));

    Paths::PersistentDataPath((data_ / "one").string());
    // The same address shows that the first store was kept while the second was in use, not closed
    // and opened again.
    EXPECT_EQ(&NewsFeedDB::Instance(), &one);
    EXPECT_EQ(NewsFeedDB::Instance().GetNewsFeedCursor(), "c1");
}

} // namespace
} // namespace Morvane::Service::NewsFeed
