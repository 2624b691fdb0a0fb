/*
 * Checks that elliptical orbit records pass through the SQLite store unchanged and that a server
 * list is merged into the table correctly. The fixture creates a table with one server row and one
 * local row, opens the database on it, and each test puts a store on top. Records are written with
 * UpdateEllipticalsFromServer and read back through the store, or straight from the database where
 * the stored null matters.
 */
#include "sky/Objects/Base/ObjectsDBEllipticalStore.h"

#include "sky/DB/Objects/SQLiteObjectsDB.h"
#include "tests/sky/SkyDbFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Morvane::Sky::EllipticalObject;
using Morvane::Sky::ObjectsDBEllipticalStore;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::DB::SQLiteObjectsDB;

// The two starting rows carry the merge tests: id 1 is marked as coming from the server and may be
// replaced, id 5 is local and must survive. Their other columns are left null, so reading the
// table also covers rows with missing values.
const char* kEllipticalTable = R"sql(
CREATE TABLE EllipticalObject (id INTEGER PRIMARY KEY, type INTEGER, name TEXT, epoch REAL, period REAL,
  semiMajorAxis REAL, eccentricity REAL, inclination REAL, ascendingNode REAL, argOfPericenter REAL,
  meanAnomaly REAL, pericenterDistance REAL, timeOfPericenter REAL, meanMotion REAL, trueAnomaly REAL,
  apocenterDistance REAL, hasModel INTEGER, hasTexture INTEGER, radius REAL, fakeRadiusScale REAL, albedo REAL,
  descriptionURL TEXT, info TEXT, fromServer INTEGER, cometObservationJD REAL, cometLinearComaDiameter REAL,
  cometAngularComaDiameter REAL, cometMagnitude REAL, config TEXT);
INSERT INTO EllipticalObject (id, type, name, fromServer) VALUES (1, 9, 'Old comet', 1), (5, 7, 'Local', 0);
)sql";

// Gives the numeric fields values that differ from one another and from zero, so two swapped
// columns or a dropped one cannot go unnoticed in the comparison.
EllipticalObject Comet(std::int32_t id, const std::string& name) {
    EllipticalObject r;
    r.id = id;
    r.type = SkyObjectType::Comet;
    r.name = name;
    r.epoch = 2460600.5, r.period = 75.3, r.semiMajorAxis = 17.8, r.eccentricity = 0.967;
    r.inclination = 162.2, r.ascendingNode = 59.1, r.argOfPericenter = 112.3, r.meanAnomaly = 3.5;
    r.pericenterDistance = 0.586, r.timeOfPericenter = 2446470.95, r.meanMotion = 0.0131;
    // hasModel is 2 and not 1, so a store that reduced it to a yes or no would fail the round
    // trip.
    r.trueAnomaly = 101.0, r.apocenterDistance = 35.1, r.hasModel = 2, r.hasTexture = true;
    r.radius = 5.5f, r.fakeRadiusScale = 3.0f, r.albedo = 0.04f;
    r.descriptionURL = "https://example.invalid/c", r.info = "{\"a\":1}", r.fromServer = true;
    r.cometObservationJD = 2460500.5, r.cometLinearComaDiameter = 1.5f, r.cometAngularComaDiameter = 0.25f;
    r.cometMagnitude = 4.5f, r.config = "{\"tail\":true}";
    return r;
}

class ObjectsDBEllipticalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture is built anew for each test, with its own temporary directory, so rows
        // written by one test are not seen by the next.
        file_ = temp_.Path() / "objects.sqlite";
        // The table has to exist before the database object is opened on the file.
        SkyTestSupport::ExecSql(file_, kEllipticalTable);
        db_ = std::make_unique<SQLiteObjectsDB>(file_.string());
    }
    TestSupport::TempDir temp_;
    std::filesystem::path file_;
    // Declared after temp_, so it is destroyed first: the database object is gone before the
    // directory that holds its file.
    std::unique_ptr<SQLiteObjectsDB> db_;
};

// Every column survives the trip into the table and back.
TEST_F(ObjectsDBEllipticalStoreTest, RecordsComeBackAsTheyWentIn) {
    ObjectsDBEllipticalStore store(*db_);
    const EllipticalObject in = Comet(1, "1P/Halley");
    // Id 1 is already in the table as a server row, so this write replaces it. Two rows remain,
    // the new id 1 and the local id 5.
    store.UpdateEllipticalsFromServer({in});
    const auto held = store.EllipticalObjects();
    ASSERT_EQ(held.size(), 2u); // the local row stays
    // The store's row order is not assumed; with two rows, the wanted one is either the first or
    // the second.
    const EllipticalObject& out = held[0].id == 1 ? held[0] : held[1];
    EXPECT_EQ(out.type, SkyObjectType::Comet);
    EXPECT_EQ(out.name, in.name);
    // Must list the fields in the same order as outs below, since the two arrays are compared by
    // index. Float fields are widened to double here, which loses nothing.
    const double ins[] = {in.epoch,
                          in.period,
                          in.semiMajorAxis,
                          in.eccentricity,
                          in.inclination,
                          in.ascendingNode,
                          in.argOfPericenter,
                          in.meanAnomaly,
                          in.pericenterDistance,
                          in.timeOfPericenter,
                          in.meanMotion,
                          in.trueAnomaly,
                          in.apocenterDistance,
                          in.radius,
                          in.fakeRadiusScale,
                          in.albedo,
                          in.cometObservationJD,
                          in.cometLinearComaDiameter,
                          in.cometAngularComaDiameter,
                          in.cometMagnitude};
    const double outs[] = {out.epoch,
                           out.period,
                           out.semiMajorAxis,
                           out.eccentricity,
                           out.inclination,
                           out.ascendingNode,
                           out.argOfPericenter,
                           out.meanAnomaly,
                           out.pericenterDistance,
                           out.timeOfPericenter,
                           out.meanMotion,
                           out.trueAnomaly,
                           out.apocenterDistance,
                           out.radius,
                           out.fakeRadiusScale,
                           out.albedo,
                           out.cometObservationJD,
                           out.cometLinearComaDiameter,
                           out.cometAngularComaDiameter,
                           out.cometMagnitude};
    // The index in the message is the position in the arrays above, counted from 0: "column 3" is
    // the eccentricity.
    for (std::size_t i = 0; i < std::size(ins); ++i) EXPECT_DOUBLE_EQ(outs[i], ins[i]) << "column " << i;
    EXPECT_EQ(out.hasModel, 2);
    EXPECT_TRUE(out.hasTexture);
    EXPECT_TRUE(out.fromServer);
    EXPECT_EQ(out.descriptionURL, in.descriptionURL);
    EXPECT_EQ(out.info, in.info);
    EXPECT_EQ(out.config, in.config);
}

// The server's list replaces the server's rows, keeps local ones, and an
// empty text is stored as a null column.
TEST_F(ObjectsDBEllipticalStoreTest, MergesIntoTheTableAndStoresEmptyTextsAsNull) {
    ObjectsDBEllipticalStore store(*db_);
    // Name, URL and config are empty while info keeps its text, so the test sees both sides: empty
    // texts become null and a filled one does not.
    EllipticalObject bare = Comet(3, "");
    bare.descriptionURL.clear();
    bare.config.clear();
    store.UpdateEllipticalsFromServer({bare});
    std::vector<std::int32_t> ids;
    // The table starts with ids 1 and 5 and the server sends only 3. Row 1 goes because the server
    // no longer lists it, 5 stays because it is local, which leaves 3 and 5. Sorting keeps the
    // check independent of row order.
    for (const auto& r : store.EllipticalObjects()) ids.push_back(r.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 5}));
    // Reads the row from the database and not through the store, because its optional fields can
    // tell a null column from an empty text.
    const auto row = db_->GetElliptical(3);
    ASSERT_TRUE(row.has_value());
    EXPECT_FALSE(row->name.has_value());
    EXPECT_FALSE(row->descriptionURL.has_value());
    EXPECT_FALSE(row->config.has_value());
    EXPECT_EQ(row->info, std::optional<std::string>("{\"a\":1}"));
}

} // namespace
