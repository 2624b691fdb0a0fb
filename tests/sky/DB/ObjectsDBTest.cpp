/*
 * Checks SQLiteObjectsDB, the shared access through ObjectsDB and the empty FakeObjectsDB against
 * a small objects file written from the schema and rows below. Query tests open such a file
 * directly. The others put it into a temporary resource folder, set an app version with Start and
 * let the database prepare its working copy. Paths, versions, resources and the preparation state
 * are global, so the fixture sets them before each test and resets them after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Objects/FakeObjectsDB.h"
#include "sky/DB/Objects/ObjectsDB.h"
#include "sky/DB/Objects/SQLiteObjectsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/SkyDbFixture.h"

namespace {

namespace fs = std::filesystem;
using Morvane::VersionNumber;
using Morvane::Versions;
using namespace Morvane::Sky::DB;
using D = ObjectsDAL;

// The tables of the older objects file, as the rows above map them.
const char* kLegacySchema = R"sql(
CREATE TABLE Star (id INTEGER PRIMARY KEY, name TEXT, ra REAL, dec REAL, magnitude REAL, bv REAL,
  spectralType TEXT, HR INTEGER, HIP INTEGER, HD INTEGER, Tycho2 TEXT, Gaia TEXT);
CREATE TABLE NamedStar (id INTEGER PRIMARY KEY, name TEXT, ra REAL, dec REAL, magnitude REAL, bv REAL,
  spectralType TEXT, HR INTEGER, HIP INTEGER, HD INTEGER, Tycho2 TEXT, Gaia TEXT);
CREATE TABLE StarsPair (constellationID INTEGER, star1 INTEGER, star2 INTEGER);
CREATE TABLE Constellation (id INTEGER PRIMARY KEY, name TEXT, ra REAL, dec REAL, latinName TEXT,
  numberOfStars INTEGER, scale REAL, imageRa REAL, imageDec REAL, angle REAL, model TEXT,
  constellationType INTEGER, magnitude REAL);
CREATE TABLE Meteor (id INTEGER PRIMARY KEY, name TEXT, ra REAL, dec REAL, speed REAL, rating INTEGER,
  startDay INTEGER, finishDay INTEGER, peakDay INTEGER, zhr INTEGER, solarLongitude REAL,
  ConstellationId INTEGER, populationIndex REAL);
CREATE TABLE PlanetObject (id INTEGER PRIMARY KEY, name TEXT, parentID INTEGER, radius REAL,
  fakeRadiusScale REAL, selectable INTEGER, hasModel INTEGER, hasMissions INTEGER, albedo REAL);
CREATE TABLE EllipticalObject (id INTEGER PRIMARY KEY, type INTEGER, name TEXT, epoch REAL, period REAL,
  semiMajorAxis REAL, eccentricity REAL, inclination REAL, ascendingNode REAL, argOfPericenter REAL,
  meanAnomaly REAL, pericenterDistance REAL, timeOfPericenter REAL, meanMotion REAL, trueAnomaly REAL,
  apocenterDistance REAL, hasModel INTEGER, hasTexture INTEGER, radius REAL, fakeRadiusScale REAL, albedo REAL,
  descriptionURL TEXT, info TEXT, fromServer INTEGER, cometObservationJD REAL, cometLinearComaDiameter REAL,
  cometAngularComaDiameter REAL, cometMagnitude REAL, config TEXT);
CREATE TABLE InteriorObject (name TEXT, parentID INTEGER, layer INTEGER, radius REAL, angle REAL);
CREATE TABLE LandingMissionObject (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT,
  latitude REAL, longitude REAL);
CREATE TABLE PassingMissionObject (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT,
  latitude REAL, longitude REAL, orbit REAL);
CREATE TABLE OrbitMissionObject (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT, epoch REAL,
  period REAL, semiMajorAxis REAL, eccentricity REAL, inclination REAL, ascendingNode REAL,
  argOfPericenter REAL, meanAnomaly REAL);
CREATE TABLE SatelliteObject (noradID INTEGER, modelTag TEXT, baseRotationX REAL, baseRotationY REAL,
  baseRotationZ REAL, baseRotationAngle REAL);
CREATE TABLE DeepSpaceObject (id INTEGER PRIMARY KEY, name TEXT, ra REAL, dec REAL, magnitude REAL,
  objectType INTEGER, MajorSize REAL, MinorSize REAL, OrientationAngle REAL, DeepSpaceType INTEGER,
  ConstellationId INTEGER);
CREATE TABLE DSONebulaInfo (id INTEGER PRIMARY KEY, fade REAL, scale REAL, angle REAL, axisX REAL, axisY REAL,
  axisZ REAL);
CREATE TABLE DSOGlobularInfo (id INTEGER PRIMARY KEY, concentration REAL, concentrationIndex REAL);
CREATE TABLE DSOGalaxyInfo (id INTEGER PRIMARY KEY, type INTEGER);
CREATE TABLE Location (id INTEGER PRIMARY KEY, Name TEXT, Search TEXT, TimeZone TEXT, Country TEXT,
  Latitude REAL, Longitude REAL, Altitude REAL);
CREATE TABLE LocationTranslations (id INTEGER PRIMARY KEY, de TEXT, es TEXT, fr TEXT, it TEXT, ja TEXT, ko TEXT,
  nl TEXT, ru TEXT, zh_CN TEXT, zh_TW TEXT, pt TEXT);
CREATE TABLE LocationTranslationsSortIds (id INTEGER PRIMARY KEY, de INTEGER, es INTEGER, fr INTEGER,
  it INTEGER, ja INTEGER, ko INTEGER, nl INTEGER, ru INTEGER, zh_CN INTEGER, zh_TW INTEGER, pt INTEGER);
)sql";

// The expected values of the tests come from these rows. Some are built as edge cases: star 3 has
// a quote in its name, pair (3, 99) points to a star that does not exist, constellation 8 has no
// pairs, and elliptical 5 is the one that is not from the server. Meteors and interior layers are
// inserted out of order, so a read has to sort them.
const char* kLegacyRows = R"sql(
INSERT INTO Star (id, name, HIP) VALUES (1, 'Alpha', 10), (2, 'Beta', 20), (3, 'Ga"mma', 30), (4, 'Gamow', 40);
INSERT INTO NamedStar (id, name) VALUES (1, 'Alpha');
INSERT INTO StarsPair VALUES (7, 1, 2), (7, 2, 3), (7, 3, 99);
INSERT INTO Constellation (id, name) VALUES (7, 'Seven'), (8, 'Empty');
INSERT INTO Meteor (id, name, startDay) VALUES (1, 'Late', 300), (2, 'Early', 5);
INSERT INTO PlanetObject (id, name, parentID) VALUES (3, 'Earth', 0), (4, 'Mars', 0);
INSERT INTO EllipticalObject (id, type, name, fromServer) VALUES (1, 7, 'One', 1), (2, 7, 'Two', 1),
  (5, 7, 'Five', 0);
INSERT INTO InteriorObject VALUES ('crust', 3, 2, 6371, 30), ('core', 3, 0, 1200, 30), ('mantle', 3, 1, 3400, 30);
INSERT INTO LandingMissionObject (id, parent, modelTag) VALUES (11, 4, 'lander');
INSERT INTO PassingMissionObject (id, parent, modelTag) VALUES (12, 4, 'flyby');
INSERT INTO OrbitMissionObject (id, parent, modelTag) VALUES (13, 4, 'orbiter');
INSERT INTO SatelliteObject (noradID, modelTag) VALUES (25544, 'iss');
INSERT INTO Location VALUES (1, 'Munich', 'munich', 'Europe/Berlin', 'DE', 48.1, 11.6, 520),
  (2, 'Lisbon', 'lisbon', 'Europe/Lisbon', 'PT', 38.7, -9.1, 50);
INSERT INTO LocationTranslations (id, de, pt, zh_TW) VALUES (1, 'München', 'Munique', '慕尼黑'),
  (2, 'Lissabon', 'Lisboa', '里斯本');
INSERT INTO LocationTranslationsSortIds (id, de, pt, zh_TW) VALUES (1, 2, 2, 1), (2, 1, 1, 2);
)sql";

// Holds the temporary folders and the error recorder, and offers two ways to a database: Fixture
// opens a file directly, Package with Start goes through the packaged resource.
class ObjectsDBTest : public ::testing::Test {
protected:
    ObjectsDBTest() {
        fs::create_directories(data_);
        fs::create_directories(resources_ / "catalogs");
        Morvane::Paths::PersistentDataPath(data_.string());
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(resources_.string());
        // The preparation state outlives a single database object, so what an earlier test left
        // must not count for this one.
        SQLiteObjectsDB::ResetPreparationForTests();
    }
    ~ObjectsDBTest() override {
        // The shared database goes first, while its file and the redirected paths still exist; the
        // folders are removed only after this body, with the members.
        ObjectsDB::CloseDB();
        SQLiteObjectsDB::ResetPreparationForTests();
        Engine::Resources::Reset();
        Versions::Reset();
        Morvane::Paths::ResetForTests();
    }

    // Use a new name for each call within a test: the schema has plain CREATE TABLE statements,
    // which fail on a file that already has the tables. extraSql runs last and can add rows that
    // tell two files apart.
    fs::path MakeFile(const std::string& name, const std::string& extraSql = "") {
        auto file = temp_.Path() / name;
        SkyTestSupport::ExecSql(file, std::string(kLegacySchema) + kLegacyRows + extraSql);
        return file;
    }
    void Package(const fs::path& file) {
        // Overwriting lets a test ship a second package in place of the first.
        fs::copy_file(file, resources_ / "catalogs" / "objects.sqlite", fs::copy_options::overwrite_existing);
        Engine::Resources::Reset(); // the resources index keeps what it read
        Engine::Resources::AddRoot(resources_.string());
    }
    // No package or version is needed, since the path is given. It uses one fixed file name, so
    // call it once per test.
    std::unique_ptr<SQLiteObjectsDB> Fixture() { return std::make_unique<SQLiteObjectsDB>(MakeFile("f.sqlite")); }
    // Stands for a new launch of the app with the given version. The preparation state is cleared
    // last, so the next database decides afresh whether to replace the working file.
    static void Start(VersionNumber version) {
        Versions::Reset();
        Versions::Version(version);
        Versions::IsNewVersionLaunch(); // as the app's start-up asks it
        SQLiteObjectsDB::ResetPreparationForTests();
    }
    // Reduces rows to their ids in the given order, so a comparison checks the order as well.
    static std::vector<std::int32_t> Ids(const std::vector<D::EllipticalObject>& rows) {
        std::vector<std::int32_t> ids;
        for (const auto& r : rows) ids.push_back(r.id);
        return ids;
    }

    TestSupport::SettingsHome home_;
    // Declared before data_ and resources_, whose initialisers use it.
    TestSupport::TempDir temp_;
    fs::path data_ = temp_.Path() / "data";
    fs::path resources_ = temp_.Path() / "res";
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(ObjectsDBTest, WorkingFileIsReplacedOnANewVersionOnly) {
    // Row 100 marks the first package and row 101 the second, so the ids show which file is in
    // use.
    Package(MakeFile("v1.sqlite", "INSERT INTO Constellation (id, name) VALUES (100, 'FirstShipment');"));
    Start({1, 0, 0});
    {
        TestSupport::LogCapture log;
        SQLiteObjectsDB db;
        EXPECT_EQ(log.CountStartingWith("SQLiteObjectsDB: Database updated from bundle"), 1u);
        D::Constellation local;
        // Id 200 is in no package, so finding it later proves that the working file was kept.
        local.id = 200, local.name = std::string("Local");
        db.UpdateConstellation(local);
    }
    // The same version keeps the working file and what was written to it.
    Package(MakeFile("v2.sqlite", "INSERT INTO Constellation (id, name) VALUES (101, 'SecondShipment');"));
    // The package has changed but the version has not, and the version decides.
    Start({1, 0, 0});
    {
        TestSupport::LogCapture log;
        SQLiteObjectsDB db;
        EXPECT_EQ(log.CountStartingWith("SQLiteObjectsDB: Database updated"), 0u);
        auto rows = db.ConstellationObjects();
        // Two base rows, 100 from the first package and the local 200; 101 from the new package is
        // not among them.
        EXPECT_EQ(rows.size(), 4u);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& c) { return c.id == 200; }));
    }
    // A new version replaces it by the packaged file.
    Start({1, 1, 0});
    TestSupport::LogCapture log;
    SQLiteObjectsDB db;
    EXPECT_EQ(log.CountStartingWith("SQLiteObjectsDB: Database updated from bundle"), 1u);
    std::set<std::int32_t> ids;
    for (const auto& c : db.ConstellationObjects()) ids.insert(c.id);
    // Row 101 has arrived, while 100 and the locally written 200 went with the old working file.
    EXPECT_EQ(ids, (std::set<std::int32_t>{7, 8, 101}));
    // No intermediate file with this ending may be left once the copy is done.
    EXPECT_FALSE(fs::exists(SQLiteObjectsDB::DbPath() + ".partial"));
}

TEST_F(ObjectsDBTest, MissingPackageKeepsTheOldFileAndMissingFileIsReported) {
    // Nothing is packaged in this test, and at this point there is no working file either.
    Start({2, 0, 0});
    {
        TestSupport::LogCapture log;
        SQLiteObjectsDB db;
        EXPECT_EQ(log.CountStartingWith("SQLiteObjectsDB: Original database does not exist"), 1u);
    }
    // Only the first report is compared; later ones may follow from the missing file.
    EXPECT_EQ(reports_.Errors().front(), "SQLiteObjectsDB.ctor.DB file does not exist");

    // Puts a working file in place by hand, as if it came from an earlier version. The package is
    // still missing.
    fs::copy_file(MakeFile("old.sqlite"), SQLiteObjectsDB::DbPath(), fs::copy_options::overwrite_existing);
    Start({3, 0, 0});
    // Drops the reports of the first part, so the check below speaks only for this start.
    reports_.Clear();
    SQLiteObjectsDB db;
    // The new version finds no package, and the old file must stay usable instead of being
    // removed.
    EXPECT_EQ(db.PlanetObjects().size(), 2u);
    EXPECT_TRUE(reports_.Errors().empty());
}

TEST_F(ObjectsDBTest, LocationsReadTheColumnOfTheNormalisedLanguage) {
    auto db = Fixture();
    // The names are listed in the expected order, so a case checks the chosen column and the
    // sorting together.
    struct Case {
        const char* language;
        std::vector<std::string> names;
    };
    // Sort ids decide the order, not the names: in pt Lisbon has 1 and Munich 2, in zh_TW it is
    // the other way round. Without a translation the Search column gives lisbon before munich.
    const Case cases[] = {
        {"pt_BR", {"Lisboa", "Munique"}},    // cut to pt, ordered by pt's sort ids
        {"zh_HK", {"慕尼黑", "里斯本"}},     // zh reads zh_TW
        {"zh_TW", {"慕尼黑", "里斯本"}},     // kept as it is
        {"de", {"Lissabon", "München"}},     // German sort order
        {"en_US", {"Lisbon", "Munich"}},     // untranslated, by Search
        {"xx'; DROP", {"Lisbon", "Munich"}}, // no such column: untranslated
    };
    for (const auto& c : cases) {
        // The language ends up choosing a column name, which cannot be bound as a parameter; the
        // last case shows that an unknown code gives the untranslated names.
        auto rows = db->GetLocations(c.language);
        ASSERT_TRUE(rows) << c.language;
        std::vector<std::string> names;
        for (const auto& l : *rows) names.push_back(l->Name.value_or(""));
        EXPECT_EQ(names, c.names) << c.language;
    }
    // Only the name is translated; time zone and coordinates come from the Location row.
    auto munich = db->GetLocation(1, "pt");
    ASSERT_TRUE(munich);
    EXPECT_EQ(munich->Name, "Munique");
    EXPECT_EQ(munich->TimeZone, "Europe/Berlin");
    EXPECT_DOUBLE_EQ(munich->Latitude, 48.1);
    // Leaving out the language gives the same untranslated name as "en".
    EXPECT_EQ(db->GetLocation(2)->Name, "Lisbon");
    EXPECT_EQ(db->GetLocation(2, "en")->Name, "Lisbon");
    // An unknown id gives a null pointer, whatever the language.
    EXPECT_EQ(db->GetLocation(9, "de"), nullptr);
    EXPECT_EQ(db->PlanetObjects().size(), 2u); // the odd code left the file alone
}

TEST_F(ObjectsDBTest, StarSearchBindsTheTextAndNamesOnlyStarColumns) {
    auto db = Fixture();
    // The quote must be matched as an ordinary character: Ga"mma fits and Gamow does not.
    auto quoted = db->StarObjects("name", "Ga\"", 10, 0);
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].id, 3);
    auto prefixed = db->StarObjects("name", "Ga", 10, 0);
    EXPECT_EQ(prefixed.size(), 2u);
    // The last two arguments are the limit and the offset. "Ga" matches stars 3 and 4, so one row
    // after skipping one is star 4.
    auto page = db->StarObjects("name", "Ga", 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].id, 4);
    // Only the keys of the map are used, as columns joined by OR; the text to find is the second
    // argument. No name starts with 2, but HIP 20 does, which gives star 2.
    auto either =
        db->StarObjects(std::map<std::string, std::string>{{"name", "unused"}, {"HIP", "unused"}}, "2", 10, 0);
    ASSERT_EQ(either.size(), 1u);
    EXPECT_EQ(either[0].id, 2);
    // Column names become part of the SQL text, so anything that is not a star column has to be
    // refused before a query is built.
    EXPECT_THROW(db->StarObjects("name LIKE '%' OR 1", "x", 10, 0), std::invalid_argument);
    // NamedStar is a table of its own with one row, not a selection from the four rows of Star.
    EXPECT_EQ(db->StarNamedObjects().size(), 1u);
}

TEST_F(ObjectsDBTest, ServerElementsMergeByIdAndKeepPackagedRows) {
    auto db = Fixture();
    // Makes a row as the server would send it; fromServer marks it as one that a later update may
    // remove.
    auto row = [](std::int32_t id, const char* name) {
        D::EllipticalObject e;
        e.id = id, e.type = 7, e.name = std::string(name), e.fromServer = true;
        return e;
    };
    std::vector<std::int32_t> inserted, updated, removed;
    int calls = 0;
    // The table holds 1 and 2 from the server and 5 from the package. The list has 3 and 1, not
    // sorted by id: 1 is updated, 3 is inserted, 2 is missing from the list and removed.
    db->UpdateEllipticalsFromServer({row(3, "Three"), row(1, "One new")},
                                    [&](const auto& ins, const auto& upd, const auto& rem) {
                                        // Counted, because the completion has to come once for the
                                        // whole update and not once per row.
                                        ++calls;
                                        inserted = Ids(ins), updated = Ids(upd), removed = Ids(rem);
                                    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updated, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(inserted, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(removed, (std::vector<std::int32_t>{2}));
    // 5 is not in the list either, but it stays since it is not a server row.
    EXPECT_EQ(Ids(db->EllipticalObjects()), (std::vector<std::int32_t>{1, 3, 5}));
    EXPECT_EQ(db->GetElliptical(1)->name, "One new");

    // Server rows left after the table ends are each inserted once.
    db->UpdateEllipticalsFromServer({row(1, "One"), row(8, "Eight"), row(9, "Nine")},
                                    [&](const auto& ins, const auto& upd, const auto& rem) {
                                        inserted = Ids(ins), updated = Ids(upd), removed = Ids(rem);
                                    });
    // The table was 1, 3, 5 before this update. 8 and 9 lie beyond its last id, so no stored row
    // is left to compare them with.
    EXPECT_EQ(inserted, (std::vector<std::int32_t>{8, 9}));
    EXPECT_EQ(updated, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(removed, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Ids(db->EllipticalObjects()), (std::vector<std::int32_t>{1, 5, 8, 9}));
    db->UpdateEllipticalsFromServer({}, nullptr); // no completion: nothing to call
    // An empty list removes the server rows 1, 8 and 9 and leaves the packaged 5.
    EXPECT_EQ(Ids(db->EllipticalObjects()), (std::vector<std::int32_t>{5}));
}

TEST_F(ObjectsDBTest, FigureGraphHoldsThePairStarsAndNullForAMissingEnd) {
    auto db = Fixture();
    // The ends are looked up in Star: 2 and 3 are found although NamedStar has only star 1.
    auto graph = db->GetStarsPairs(7);
    ASSERT_TRUE(graph);
    std::vector<std::int32_t> vertices;
    // Every vertex is dereferenced, so a missing star must not be among them. Stars 2 and 3 belong
    // to two pairs each and still appear once.
    for (const auto& v : graph->vertices) vertices.push_back(v->id);
    std::sort(vertices.begin(), vertices.end());
    EXPECT_EQ(vertices, (std::vector<std::int32_t>{1, 2, 3}));
    // ASSERT, because the lines below index into the arcs. They follow the order of the pair rows:
    // 1-2, 2-3, 3-99.
    ASSERT_EQ(graph->arcs.size(), 3u);
    EXPECT_EQ(graph->arcs[0].first->id, 1);
    EXPECT_EQ(graph->arcs[0].second->id, 2);
    EXPECT_EQ(graph->arcs[1].second->id, 3);
    // The pair with star 99 keeps its arc, with null for the missing end, so users of the graph
    // have to check the ends.
    EXPECT_EQ(graph->arcs[2].second, nullptr);

    // A constellation without pairs gives an empty graph and not a null pointer.
    auto empty = db->GetStarsPairs(8);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->vertices.empty());
    EXPECT_TRUE(empty->arcs.empty());
}

TEST_F(ObjectsDBTest, MissionsComeFromTheTableOfTheirOrbitType) {
    auto db = Fixture();
    // The tags here are the mission ids as text, gathered from the landing, passing and orbit
    // tables; the modelTag column is read by MissionModelTag.
    EXPECT_EQ(db->MissionsTags(4), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_TRUE(db->MissionsTags(3).empty());
    struct Case {
        std::int32_t id;
        MissionOrbitType orbit;
        std::optional<std::string> tag;
    };
    // The orbit type picks the table, so 11 is found as Stationary but not as Orbit, although the
    // mission exists. 99 is in none of the tables.
    const Case cases[] = {
        {11, MissionOrbitType::Stationary, "lander"},  {12, MissionOrbitType::Passing, "flyby"},
        {13, MissionOrbitType::Orbit, "orbiter"},      {11, MissionOrbitType::Orbit, std::nullopt},
        {13, MissionOrbitType::Passing, std::nullopt}, {99, MissionOrbitType::Stationary, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(db->MissionModelTag(c.id, c.orbit), c.tag) << c.id;
    EXPECT_EQ(db->LandingMissionObjectsByPlanet(4).size(), 1u);
}

TEST_F(ObjectsDBTest, SingleReadsAnswerNoneAndOnlyAMissingPlanetIsReported) {
    auto db = Fixture();
    // Dereferenced directly, since planet 3 is in the rows; a planet that is not there gives an
    // empty result, as checked further down.
    EXPECT_EQ(db->GetPlanet(3)->name, "Earth");
    EXPECT_FALSE(db->GetElliptical(42));
    EXPECT_FALSE(db->GetDeepSpaceObject(42));
    EXPECT_FALSE(db->GetDSOGalaxyInfo(42));
    EXPECT_FALSE(db->GetStarObject(42));
    EXPECT_EQ(db->GetSatelliteIcon(25544), "iss");
    EXPECT_FALSE(db->GetSatelliteIcon(1));
    // The empty answers so far are normal results and must leave no report.
    EXPECT_TRUE(reports_.Errors().empty());
    TestSupport::LogCapture log;
    // A missing planet also answers nothing, but it is reported and logged as well, once each.
    EXPECT_FALSE(db->GetPlanet(42));
    ASSERT_EQ(reports_.Errors().size(), 1u);
    // Only the beginning is compared, because the text after "Exception " depends on the error.
    EXPECT_EQ(reports_.Errors()[0].rfind("SQLiteObjectsDB.GetPlanet.Planet not found 42 Exception ", 0), 0u);
    EXPECT_EQ(log.CountStartingWith("SQLiteObjectsDB.GetPlanet.Planet not found 42 Exception "), 1u);

    std::vector<std::string> layers;
    for (const auto& l : db->GetInteriorObjectsBySolarObject(3)) layers.push_back(l.name.value_or(""));
    // Sorted by layer 0, 1, 2, while the rows were inserted as crust, core, mantle.
    EXPECT_EQ(layers, (std::vector<std::string>{"core", "mantle", "crust"}));
    std::vector<std::string> meteors;
    for (const auto& m : db->MeteorObjects()) meteors.push_back(m.name.value_or(""));
    // Sorted by startDay: day 5 comes before day 300, although the later one has the lower id.
    EXPECT_EQ(meteors, (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(ObjectsDBTest, FakeAnswersNothing) {
    // Needs no file, package or version, so it can stand in where no database is wanted.
    FakeObjectsDB fake;
    EXPECT_TRUE(fake.DeepSpaceObjects().empty());
    // Locations come back as nothing at all, whereas the plain lists are empty ones; callers have
    // to test before using them.
    EXPECT_FALSE(fake.GetLocations("de"));
    EXPECT_FALSE(fake.GetPlanet(3));
    auto graph = fake.GetStarsPairs(7);
    // The graph is the exception among the single answers: it is there but empty, as for a
    // constellation without pairs.
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->vertices.empty());
    bool called = false;
    fake.UpdateEllipticalsFromServer({D::EllipticalObject{}},
                                     [&](const auto&, const auto&, const auto&) { called = true; });
    // The completion is not called even though a row was given, so code waiting for it gets no
    // signal from the fake.
    EXPECT_FALSE(called);
}

TEST_F(ObjectsDBTest, SharedDatabaseIsCreatedOnceAcrossThreadsAndReopenedAfterClose) {
    Package(MakeFile("shipped.sqlite"));
    // The package and the version have to be in place before the threads start, as the first call
    // to Database prepares the file.
    Start({1, 0, 0});
    // Sized in advance, so each thread writes to its own element and the vector never moves while
    // they run.
    std::vector<std::shared_ptr<IObjectsDB>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = ObjectsDB::Database(); });
    // All threads are joined before the results are read; this also makes their writes visible
    // here.
    for (auto& t : threads) t.join();
    // The pointers are compared, not the contents: all eight calls must have received the same
    // object.
    for (const auto& db : seen) EXPECT_EQ(db, seen.front());
    EXPECT_EQ(ObjectsDB::PlanetObjects().size(), 2u);
    ObjectsDB::CloseDB();
    auto reopened = ObjectsDB::Database();
    // seen still owns the first database after CloseDB, so its address cannot be used again and
    // different pointers really mean a new object.
    EXPECT_NE(reopened, seen.front());
    // The reopened database reads the same working file, so the two planets are there without
    // another Start.
    EXPECT_EQ(reopened->PlanetObjects().size(), 2u);
}

} // namespace
