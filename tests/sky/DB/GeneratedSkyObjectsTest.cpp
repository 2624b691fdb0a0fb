/*
 * Reads the generated sky catalogue through the app's row structures and queries, to show that
 * file and code agree. SetUp opens the file into db_, or skips the test when it has not been
 * generated. One test compares the columns of each table with its mapping and then reads every
 * row; the other follows a single star to its constellation and checks the main stars against
 * their view.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/SQLite/SQLiteFactory.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path GeneratedFile() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

class GeneratedSkyObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can use db_ without
        // checking it.
        if (!fs::exists(GeneratedFile()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedFile()
                         << "; run scripts/setup to fetch the inputs, then build";
        db_ = SQLiteSkyObjectsDB::Create(GeneratedFile().string());
    }
    // The table name comes from the row's own mapping, so a wrong name fails as an SQL error, and
    // every row is converted, not just counted.
    template <class Row>
    std::size_t ReadAll() {
        return db_->Connection()
            ->Query<Row>("SELECT * FROM " + Morvane::SQLite::Orm::MappingOf<Row>().TableName())
            .size();
    }
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
};

// Every column the file declares is a member of its row structure, in order.
template <class Row>
void ExpectSameColumns(Morvane::SQLite::ISQLiteConnection& c) {
    const auto& mapping = Morvane::SQLite::Orm::MappingOf<Row>();
    auto names =
        c.Query<SkyObjectsDAL::feed_cursors>("SELECT name, NULL AS cursor FROM pragma_table_info(?) ORDER BY cid",
                                             Morvane::SQLite::MakeArgs(mapping.TableName()));
    ASSERT_EQ(names.size(), mapping.Columns().size()) << mapping.TableName();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i].name, mapping.Columns()[i].name) << mapping.TableName();
}

TEST_F(GeneratedSkyObjectsTest, EveryTableReadsThroughItsRowStructure) {
    using D = SkyObjectsDAL;
    auto& c = *db_->Connection();
    ExpectSameColumns<D::star>(c), ExpectSameColumns<D::constellation>(c),
        ExpectSameColumns<D::stars_in_constellation>(c);
    ExpectSameColumns<D::star_pair>(c), ExpectSameColumns<D::meteor>(c), ExpectSameColumns<D::satellite>(c);
    ExpectSameColumns<D::planet>(c), ExpectSameColumns<D::dwarf>(c), ExpectSameColumns<D::asteroid>(c);
    ExpectSameColumns<D::comet>(c), ExpectSameColumns<D::deepSpace>(c), ExpectSameColumns<D::satelliteGroup>(c);
    ExpectSameColumns<D::satellites_in_satelliteGroup>(c), ExpectSameColumns<D::tle>(c);
    ExpectSameColumns<D::ephemeris>(c), ExpectSameColumns<D::feed_cursors>(c);
    // The counts are lower bounds, so a regenerated catalogue may grow without breaking the test.
    EXPECT_GT(ReadAll<D::star>(), 100000u);
    EXPECT_GE(ReadAll<D::constellation>(), 88u);
    EXPECT_GT(ReadAll<D::stars_in_constellation>(), 0u);
    EXPECT_GT(ReadAll<D::star_pair>(), 0u);
    EXPECT_GT(ReadAll<D::meteor>(), 0u);
    EXPECT_GT(ReadAll<D::planet>(), 0u);
    EXPECT_GT(ReadAll<D::deepSpace>(), 0u);
    // Tables the pipeline may leave empty still have to map without an error.
    EXPECT_NO_THROW((ReadAll<D::satellite>(), ReadAll<D::dwarf>(), ReadAll<D::asteroid>(), ReadAll<D::comet>(),
                     ReadAll<D::satelliteGroup>(), ReadAll<D::satellites_in_satelliteGroup>(), ReadAll<D::tle>(),
                     ReadAll<D::ephemeris>()));
    // Exactly one cursor row is expected, neither none nor a second.
    EXPECT_EQ(ReadAll<D::feed_cursors>(), 1u);
}

TEST_F(GeneratedSkyObjectsTest, SiriusCarriesItsConstellationAndMainStarsAreTheView) {
    auto hits = db_->GetStars("hip", "32349", 5, 0);
    ASSERT_TRUE(hits);
    std::shared_ptr<Data::Star> sirius;
    // The search may return other stars as well, so the exact number is picked out here.
    for (auto& s : *hits)
        if (s->Hip == "32349") sirius = s;
    ASSERT_TRUE(sirius);
    auto byId = db_->GetStar(sirius->Id);
    ASSERT_TRUE(byId && byId->ConstellationIds);
    ASSERT_FALSE(byId->ConstellationIds->empty());
    auto cma = db_->GetConstellation(byId->ConstellationIds->front());
    ASSERT_TRUE(cma);
    // A star can list several constellations, so one match among them is enough.
    bool listed = false;
    for (auto id : byId->ConstellationIds.value()) listed |= db_->GetConstellation(id)->LatinName == "Canis Major";
    EXPECT_TRUE(listed);

    auto main = db_->GetMainStars();
    auto expected = db_->Connection()->ExecuteScalar<int>("SELECT count(*) FROM main_star");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->size(), static_cast<std::size_t>(expected));
    // Strictly fewer than all stars, which shows that the view really filters.
    EXPECT_LT(main->size(), db_->GetStarIds().size());
}

} // namespace
