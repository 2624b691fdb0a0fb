/*
 * Checks how SQLiteMediaDB stores and reads the pictures of sky objects and calendar events, and
 * how its working file is replaced when the app version changes. The first fixture opens small
 * files made by MakeMediaDb directly, so no version or resource set-up is involved. The second one
 * redirects the data folder and the resource root to a temporary folder and goes through
 * SQLiteMediaDB::Create. Both record reported errors, because a failed read gives back nothing and
 * tells its reason only through a report.
 */
#include "sky/DB/Media/SQLiteMediaDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Media/MediaDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/DB/Media/MediaDbFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace MediaTestSupport;
using Morvane::VersionNumber;
using Morvane::Versions;
using Morvane::Sky::CalendarEventMediaSet;
using Morvane::Sky::CalendarEventMediaType;
using Morvane::Sky::SkyObjectKey;
using Morvane::Sky::SkyObjectMediaSet;
using Morvane::Sky::SkyObjectMediaType;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SQLiteMediaDB;
using Strings = std::vector<std::string>;

// ObjectLink(2, 5, ...) in the tests below addresses this key: the planet type is stored as 2,
// followed by the id 5.
const SkyObjectKey kMars{SkyObjectType::Planet, 5};
const SkyObjectKey kVenus{SkyObjectType::Planet, 3};

// A row of `image` in SQL, with readable copyrights and thumbnails.
std::string ImageRow(const std::string& id, const std::string& lang, const std::string& name) {
    // The values go in by position, so their order must match the columns of the committed schema.
    // Texts are pasted in unescaped; a quote in a name would break the statement.
    return "INSERT INTO image VALUES ('" + id + "','" + lang + "','" + name +
           "',NULL,'http://127.0.0.1/',NULL,NULL,'[{\"author\":\"a\",\"url\":null}]',"
           "'[{\"fileName\":\"f.jpg\",\"etag\":\"e\",\"width\":4,\"height\":2,\"length\":9,"
           "\"contentType\":\"image/jpeg\"}]');";
}
// The role is the number of the media type. For sky objects the tests below show 0 for InfoCard, 1
// for Gallery and 4 for VisibleTonight.
std::string ObjectLink(int type, int id, int role, const std::string& media) {
    return "INSERT INTO object_media VALUES (" + std::to_string(type) + "," + std::to_string(id) + "," +
           std::to_string(role) + ",'" + media + "');";
}

// For the checks that are about content, not order.
Strings Sorted(Strings s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Opens its own connection, so the count shows what has reached the file and not what another
// object holds in memory.
int Count(const fs::path& file, const std::string& table) {
    SQLiteMediaDB db(file.string());
    return db.Connection()->ExecuteScalar<int>("SELECT count(*) FROM " + table + ";");
}

// Gives each test its own folder and error recorder; the tests make their database files
// themselves.
class SQLiteMediaDBTest : public ::testing::Test {
protected:
    TestSupport::TempDir temp_;
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(SQLiteMediaDBTest, TheAskedLanguageWinsOverEnglishInAnyRowOrderAndAThirdLanguageNever) {
    // Row orders: the German row before and after the English one.
    for (bool germanFirst : {true, false}) {
        // m1 has a row in both languages, m2 only in English and m3 only in French. Asking for
        // "de" must therefore give m1 in German, m2 in English as the fallback, and no m3.
        const std::string both = germanFirst ? ImageRow("m1", "de", "Mars DE") + ImageRow("m1", "en", "Mars EN")
                                             : ImageRow("m1", "en", "Mars EN") + ImageRow("m1", "de", "Mars DE");
        // The second pass uses the same file name again. MakeMediaDb removes the old file, and the
        // database of the first pass is already closed at the end of its loop body.
        const auto file =
            MakeMediaDb(temp_.Path(), both + ImageRow("m2", "en", "Moon EN") + ImageRow("m3", "fr", "Lune FR") +
                                          ObjectLink(2, 5, 0, "m1") + ObjectLink(2, 5, 0, "m2") +
                                          ObjectLink(2, 5, 1, "m3") + ObjectLink(2, 5, 1, "m1"));
        SQLiteMediaDB db(file.string());
        auto set = db.GetMedia(kMars, "de");
        ASSERT_TRUE(set) << germanFirst;
        // Once per role even with two joined rows; the French-only picture is not there.
        EXPECT_EQ(Describe(*set), (Strings{"0:m1:de:Mars DE", "0:m2:en:Moon EN", "1:m1:de:Mars DE"})) << germanFirst;
        // When English itself is asked for, both language conditions of the query name the same
        // rows, and the German row must not show up.
        auto english = db.GetMedia(kMars, "en");
        ASSERT_TRUE(english);
        EXPECT_EQ(Describe(*english), (Strings{"0:m1:en:Mars EN", "0:m2:en:Moon EN", "1:m1:en:Mars EN"}));
        // Follows the JSON texts of the row back into objects: width 4 and author "a" are the
        // values written by ImageRow.
        const auto& thumbnails = set->lists[0].second[0]->Content()->Thumbnails();
        ASSERT_TRUE(thumbnails && thumbnails->size() == 1);
        EXPECT_EQ((*thumbnails)[0].Width, 4);
        EXPECT_EQ(set->lists[0].second[0]->Content()->Copyrights()->at(0).Author, "a");
    }
}

TEST_F(SQLiteMediaDBTest, AnUpdateWritesOnceThenEqualContentWritesNothing) {
    SQLiteMediaDB db(MakeMediaDb(temp_.Path()).string());
    SkyObjectMediaSet set;
    // g1 is used in two roles, which makes three links but only two pictures.
    set.Get(SkyObjectMediaType::Gallery) = {Picture("g1", "de", "one"), Picture("g2", "de", "two")};
    set.Get(SkyObjectMediaType::InfoCard) = {Picture("g1", "de", "one")};
    EXPECT_TRUE(db.UpdateMedia(kMars, "de", &set));
    // Sorted, because this test is about content; the order has its own test below.
    EXPECT_EQ(Sorted(Describe(*db.GetMedia(kMars, "de"))), (Strings{"0:g1:de:one", "1:g1:de:one", "1:g2:de:two"}));
    // The return value tells whether anything was written, so the same set a second time answers
    // false.
    EXPECT_FALSE(db.UpdateMedia(kMars, "de", &set));
    // A new share link alone is not a change; a new name is.
    SkyObjectMediaSet shared;
    shared.Get(SkyObjectMediaType::Gallery) = {Picture("g1", "de", "one", "other"), Picture("g2", "de", "two")};
    shared.Get(SkyObjectMediaType::InfoCard) = {Picture("g1", "de", "one", "other")};
    EXPECT_FALSE(db.UpdateMedia(kMars, "de", &shared));
    SkyObjectMediaSet renamed = set;
    // Only g2 changes. Its row is rewritten under the same id and language, so the read shows
    // "zwei" in place of "two" and not both.
    renamed.Get(SkyObjectMediaType::Gallery)[1] = Picture("g2", "de", "zwei");
    EXPECT_TRUE(db.UpdateMedia(kMars, "de", &renamed));
    EXPECT_EQ(Sorted(Describe(*db.GetMedia(kMars, "de"))), (Strings{"0:g1:de:one", "1:g1:de:one", "1:g2:de:zwei"}));
    // Venus saw none of it.
    ASSERT_TRUE(db.GetMedia(kVenus, "de"));
    // The set is present but empty: an object without pictures is a successful read, unlike a
    // failed one, which gives nothing at all.
    EXPECT_TRUE(db.GetMedia(kVenus, "de")->empty());
}

TEST_F(SQLiteMediaDBTest, AMissingItemLosesItsLinkAndKeepsItsPictureAndKeptRolesStay) {
    const auto file = MakeMediaDb(temp_.Path());
    {
        SQLiteMediaDB db(file.string());
        SkyObjectMediaSet set;
        // With the VisibleTonight picture below this stores three pictures and three links, the
        // numbers the counts at the end start from.
        set.Get(SkyObjectMediaType::Gallery) = {Picture("g1", "en", "one"), Picture("g2", "en", "two")};
        set.Get(SkyObjectMediaType::VisibleTonight) = {Picture("v1", "en", "vt")};
        ASSERT_TRUE(db.UpdateMedia(kMars, "en", &set));

        SkyObjectMediaSet fewer;
        fewer.Get(SkyObjectMediaType::Gallery) = {Picture("g2", "en", "two")};
        // The role left unread keeps its link although the set lacks it.
        EXPECT_TRUE(db.UpdateMedia(kMars, "en", &fewer, {SkyObjectMediaType::VisibleTonight}));
        // g1 has lost its link since Gallery was read and lacks it, while v1 stays because its
        // role was passed as one to keep.
        EXPECT_EQ(Describe(*db.GetMedia(kMars, "en")), (Strings{"1:g2:en:two", "4:v1:en:vt"}));
        EXPECT_FALSE(db.UpdateMedia(kMars, "en", &fewer, {SkyObjectMediaType::VisibleTonight}));

        const SkyObjectMediaSet none;
        // No roles are kept this time, so the empty set removes the links that are left, v1's
        // included.
        EXPECT_TRUE(db.UpdateMedia(kMars, "en", &none));
        EXPECT_TRUE(db.GetMedia(kMars, "en")->empty());
    }
    EXPECT_EQ(Count(file, "object_media"), 0);
    // Removing links never removes pictures here: g1, g2 and v1 are all still stored.
    EXPECT_EQ(Count(file, "image"), 3);
}

TEST_F(SQLiteMediaDBTest, EventMediaFollowTheSameRulesAndAnEmptyIdOrLanguageDoesNothing) {
    const auto file = MakeMediaDb(temp_.Path());
    SQLiteMediaDB db(file.string());
    CalendarEventMediaSet set;
    // One id in two roles and two languages: this becomes two links and two picture rows, since a
    // picture row is told apart by id and language together.
    set.Get(CalendarEventMediaType::InfoCard) = {Picture("e1", "de", "eclipse")};
    set.Get(CalendarEventMediaType::VisibleTonight) = {Picture("e1", "en", "eclipse en")};
    // std::string() and the cast of nullptr pick the overload; the event version takes a text id
    // where the object version takes a key.
    EXPECT_FALSE(db.UpdateMedia(std::string(), "de", &set));
    EXPECT_FALSE(db.UpdateMedia("ev", "", &set));
    EXPECT_FALSE(db.UpdateMedia("ev", "de", static_cast<const CalendarEventMediaSet*>(nullptr)));
    EXPECT_FALSE(db.GetMedia("", "de"));
    EXPECT_FALSE(db.GetMedia("ev", ""));
    EXPECT_FALSE(db.GetMedia(kMars, ""));
    // The refused updates must not leave pictures behind either.
    EXPECT_EQ(Count(file, "image"), 0);

    EXPECT_TRUE(db.UpdateMedia("ev", "de", &set));
    // The links carry no language, so both roles show e1 in German although VisibleTonight was
    // given the English item.
    EXPECT_EQ(Describe(*db.GetMedia("ev", "de")), (Strings{"0:e1:de:eclipse", "5:e1:de:eclipse"}));
    // There is no French row, so both roles fall back to the English one.
    EXPECT_EQ(Describe(*db.GetMedia("ev", "fr")), (Strings{"0:e1:en:eclipse en", "5:e1:en:eclipse en"}));
    CalendarEventMediaSet fewer;
    fewer.Get(CalendarEventMediaType::InfoCard) = {Picture("e1", "de", "eclipse")};
    EXPECT_TRUE(db.UpdateMedia("ev", "de", &fewer));
    EXPECT_EQ(Describe(*db.GetMedia("ev", "de")), (Strings{"0:e1:de:eclipse"}));
    EXPECT_FALSE(db.UpdateMedia("ev", "de", &fewer));
    // One link is gone with the VisibleTonight role, but the German and the English picture row
    // both remain.
    EXPECT_EQ(Count(file, "event_media"), 1);
    EXPECT_EQ(Count(file, "image"), 2);
}

// The server's order is the one the pictures are shown in: a read gives them back as they were
// stored, not sorted by their ids (which an index over the links' columns would do).
TEST_F(SQLiteMediaDBTest, PicturesComeBackInTheOrderTheyWereStoredNotByTheirIds) {
    SQLiteMediaDB db(MakeMediaDb(temp_.Path()).string());
    SkyObjectMediaSet set;
    // The ids are out of order on purpose. Sorting by id would give p1, p2, p3, while the expected
    // order is p3, p1, p2.
    set.Get(SkyObjectMediaType::Gallery) = {Picture("p3", "en", "third"), Picture("p1", "en", "first"),
                                            Picture("p2", "en", "second")};
    ASSERT_TRUE(db.UpdateMedia(kMars, "en", &set));
    CalendarEventMediaSet event;
    event.Get(CalendarEventMediaType::InfoGallery) = {Picture("p3", "en", "third"), Picture("p1", "en", "first"),
                                                      Picture("p2", "en", "second")};
    ASSERT_TRUE(db.UpdateMedia("ev", "en", &event));
    const Strings expected{":p3:en:third", ":p1:en:first", ":p2:en:second"};
    // Both reads must give the same order and differ only in the role number: Gallery is 1 for
    // objects, InfoGallery is 2 for events.
    const auto withRole = [&expected](int role) {
        Strings out;
        for (const auto& e : expected) out.push_back(std::to_string(role) + e);
        return out;
    };
    EXPECT_EQ(Describe(*db.GetMedia(kMars, "en")), withRole(1));
    EXPECT_EQ(Describe(*db.GetMedia("ev", "en")), withRole(2));
}

TEST_F(SQLiteMediaDBTest, AStoredRowWithoutReadableThumbnailsFailsTheWholeReadWithItsState) {
    // m1 is readable and m2 has a thumbnail entry without the expected fields. Both hang on the
    // same object and role, so the read meets the good row and the bad one together.
    const auto file = MakeMediaDb(temp_.Path(), ImageRow("m1", "en", "ok") +
                                                    "INSERT INTO image VALUES ('m2','en','bad',NULL,NULL,NULL,NULL,"
                                                    "NULL,'[{\"nothing\":1}]');" +
                                                    ObjectLink(2, 5, 0, "m1") + ObjectLink(2, 5, 0, "m2"));
    SQLiteMediaDB db(file.string());
    TestSupport::LogCapture log;
    // No partial result: m1 is not handed out without m2.
    EXPECT_FALSE(db.GetMedia(kMars, "en"));
    ASSERT_EQ(reports_.Errors().size(), 1u);
    // rfind with position 0 only matches at the start, so this is a prefix test; the rest of the
    // message is left open.
    EXPECT_EQ(reports_.Errors()[0].rfind("SQLiteMediaDB.GetMedia(Sky Object): ", 0), 0u);
    const auto lines = reports_.Lines();
    // The report carries more lines about the state of the file, such as the table's CREATE
    // statement, and these are looked up by their beginnings too.
    const auto has = [&lines](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("SQLiteMediaDB.GetMedia(Sky Object): Test SQL Result: CREATE TABLE object_media"));
    EXPECT_TRUE(has("SQLiteMediaDB.GetMedia(Sky Object): Creation Time: "));
}

TEST_F(SQLiteMediaDBTest, RowsTextsAndComparison) {
    const auto row = SQLiteMediaDB::Convert("g1", *Picture("g1", "de", "one")->Content());
    EXPECT_EQ(row.id, "g1");
    EXPECT_EQ(row.langCode, "de");
    EXPECT_EQ(row.shareUrl, "s");
    // The exact JSON matters, keys and their order included, because these texts are what is
    // stored in the row.
    EXPECT_EQ(row.copyrights, R"([{"author":"author one","url":"http://127.0.0.1/a"}])");
    // The etag keeps its own quotes as part of the value, so they appear escaped in the JSON.
    EXPECT_EQ(
        row.thumbnails,
        R"([{"fileName":"one.jpg","etag":"\"e\"","width":640,"height":360,"length":1000,"contentType":"image/jpeg"}])");
    const ImageContent bare("en", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt);
    const auto bareRow = SQLiteMediaDB::Convert("b", bare);
    // Absent lists stay absent in the row and are not written as an empty JSON array.
    EXPECT_FALSE(bareRow.copyrights);
    EXPECT_FALSE(bareRow.thumbnails);

    const auto a = Picture("g1", "de", "one")->Content();
    // Two missing contents are equal, one missing is not. The share link is left out of the
    // comparison, which is why a new link alone causes no write; the language does count.
    EXPECT_TRUE(SQLiteMediaDB::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(SQLiteMediaDB::AreEqual(a.get(), nullptr));
    EXPECT_TRUE(SQLiteMediaDB::AreEqual(a.get(), Picture("g1", "de", "one", "other share")->Content().get()));
    EXPECT_FALSE(SQLiteMediaDB::AreEqual(a.get(), Picture("g1", "en", "one")->Content().get()));
    EXPECT_FALSE(SQLiteMediaDB::AreEqual(a.get(), &bare));

    // Pins the query text to the letter, line breaks included. 'en' is fixed in it as the fallback
    // language, and the three parameters are object type, object id and asked language, in that
    // order.
    EXPECT_EQ(std::string(SQLiteMediaDB::Select_ObjectMedia_Join_Image_Sql),
              "SELECT\n*\nFROM object_media INNER JOIN image ON object_media.mediaId = image.id\nWHERE "
              "object_media.objectType = ? AND object_media.objectId = ? AND\n(image.langCode = ? OR image.langCode = "
              "'en');");
    EXPECT_EQ(SQLiteMediaDB::CombineDbFilename("1.2.0"), "media1.2.0.sqlite");
    EXPECT_EQ(SQLiteMediaDB::CombineInBundleDbPath(), "catalogs/media.sqlite");
    EXPECT_EQ(Morvane::Sky::MediaDB::DbFilename(), "media.sqlite");
}

// Runs SQLiteMediaDB::Create against a private data folder and resource root. Paths, Versions and
// Resources hold global state, so the fixture sets it up before each test and resets it
// afterwards.
class MediaDBFileTest : public ::testing::Test {
protected:
    MediaDBFileTest() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Morvane::Paths::PersistentDataPath(data_.string());
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
    }
    ~MediaDBFileTest() override {
        Engine::Resources::Reset();
        Versions::Reset();
        Morvane::Paths::ResetForTests();
    }
    // The version has to be set before Create, which names the working file after it: {1, 2, 0}
    // leads to media1.2.0.sqlite.
    std::unique_ptr<SQLiteMediaDB> Start(VersionNumber version) {
        Versions::Reset();
        Versions::Version(version);
        return SQLiteMediaDB::Create();
    }
    fs::path Working(const std::string& version) const { return data_ / ("media" + version + ".sqlite"); }

    TestSupport::SettingsHome home_;
    // Must stay above data_ and resources_: members are initialised in the order of declaration,
    // and both paths are built from this one.
    TestSupport::TempDir temp_;
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(MediaDBFileTest, ANewVersionDeletesThePreviousAndLegacyFilesBeforeCopyingTheSeed) {
    {
        TestSupport::LogCapture log;
        // There is no seed in the resources yet, so the object exists but has no connection.
        auto db = Start({1, 2, 0});
        EXPECT_EQ(log.CountStartingWith("SQLiteMediaDB: No DB file to copy: catalogs/media.sqlite. "), 1u);
        EXPECT_EQ(db->Connection(), nullptr);
        EXPECT_FALSE(db->GetMedia(kMars, "en"));
        SkyObjectMediaSet set;
        // Reading and writing differ here: a read without a connection answers nothing and
        // reports, an update throws.
        EXPECT_THROW(db->UpdateMedia(kMars, "en", &set), std::exception);
    }
    fs::copy_file(MakeMediaDb(temp_.Path(), ImageRow("m1", "en", "seed") + ObjectLink(2, 5, 0, "m1")),
                  resources_ / "catalogs" / "media.sqlite");
    // The resource index is built again so that it finds the seed just added.
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(resources_.string());
    {
        TestSupport::LogCapture log;
        // Same version as before, but the first start left no usable working file, so the seed is
        // copied now.
        auto db = Start({1, 2, 0});
        EXPECT_EQ(log.CountStartingWith("SQLiteMediaDB: DB is copied from bundle. "), 1u);
        SkyObjectMediaSet set;
        // The update for Mars replaces its links, so the seed's m1 in InfoCard is gone from the
        // working file and only g1 is left.
        set.Get(SkyObjectMediaType::Gallery) = {Picture("g1", "en", "written")};
        ASSERT_TRUE(db->UpdateMedia(kMars, "en", &set));
    }
    // A further start with the same version keeps the working file: it shows the written g1 and
    // not the seed's m1.
    EXPECT_EQ(Describe(*Start({1, 2, 0})->GetMedia(kMars, "en")), (Strings{"1:g1:en:written"}));
    TestSupport::TempDir::Write(data_ / "media.sqlite", "legacy");
    // The version change drops both the versioned file and the one without a version in its name.
    // The data then comes from the seed again, so g1 is lost and m1 is back.
    auto db = Start({1, 3, 0});
    EXPECT_FALSE(fs::exists(Working("1.2.0")));
    EXPECT_FALSE(fs::exists(data_ / "media.sqlite"));
    EXPECT_EQ(Describe(*db->GetMedia(kMars, "en")), (Strings{"0:m1:en:seed"}));
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetString(SQLiteMediaDB::VersionPrefKey), "1.3.0");
    // The one read without a connection, nothing from the copies.
    ASSERT_EQ(reports_.Errors().size(), 1u);
    EXPECT_EQ(reports_.Errors()[0], "SQLiteMediaDB.GetMedia(Sky Object): no connection to the media database");
}

} // namespace
