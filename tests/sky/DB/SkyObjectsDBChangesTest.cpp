/*
 * Applies pages of catalogue changes to a small SQLite file and checks what the store then holds.
 * A page maps an object type and id to a record, which is written, or to null, which removes the
 * object; it is applied together with the feed cursor that follows it. The tests then read back
 * through the store's getters, or with raw SQL where a getter would hide leftover rows. The
 * fixture seeds a new file for every test, so the tests share no data and can run in any order.
 */
#include <gtest/gtest.h>

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "tests/sky/SkyDbFixture.h"

namespace {

using namespace Morvane::Sky;

// The seed gives the tests something to lose. Star 1 belongs to constellations 10 and 11, so
// removing 10 must leave the row for 11, and satellite 5 already has a TLE and a group that a
// later write may or may not replace. The cursor is upserted, so it reads 'start' whether or not
// the schema has already made that row.
const char* kRows = R"SQL(
INSERT INTO feed_cursors VALUES ('sky_objects','start') ON CONFLICT(name) DO UPDATE SET cursor='start';
INSERT INTO star (id,name,ra,dec,magnitude,bv) VALUES (1,'a',0,0,1,0),(2,'b',0,0,1,0);
INSERT INTO constellation (id,name,ra,dec,magnitude,latinName,numberOfStars,constellationType)
 VALUES (10,'C',0,0,0,'C',2,0),(11,'D',0,0,0,'D',1,0);
INSERT INTO stars_in_constellation VALUES (1,10),(2,10),(1,11);
INSERT INTO star_pair VALUES (10,1,2),(11,1,1);
INSERT INTO satellite (id,name) VALUES (5,'sat');
INSERT INTO tle VALUES (5,'old1','old2',NULL,NULL);
INSERT INTO satelliteGroup (id,name) VALUES (7,'g');
INSERT INTO satellites_in_satelliteGroup VALUES (5,7);
)SQL";

// Sets only the id and name. The other fields keep the defaults of T, so a test shows what an
// unset field does to the stored row.
template <class T>
std::shared_ptr<T> Make(std::int32_t id, const std::string& name = "n") {
    auto r = std::make_shared<T>();
    r->Id = id;
    r->Name = name;
    return r;
}

class SkyObjectsDBChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file must be complete before the store opens it.
        file_ = SkyTestSupport::MakeCatalogue(dir_.Path(), kRows);
        db_ = SQLiteSkyObjectsDB::Create(file_.string());
    }
    int Count(const std::string& sql) { return db_->Connection()->ExecuteScalar<int>(sql); }

    // Declared before db_, so it is destroyed after it: the store is gone before the directory
    // object goes.
    TestSupport::TempDir dir_;
    std::filesystem::path file_;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
};

TEST_F(SkyObjectsDBChangesTest, PageAndCursorGoInTogether) {
    auto star = Make<Data::Star>(3, "new");
    star->Hip = "42";
    // One page mixes a write and a removal. Star 3 is new and star 2 is in the seed, so both
    // outcomes differ from the starting state.
    SkyObjectsChanges page{{{SkyObjectType::Star, 3}, star}, {{SkyObjectType::Star, 2}, nullptr}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p1"));
    EXPECT_EQ(db_->GetStar(3)->Hip, "42");
    EXPECT_EQ(db_->GetStar(2), nullptr);
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "p1");
}

TEST_F(SkyObjectsDBChangesTest, AFailingEntryRollsBackTheWholePage) {
    auto bad = Make<Data::Constellation>(12);
    bad->Name.clear();
    auto good1 = Make<Data::Star>(3);
    auto good2 = Make<Data::Star>(4);
    // The third write is refused by the file itself.
    db_->Connection()->Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON constellation BEGIN SELECT RAISE(ABORT,'no'); END;");
    // The two stars are valid by themselves. If they are absent afterwards, the rollback removed
    // them, not a refusal of their own rows.
    SkyObjectsChanges page{{{SkyObjectType::Star, 3}, good1},
                           {{SkyObjectType::Star, 4}, good2},
                           {{SkyObjectType::Constellation, 12}, bad}};
    EXPECT_THROW(db_->ApplySkyObjectsChangesFeed(&page, std::string("p2")), std::exception);
    EXPECT_EQ(db_->GetStar(3), nullptr);
    EXPECT_EQ(db_->GetStar(4), nullptr);
    // The cursor shares the transaction. Had it moved to p2, the feed would continue past a page
    // whose contents were lost.
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "start");
}

TEST_F(SkyObjectsDBChangesTest, EmptyMapMovesOnlyTheCursorAndNoMapDoesNothing) {
    SkyObjectsChanges empty;
    // A null map returns before the cursor is touched, so it differs from an empty map, which is a
    // valid page without entries.
    db_->ApplySkyObjectsChangesFeed(nullptr, std::string("never"));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "start");
    db_->ApplySkyObjectsChangesFeed(&empty, std::string("moved"));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "moved");
    EXPECT_EQ(Count("SELECT count(*) FROM star"), 2);
    // An absent cursor is stored too: it clears the earlier value instead of keeping "moved".
    db_->ApplySkyObjectsChangesFeed(&empty, std::nullopt);
    EXPECT_FALSE(db_->GetSkyObjectsFeedCursor());
}

TEST_F(SkyObjectsDBChangesTest, AMissingCursorRowIsCreated) {
    // With the row gone, a plain UPDATE would match nothing and lose the cursor without an error,
    // so the write has to be able to insert.
    db_->Connection()->Execute("DELETE FROM feed_cursors");
    SkyObjectsChanges empty;
    db_->ApplySkyObjectsChangesFeed(&empty, std::string("p9"));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "p9");
}

TEST_F(SkyObjectsDBChangesTest, RemovedConstellationTakesItsRelationsButNotItsStars) {
    SkyObjectsChanges page{{{SkyObjectType::Constellation, 10}, nullptr}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p"));
    EXPECT_EQ(db_->GetConstellation(10), nullptr);
    // Counted in SQL because the getter already answers null for constellation 10 and could not
    // show orphaned relation rows.
    EXPECT_EQ(Count("SELECT count(*) FROM stars_in_constellation WHERE constellationId=10"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM star_pair WHERE constellationId=10"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM star"), 2);
    // Star 1 was also a member of 10; only its link to 10 may go.
    EXPECT_EQ(db_->GetConstellation(11)->StarIds, (std::vector<std::int32_t>{1}));
}

TEST_F(SkyObjectsDBChangesTest, ConstellationRelationsAreRewrittenFromTheRecord) {
    auto c = Make<Data::Constellation>(10);
    c->LatinName = "C";
    // The seed links stars 1 and 2 to constellation 10. The record names only 2, so the row for
    // star 1 must disappear. StarPairs is left unset, and the seeded pair (1,2) goes as well: an
    // unset list counts as empty, not as "keep what is there".
    c->StarIds = std::vector<std::int32_t>{2};
    SkyObjectsChanges page{{{SkyObjectType::Constellation, 10}, c}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p"));
    auto back = db_->GetConstellation(10);
    EXPECT_EQ(back->StarIds, (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(back->StarPairs->empty());
}

TEST_F(SkyObjectsDBChangesTest, SatelliteRecordLeavesTleAndMembershipsAlone) {
    auto s = Make<Data::Satellite>(5, "renamed");
    // The TLE and group 99 are set so that the test can see them ignored. A satellite record
    // updates the satellite's own row; TLEs arrive through UpdateTle and memberships through the
    // group record.
    s->Tle = Data::Tle{"new1", "new2", std::nullopt, std::nullopt};
    s->SatelliteGroupIds = std::vector<std::int32_t>{99};
    // The Mission and UFO removals must not stop the page: the satellite is still renamed and the
    // cursor still moves.
    SkyObjectsChanges page{
        {{SkyObjectType::Satellite, 5}, s}, {{SkyObjectType::Mission, 1}, nullptr}, {{SkyObjectType::UFO, 2}, nullptr}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p"));
    auto back = db_->GetSatellite(5, true);
    EXPECT_EQ(back->Name, "renamed");
    EXPECT_EQ(back->Tle->Line1, "old1");
    EXPECT_EQ(back->SatelliteGroupIds, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "p");
}

TEST_F(SkyObjectsDBChangesTest, GroupMembershipsAreWrittenFromTheGroup) {
    auto g = Make<Data::SatelliteGroup>(7);
    // Neither 8 nor 9 exists in the satellite table. The ids are stored as the group gives them,
    // and the seeded member 5 is replaced.
    g->SatelliteIds = std::vector<std::int32_t>{8, 9};
    SkyObjectsChanges page{{{SkyObjectType::SatelliteGroup, 7}, g}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p"));
    EXPECT_EQ(db_->GetSatelliteGroup(7)->SatelliteIds, (std::vector<std::int32_t>{8, 9}));
}

TEST_F(SkyObjectsDBChangesTest, ElementsAndTleAreReplacedPerObject) {
    Ephemeris first{}, second{};
    first.EC = 0.1, second.EC = 0.2, second.IN = 7;
    // Both maps use the same key, so the second update has to replace the first row, not add
    // another.
    SkyObjectEphemerisMap a{{{SkyObjectType::Comet, 1}, first}}, b{{{SkyObjectType::Comet, 1}, second}};
    db_->UpdateEphemeris(&a);
    db_->UpdateEphemeris(&b);
    db_->UpdateEphemeris(nullptr);
    EXPECT_EQ(Count("SELECT count(*) FROM ephemeris WHERE objectType=9 AND objectId=1"), 1);
    // The seed has no ephemeris rows, so the single row left needs no WHERE. The field IN is
    // stored in the column INC.
    EXPECT_EQ(db_->Connection()->ExecuteScalar<double>("SELECT INC FROM ephemeris"), 7);
    SatelliteTleMap tles{{5, Data::Tle{"n1", "n2", 1.0, 2.0}}};
    db_->UpdateTle(&tles);
    EXPECT_EQ(db_->GetSatellite(5, true)->Tle, (Data::Tle{"n1", "n2", 1.0, 2.0}));
}

TEST_F(SkyObjectsDBChangesTest, RemovingAnAbsentObjectIsNoError) {
    // No seeded object has id 404. The deletes match no rows, and the cursor still moves on.
    SkyObjectsChanges page{{{SkyObjectType::Comet, 404}, nullptr}, {{SkyObjectType::SatelliteGroup, 404}, nullptr}};
    EXPECT_NO_THROW(db_->ApplySkyObjectsChangesFeed(&page, std::string("p")));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "p");
}

TEST_F(SkyObjectsDBChangesTest, RecordsSurviveTheRoundTrip) {
    auto d = Make<Data::DeepSpace>(31, "M31");
    d->Catalogs.NGC = 224;
    d->Catalogs.PK = "x";
    d->MajorSize = 190;
    auto dw = Make<Data::Dwarf>(1, "Pluto");
    dw->Radius = 1188, dw->ModelType = SourceType::Server;
    SkyObjectsChanges page{{{SkyObjectType::DeepSpace, 31}, d}, {{SkyObjectType::Dwarf, 1}, dw}};
    db_->ApplySkyObjectsChangesFeed(&page, std::string("p"));
    auto back = db_->GetDeepSpaceObject(31);
    // Comparing the whole collection also checks that designations left unset come back unset.
    EXPECT_EQ(back->Catalogs, d->Catalogs);
    EXPECT_EQ(back->MajorSize, 190);
    auto dwarf = db_->GetDwarf(1, false);
    EXPECT_EQ(dwarf->Radius, 1188);
    EXPECT_EQ(dwarf->ModelType, SourceType::Server);
    // TextureType was not set before the write, so it must come back empty and not as the first
    // source type.
    EXPECT_FALSE(dwarf->TextureType);
}

} // namespace
