/*
 * Checks what the store answers when it reads a seeded catalogue: lists against single records,
 * star searches, filters on orbital data, unreadable values and reads from several threads. The
 * fixture builds the file from the rows below for every test, so expected ids and counts can be
 * worked out from that text. Some tests also install a tracer on the connection, which shows the
 * SQL and its bound arguments and lets them count queries. A recurring rule is that a relation
 * without rows is an unset list in the list getters but an empty list in the single getters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "tests/sky/SkyDbFixture.h"

namespace {

using namespace Morvane::Sky;

// Stars 1..5 with hip prefixes, 15 more "123n" stars, the mesh boundary, a
// constellation with figure, satellites with and without TLE, small bodies.
const char* kRows = R"SQL(
INSERT INTO star (id,name,ra,dec,magnitude,bv,hip) VALUES
 (1,'a',1,2,3,0.5,'123'),(2,'b',0,0,4,0,'1230'),(3,'c',0,0,4,0,'12345'),(4,'d',0,0,4,0,'99123'),
 (5,'e',0,0,9,0,'5'),(118055,'edge',0,0,9,0,'7'),(118056,'mesh',0,0,9,0,'8'),(118057,'mesh2',0,0,9,0,'9');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 15)
 INSERT INTO star (id,name,ra,dec,magnitude,bv,hip) SELECT 1000+i,'s',0,0,5,0,'123'||i FROM n;
INSERT INTO constellation (id,name,ra,dec,magnitude,latinName,numberOfStars,constellationType,model)
 VALUES (10,'Orion',5.5,0,1,'Orion',3,0,'ori'),(11,'Empty',0,0,0,'Empty',0,3,NULL);
INSERT INTO stars_in_constellation VALUES (1,10),(2,10),(1,11);
INSERT INTO star_pair VALUES (10,1,2),(10,2,3);
INSERT INTO satellite (id,name,noradId) VALUES (1,'iss','25544'),(2,'bare','1'),(3,'hst','20580'),(4,'bare2','2');
INSERT INTO tle VALUES (1,'1 a','2 a',2460000.5,NULL),(3,'1 b','2 b',NULL,NULL);
INSERT INTO satelliteGroup (id,name) VALUES (7,'stations');
INSERT INTO satellites_in_satelliteGroup VALUES (1,7),(3,7);
INSERT INTO planet (id,name,parentId,radius,albedo,selectable,hasMissions) VALUES (3,'Earth',0,6371,0.3,1,0);
INSERT INTO comet (id,name,modelType,textureType) VALUES (1,'modelled',7,1),(2,'plain',NULL,0);
INSERT INTO ephemeris VALUES (9,1,2460000.5,0.9,1,10,20,30,2460100,0.01,5,6,10,19,36500);
INSERT INTO deepSpace (id,name,ra,dec,magnitude,deepSpaceType,deepSpaceCatalogs) VALUES
 (224,'Andromeda',0.7,41,3.4,0,'{"NGC":224,"M":31}'),(1,'bad',0,0,0,36,'not json');
)SQL";

class SkyObjectsDBReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = SQLiteSkyObjectsDB::Create(SkyTestSupport::MakeCatalogue(dir_.Path(), kRows).string());
    }

    // Counts the statements that mention the text while the action runs.
    int CountStatements(const std::string& text, const std::function<void()>& action) {
        std::atomic<int> n{0};
        auto& orm = *db_->Connection()->InternalObj();
        orm.SetTracer([&](const std::string& sql, const Morvane::SQLite::Args&) {
            // Counts statements, not occurrences: one that mentions the text twice adds one.
            if (sql.find(text) != std::string::npos) ++n;
        });
        orm.SetTrace(true);
        action();
        // The tracer stays installed and holds references to n and text, so tracing has to stop
        // before this function returns.
        orm.SetTrace(false);
        return n;
    }

    // Outlives db_, which is declared after it and therefore destroyed first.
    TestSupport::TempDir dir_;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
};

// Keeps the order of the list, so comparing the result with a vector also checks the order of the
// records.
template <class T>
std::vector<std::int32_t> Ids(const RecordList<T>& list) {
    std::vector<std::int32_t> out;
    for (auto& r : list.value()) out.push_back(r->Id);
    return out;
}

TEST_F(SkyObjectsDBReadsTest, BatchFormGivesNoListWhereTheSingleFormGivesAnEmptyOne) {
    auto stars = db_->GetStars();
    auto five = std::find_if(stars->begin(), stars->end(), [](auto& s) { return s->Id == 5; });
    ASSERT_NE(five, stars->end());
    // Star 5 has no membership rows. The list getter leaves the field unset, while the single
    // getter below sets it to an empty list, so code that takes records from either must test the
    // field before using it.
    EXPECT_FALSE((*five)->ConstellationIds);
    auto single = db_->GetStar(5);
    ASSERT_TRUE(single && single->ConstellationIds);
    EXPECT_TRUE(single->ConstellationIds->empty());
    auto one = std::find_if(stars->begin(), stars->end(), [](auto& s) { return s->Id == 1; });
    // Star 1 has rows for both 10 and 11, and here the two forms agree.
    EXPECT_EQ((*one)->ConstellationIds, (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(db_->GetStar(1)->ConstellationIds, (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(db_->GetStar(1)->Hip, "123");
    EXPECT_DOUBLE_EQ(db_->GetStar(1)->Bv, 0.5);
}

TEST_F(SkyObjectsDBReadsTest, ConstellationsCarryMembersAndFigureInBothForms) {
    auto all = db_->GetConstellations();
    ASSERT_EQ(Ids(all), (std::vector<std::int32_t>{10, 11}));
    auto orion = (*all)[0];
    EXPECT_EQ(orion->StarIds, (std::vector<std::int32_t>{1, 2}));
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // The pair (2,3) uses star 3, which is not a member of constellation 10. The figure is read
    // from star_pair alone and is not filtered by membership.
    EXPECT_EQ(orion->StarPairs, (Pairs{{1, 2}, {2, 3}}));
    // Constellation 11 has no pairs: unset in the list, empty when it is read by itself.
    EXPECT_FALSE((*all)[1]->StarPairs);
    EXPECT_EQ((*all)[1]->ConstellationType, ConstellationType::Asterism);
    auto single = db_->GetConstellation(11);
    ASSERT_TRUE(single && single->StarPairs);
    EXPECT_TRUE(single->StarPairs->empty());
    EXPECT_EQ(db_->GetConstellation(10)->StarPairs, (Pairs{{1, 2}, {2, 3}}));
}

TEST_F(SkyObjectsDBReadsTest, SatellitesWithoutTleAreDroppedOnlyWhenRequired) {
    auto required = db_->GetSatellites(true);
    // Satellites 2 and 4 have no row in tle. With the flag set they are left out; without it they
    // come back with Tle unset.
    EXPECT_EQ(Ids(required), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ((*required)[0]->Tle->Line1, "1 a");
    EXPECT_EQ((*required)[0]->Tle->MinJd, 2460000.5);
    EXPECT_EQ((*required)[0]->SatelliteGroupIds, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(Ids(db_->GetSatellites(false)), (std::vector<std::int32_t>{1, 2, 3, 4}));
    // The flag works the same way for one satellite: the row exists, but without a TLE the answer
    // is null.
    EXPECT_EQ(db_->GetSatellite(2, true), nullptr);
    auto bare = db_->GetSatellite(2, false);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->Tle);
    EXPECT_EQ(db_->GetSatelliteGroup(7)->SatelliteIds, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(SkyObjectsDBReadsTest, HipPrefixSearchPagesWithTheTextBound) {
    std::vector<Morvane::SQLite::Args> seen;
    auto& orm = *db_->Connection()->InternalObj();
    orm.SetTracer([&](const std::string& sql, const Morvane::SQLite::Args& args) {
        // Only the search itself uses LIKE, so queries for the stars' constellations stay out of
        // seen.
        if (sql.find("LIKE") != std::string::npos) {
            // The search text must travel as a bound argument and not appear in the SQL.
            EXPECT_EQ(sql.find("123"), std::string::npos) << sql;
            seen.push_back(args);
        }
    });
    orm.SetTrace(true);
    auto first = db_->GetStars("HIP", "123", 10, 0);
    auto second = db_->GetStars("HIP", "123", 10, 10);
    // Tracing stops here because the tracer writes to the local vector seen.
    orm.SetTrace(false);
    ASSERT_EQ(first->size(), 10u);
    // 3 named stars plus 15 numbered ones begin with 123; 99123 does not.
    EXPECT_EQ(second->size(), 8u);
    for (const auto& page : {first, second})
        for (auto& s : *page) EXPECT_EQ(s->Hip.rfind("123", 0), 0u) << s->Hip;
    auto both = Ids(first);
    // Pages must not overlap, which needs the same row order in both queries; otherwise a star
    // could appear twice and another be skipped.
    for (auto id : Ids(second)) EXPECT_EQ(std::count(both.begin(), both.end(), id), 0);
    ASSERT_EQ(seen.size(), 2u);
    // The wildcard is part of the bound value. A trailing % alone makes it a prefix search, which
    // is why 99123 is not found.
    EXPECT_EQ(Morvane::SQLite::Orm::detail::ToText(seen[0][0]), "123%");
}

TEST_F(SkyObjectsDBReadsTest, SearchColumnsComeOnlyFromTheKnownList) {
    // A star matches if any listed column does, and column names are accepted in either case. No
    // hd is seeded; by hip, 1234 begins 12345 of star 3 and 1234 of star 1004, which gives 2.
    EXPECT_EQ(db_->GetStars(std::vector<std::string>{"hd", "HIP"}, "1234", 50, 0)->size(), 2u);
    // A column name cannot be bound as an argument, so it has to match a known name or the call
    // throws.
    EXPECT_THROW(db_->GetStars("hip LIKE '%' OR 1=1 --", "x", 10, 0), std::invalid_argument);
    // An empty column list is refused too, instead of matching every star or none.
    EXPECT_THROW(db_->GetStars(std::vector<std::string>{}, "x", 10, 0), std::invalid_argument);
    // The quotes are ordinary characters in a bound value. No name begins with this text, so the
    // result is an empty list and not an error.
    auto quoted = db_->GetStars("name", "a' OR '1'='1", 10, 0);
    EXPECT_TRUE(quoted->empty());
}

TEST_F(SkyObjectsDBReadsTest, MeshStarsStartAboveTheBoundary) {
    // The boundary is exclusive: star 118055 is seeded but left out, and 118056 is the first one
    // returned.
    EXPECT_EQ(Ids(db_->GetAdditionalMeshStars()), (std::vector<std::int32_t>{118056, 118057}));
}

TEST_F(SkyObjectsDBReadsTest, SmallBodiesAndUnknownSourceTypes) {
    auto modelled = db_->GetComet(1, true);
    ASSERT_TRUE(modelled && modelled->Ephemeris);
    // The stored model type 7 matches no known source type and reads as unset, while the stored 1
    // reads as Server and 0, for comet 2, as Local.
    EXPECT_FALSE(modelled->ModelType);
    EXPECT_EQ(modelled->TextureType, SourceType::Server);
    EXPECT_DOUBLE_EQ(modelled->Ephemeris->IN, 10);
    EXPECT_DOUBLE_EQ(modelled->Ephemeris->PR, 36500);
    // Comet 2 has no ephemeris row, so asking for elements gives null although the comet exists.
    EXPECT_EQ(db_->GetComet(2, true), nullptr);
    EXPECT_EQ(db_->GetComet(2, false)->TextureType, SourceType::Local);
    EXPECT_EQ(Ids(db_->GetComets(true)), (std::vector<std::int32_t>{1}));
}

TEST_F(SkyObjectsDBReadsTest, MissingIdsGiveNone) {
    // An unknown id answers null and does not throw, so callers check the pointer.
    EXPECT_EQ(db_->GetPlanet(99), nullptr);
    EXPECT_EQ(db_->GetPlanet(3)->Radius, 6371);
    EXPECT_EQ(db_->GetStar(404), nullptr);
    EXPECT_EQ(db_->GetDeepSpaceObject(404), nullptr);
}

TEST_F(SkyObjectsDBReadsTest, DeepSkyDesignationsParseAndBadTextGivesAnEmptyCollection) {
    auto andromeda = db_->GetDeepSpaceObject(224);
    EXPECT_EQ(andromeda->Catalogs.NGC, 224);
    EXPECT_EQ(andromeda->Catalogs.M, 31);
    // The text "not json" cannot be parsed. The object is still returned, with a collection equal
    // to a default one.
    EXPECT_EQ(db_->GetDeepSpaceObject(1)->Catalogs, DeepSpaceCatalogCollection{});
}

// Each parameter is a number of comets and the number of statements mentioning ephemeris that
// reading them may take.
class CometCountTest : public SkyObjectsDBReadsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CometCountTest, ElementsPerCometUpToTheThresholdThenOneQuery) {
    auto [count, expectedQueries] = GetParam();
    // Both recursive queries run from 1 to count, so every comet has elements and none is dropped
    // when elements are required. The separate file name keeps this catalogue apart from the one
    // SetUp made in the same directory.
    auto file = SkyTestSupport::MakeCatalogue(
        dir_.Path(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < " + std::to_string(count) +
            ") INSERT INTO comet (id,name) SELECT i,'c' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < " +
            std::to_string(count) + ") INSERT INTO ephemeris SELECT 9,i,1,0,1,0,0,0,0,0,0,0,1,1,1 FROM n;",
        "comets.sqlite");
    // Replaces the store opened by SetUp, so only the generated comets are read.
    db_ = SQLiteSkyObjectsDB::Create(file.string());
    RecordList<Data::Comet> comets;
    EXPECT_EQ(CountStatements("ephemeris", [&] { comets = db_->GetComets(true); }), expectedQueries);
    EXPECT_EQ(comets->size(), static_cast<std::size_t>(count));
}

// The two values sit on either side of the switch: 200 comets still take 200 lookups, and 201 take
// a single query for them all.
INSTANTIATE_TEST_SUITE_P(Threshold, CometCountTest, ::testing::Values(std::pair{200, 200}, std::pair{201, 1}));

// One store read from eight threads at once gives every reader the same
// answers (a ThreadSanitizer build checks the sharing itself).
TEST_F(SkyObjectsDBReadsTest, EightThreadsReadOneStoreAtOnce) {
    // The threads count wrong answers instead of asserting, and the one check runs in the main
    // thread after they have finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 30; ++i) {
                auto star = db_->GetStar(1);
                if (!star || star->ConstellationIds != std::vector<std::int32_t>{10, 11}) ++wrong;
                auto stars = db_->GetStars("hip", "123", 10, 0);
                if (!stars || stars->size() != 10) ++wrong;
                // Staggers the main star read, so threads run different mixes of queries at the
                // same moment. Thread 0 does it in rounds 0, 3 and 6, thread 1 in rounds 2, 5 and
                // 8.
                if ((t + i) % 3 == 0) {
                    auto main = db_->GetMainStars();
                    if (!main || main->empty()) ++wrong;
                }
                auto constellations = db_->GetConstellations();
                if (!constellations || constellations->size() != 2) ++wrong;
            }
        });
    // The threads use db_ and wrong by reference, so they must be joined before the count is read
    // and the test ends.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
