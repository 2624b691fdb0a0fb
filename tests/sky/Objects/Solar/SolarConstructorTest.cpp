/*
 * Checks how SolarConstructor turns catalogue rows and records into bodies with parents, orbit
 * models and missions. A fixture opens a database, wraps it in a provider and hands that provider
 * to the constructor's static slot, so the static calls in the tests read the chosen catalogue
 * until TearDown clears the slot. Some tests run on the generated catalogue and are skipped
 * without it; the others insert a few rows of their own to reach one edge case. Model pointers are
 * compared by identity, which tells the shared sky from the detached copies.
 */
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "platform/Core/Debug.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/SunSolarObject.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyDbFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::IBodyMath;
using Morvane::Astronomy::PrimaryPlanets;
using Morvane::Astronomy::Planets::Celestia::JupiterRotationModel;
namespace fs = std::filesystem;

// Serves both as the drift expected once catalogue text has reached the rotation model and as the
// value TearDown writes back, so the two uses must stay equal.
constexpr double kDefaultDrift = 0.058333333333333334;

fs::path GeneratedFile() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// Returns the model behind the orbit segment valid at JD 0. The result is compared by pointer, so
// equality means the very same model object and not merely equal elements. The body must have a
// segment at that date, as the result of OrbitByJd is dereferenced unchecked.
std::shared_ptr<IBodyMath> ModelOf(SolarObject& o) { return o.OrbitByJd(0)->bodyMath; }

// Error lines written while it lives.
class ErrorLines {
public:
    // The listener captures this, so the object has to stay where it was built, and the destructor
    // must remove the listener before lines is destroyed. Messages logged before construction are
    // not seen, which is why a test opens its catalogue first and creates this afterwards.
    ErrorLines() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            if (t == Engine::LogType::Error) lines.push_back(m);
        });
    }
    ~ErrorLines() { Engine::Debug::RemoveListener(id_); }
    // Counts the lines that contain part, adding 1 for each match, however often the text occurs
    // within that line. A short prefix such as "SolarConstructor." therefore counts the errors of
    // the whole class, while a full message counts one kind.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A provider over a catalogue file; the constructor reads it until the fixture ends.
class CatalogueFixture : public ::testing::Test {
protected:
    // The order matters: the provider is built on the open database, and the constructor receives
    // a raw pointer to the provider. The fixture keeps ownership of both.
    void Open(const fs::path& file) {
        db_ = std::make_unique<SQLiteSkyObjectsDB>(file.string());
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        SolarConstructor::SetDataProvider(provider_.get());
    }
    void OpenRows(const std::string& rows) { Open(SkyTestSupport::MakeCatalogue(dir_.Path(), rows)); }
    // Both values are static and would outlive the test. The provider pointer is cleared while
    // provider_ still exists, so the constructor is not left pointing at a destroyed object, and
    // the drift is reset because building a Jupiter may have overwritten it.
    void TearDown() override {
        SolarConstructor::SetDataProvider(nullptr);
        JupiterRotationModel::GRSDrift = kDefaultDrift;
    }
    // Members are destroyed in reverse order: the provider goes first, then the database it reads,
    // and last the directory that holds the file. Reordering these three would pull the file or
    // the database away from its user.
    TestSupport::TempDir dir_;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;
};

class RealCatalogue : public CatalogueFixture {
protected:
    // GTEST_SKIP returns from SetUp, so Open is not reached and the test body does not run.
    // TearDown still runs, which works because it touches only static values.
    void SetUp() override {
        if (!fs::exists(GeneratedFile()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedFile()
                         << "; run scripts/setup to fetch the inputs, then build";
        Open(GeneratedFile());
    }
};

// Compares the built table with hand-written ids. Looking bodies up by id keeps the parent checks
// independent of their order in the vector; only the Sun's place at the front is fixed.
TEST_F(RealCatalogue, CreateSolarBuildsTheBodyTableWithParentsAndMoonFlags) {
    const auto bodies = SolarConstructor::CreateSolar();
    ASSERT_EQ(bodies.size(), 36u);
    EXPECT_NE(dynamic_cast<SunSolarObject*>(bodies.front().get()), nullptr);
    EXPECT_EQ(bodies.front()->id(), 0);
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId;
    for (const auto& b : bodies) byId[b->id()] = b;
    // Parents from the body table; moons are those whose parent is not the Sun, Pluto aside.
    const std::map<int, int> parents = {{1, 0},  {3, 0},  {31, 3}, {41, 4}, {54, 5}, {63, 6},
                                        {75, 7}, {84, 8}, {9, 0},  {91, 9}, {92, 9}};
    for (auto [id, parent] : parents) {
        // This check must come before the lookups below, since operator[] on a map inserts a null
        // pointer for a missing id, and the next line would then dereference it.
        ASSERT_TRUE(byId.count(id)) << id;
        ASSERT_NE(byId[id]->Parent(0), nullptr) << id;
        EXPECT_EQ(byId[id]->Parent(0), byId[parent]) << id;
    }
    EXPECT_EQ(byId[0]->Parent(0), nullptr);
    // Bodies 91 and 92 both have parent 9, yet 92 counts as a moon and 91 does not. That pair pins
    // the exception to the rule that a parent other than the Sun makes a moon.
    for (int moon : {31, 41, 42, 51, 52, 53, 54, 61, 68, 71, 75, 81, 84, 92}) EXPECT_TRUE(byId[moon]->IsMoon) << moon;
    for (int planet : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 91}) EXPECT_FALSE(byId[planet]->IsMoon) << planet;
    // The sky's bodies ride on the shared models.
    EXPECT_EQ(ModelOf(*byId[3]), PrimaryPlanets::earth());
    // Identity with the shared models is what lets other users of PrimaryPlanets and the sky's
    // bodies agree on one position. The detached test below asserts the opposite for the same
    // bodies.
    EXPECT_EQ(ModelOf(*byId[31]), PrimaryPlanets::moon());
    // The Moon's year is the Earth's.
    EXPECT_NEAR(byId[31]->Period(2460676.5), 27.3, 0.5);
    EXPECT_NEAR(byId[31]->GlobalPeriod(2460676.5), 365.25, 0.5);
    EXPECT_NEAR(byId[3]->GlobalPeriod(2460676.5), 365.25, 0.5);
    // Jupiter's configuration reached its rotation model.
    EXPECT_DOUBLE_EQ(JupiterRotationModel::GRSDrift, kDefaultDrift);
}

TEST_F(RealCatalogue, EveryShippedSmallBodyIsBuiltInKindOrder) {
    const auto all = SolarConstructor::CreateEllipticals();
    // The expected total comes from the provider itself, so the test follows the catalogue as it
    // grows. A record that yields no body makes the two counts differ.
    std::size_t expected = 0;
    for (auto type : {SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet})
        expected += provider_->Get<Data::SkyObject>(type).size();
    ASSERT_GT(all.size(), 3u);
    EXPECT_EQ(all.size(), expected);
    // The rank may stay or rise but not fall: kinds ranked 0, 0, 1, 2 pass, while 0, 2, 1 fails at
    // the last body, whose rank 1 is below the remembered 2.
    int rank = 0;
    for (const auto& body : all) {
        const int r = body->type() == SkyObjectType::Asteroid ? 0 : body->type() == SkyObjectType::Dwarf ? 1 : 2;
        EXPECT_GE(r, rank) << body->name;
        rank = r;
        EXPECT_EQ(body->Parent(0), SolarConstructor::Sun());
        // Measured from the zero vector, the length of the position is the distance from the Sun,
        // and the division turns it into AU. The wide bounds catch broken elements or units rather
        // than small errors.
        const double au =
            body->GetPosition(2460676.5, Morvane::MathLib::Vector3D::zero()).magnitude() / 23481.065876628472;
        EXPECT_TRUE(au > 0.05 && au < 1000) << body->name << " at " << au << " AU";
    }
}

// Follows the chain from the Moon to the Earth to the Sun and checks at every step that the model
// is not the one in PrimaryPlanets. Detached bodies can thus be computed apart from the sky's own
// models.
TEST_F(RealCatalogue, DetachedBodiesShareNoModelWithTheSky) {
    const auto moon = SolarConstructor::Detached::CreatePlanetObject(31);
    ASSERT_NE(moon, nullptr);
    const auto earth = moon->Parent(0);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->id(), 3);
    EXPECT_NE(ModelOf(*moon), PrimaryPlanets::moon());
    EXPECT_NE(ModelOf(*earth), PrimaryPlanets::earth());
    ASSERT_NE(earth->Parent(0), nullptr);
    EXPECT_NE(ModelOf(*earth->Parent(0)), PrimaryPlanets::sun());
    // A second call builds a second chain.
    EXPECT_NE(SolarConstructor::Detached::CreatePlanetObject(31)->Parent(0), earth);

    const auto all = SolarConstructor::Detached::CreatePlanetObjects();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 36u);
    // The detached list is already built and still alive while this set is filled, so an equal
    // address can only mean the same model and not memory that was freed and used again.
    std::set<IBodyMath*> shared;
    for (const auto& b : SolarConstructor::CreateSolar()) shared.insert(ModelOf(*b).get());
    for (const auto& b : *all) EXPECT_FALSE(shared.count(ModelOf(*b).get())) << b->id();
}

TEST_F(RealCatalogue, DetachedJupitersOnWorkerThreadsLeaveOneDrift) {
    // Each detached Jupiter hands the catalogue text to its model, which writes the shared drift.
    std::vector<std::thread> workers;
    // Workers only count, and the assertions stay on the main thread after the joins. Four workers
    // with three rounds each give 12, provided that no call returned null.
    std::atomic<int> built{0};
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 3; ++k)
                if (SolarConstructor::Detached::CreatePlanetObject(5)) ++built;
        });
    // While the workers build their bodies, this thread keeps asking a Jupiter of its own for its
    // spin, so reads of the model overlap with writes of the shared drift.
    auto jupiter = PrimaryPlanets::CreateJupiter(PrimaryPlanets::CreateSun());
    for (int k = 0; k < 2000; ++k) jupiter->GetSpin(2460000.5 + k);
    for (auto& w : workers) w.join();
    EXPECT_EQ(built.load(), 12);
    EXPECT_DOUBLE_EQ(JupiterRotationModel::GRSDrift, kDefaultDrift);
}

// Rows are inserted as 0, 5, 4 but bodies come out as 0, 4, 5. Body 4 names 5 as its parent, which
// is not built yet at that point, so its parent stays null. The body itself is kept and still
// flagged as a moon.
TEST_F(CatalogueFixture, AParentLaterInIdOrderIsNotFound) {
    OpenRows(R"SQL(
INSERT INTO planet (id,name,parentId,radius,albedo,selectable,hasMissions,hasModel) VALUES
 (0,'Sun',NULL,695700,0,1,0,1),
 (5,'Jupiter',0,69911,0.5,1,0,1),
 (4,'Mars',5,3389.5,0.15,1,0,1);
)SQL");
    const auto bodies = SolarConstructor::CreateSolar();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1]->id(), 4);
    EXPECT_EQ(bodies[1]->Parent(0), nullptr);
    EXPECT_TRUE(bodies[1]->IsMoon); // its parent is not the Sun
    EXPECT_EQ(bodies[2]->Parent(0), bodies[0]);
}

TEST_F(CatalogueFixture, AnEmptyCatalogueLogsOnce) {
    OpenRows("");
    ErrorLines errors;
    EXPECT_FALSE(SolarConstructor::Detached::CreatePlanetObjects().has_value());
    EXPECT_EQ(errors.Count("SolarConstructor.Detached.CreatePlanetObjects.Null or empty planets from DB"), 1);
    // The wider count shows that the line above is the only error from the class so far. It has to
    // stand before the calls below, because the single-body lookup adds two lines: one for the
    // missing row and one for the missing object.
    EXPECT_EQ(errors.Count("SolarConstructor."), 1);
    EXPECT_TRUE(SolarConstructor::CreateSolar().empty());
    EXPECT_EQ(SolarConstructor::Detached::CreatePlanetObject(31), nullptr);
    EXPECT_EQ(errors.Count("SolarConstructor.Detached.CreatePlanetObject.Null planet from DB 31"), 1);
    EXPECT_EQ(errors.Count("SolarConstructor.Detached.CreatePlanetObject.Null SolarObject 31"), 1);
}

// Missions of one parent from fixed lists.
class FixtureMissions : public IMissionsProvider {
public:
    std::vector<LandingMissionObject> landing;
    std::vector<OrbitMissionObject> orbiting;
    std::vector<PassingMissionObject> passing;
    // The kind and id are ignored, so the lists are returned for whichever body asks. A test has
    // to fill them with missions that suit the body it passes.
    std::vector<LandingMissionObject> LandingMissions(SkyObjectType, std::int32_t) override { return landing; }
    std::vector<OrbitMissionObject> OrbitMissions(SkyObjectType, std::int32_t) override { return orbiting; }
    std::vector<PassingMissionObject> PassingMissions(SkyObjectType, std::int32_t) override { return passing; }
    std::vector<std::string> MissionsTag(SkyObjectType, std::int32_t) override { return {}; }
    std::shared_ptr<MissionObject> Mission(std::int32_t) override { return nullptr; }
};

// The provider is filled in the order lander, orbiter, hovering craft, so the expected result
// order cannot come from the order of filling. Bodies come out by id, which puts the Earth at
// index 1 and the Moon at index 2.
TEST_F(CatalogueFixture, MissionsComeOrbitersFirstThenLandersThenHoveringCraft) {
    OpenRows(R"SQL(
INSERT INTO planet (id,name,parentId,radius,albedo,selectable,hasMissions,hasModel) VALUES
 (0,'Sun',NULL,695700,0,1,0,1), (3,'Earth',0,6371,0.37,0,1,1), (31,'Moon',3,1737.4,0.12,1,1,1);
)SQL");
    const auto bodies = SolarConstructor::CreateSolar();
    ASSERT_EQ(bodies.size(), 3u);
    const std::shared_ptr<SolarObject> moon = bodies[2];
    EXPECT_TRUE(SolarConstructor::CreateMissions(moon, nullptr).empty());

    FixtureMissions provider;
    LandingMissionObject lander;
    lander.id = 25544, lander.name = "lander", lander.latitude = 0.67, lander.longitude = 23.47;
    provider.landing = {lander};
    OrbitMissionObject orbiter;
    orbiter.id = 25543, orbiter.name = "orbiter", orbiter.semiMajorAxis = 0.0000124, orbiter.period = 0.000228;
    orbiter.epoch = 2451545;
    provider.orbiting = {orbiter};
    PassingMissionObject hover;
    hover.id = 3, hover.name = "hover", hover.orbit = 3;
    provider.passing = {hover};

    const auto missions = SolarConstructor::CreateMissions(moon, &provider);
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0]->name, "orbiter");
    EXPECT_EQ(missions[1]->name, "lander");
    EXPECT_EQ(missions[2]->name, "hover");
    // An orbiter has a path to draw and gets a trajectory object; a lander stands still on its
    // parent and gets none.
    EXPECT_NE(missions[0]->TrajectoryObject(), nullptr);
    EXPECT_EQ(missions[1]->TrajectoryObject(), nullptr);
    EXPECT_EQ(missions[1]->OrbitByJd(0)->orbitType, SolarOrbit::OrbitType::Stationary);
    EXPECT_EQ(missions[2]->OrbitByJd(0)->orbitType, SolarOrbit::OrbitType::Passing);
    // Three cases mark the limits: a lander counts for its own parent, a hovering craft does not
    // count as landed, and the lander does not count for the Earth, although that is the Moon's
    // parent.
    EXPECT_TRUE(moon->HasLandingMission(missions[1].get(), 0));
    EXPECT_FALSE(moon->HasLandingMission(missions[2].get(), 0));
    EXPECT_FALSE(bodies[1]->HasLandingMission(missions[1].get(), 0));
    EXPECT_NEAR(missions[1]->LaunchJD, 2451137.77778, 1e-9);
    EXPECT_NEAR(missions[0]->LaunchJD, 2451136.77778, 1e-9);
    // The lander stands just above the Moon's surface; the hovering craft three radii out.
    const double t = moon->CalculationTime(2451545);
    EXPECT_NEAR(missions[1]->EclipticPosition(t).magnitude(), moon->Radius * 1.02, 1e-6);
    EXPECT_NEAR(missions[2]->EclipticPosition(t).magnitude(), moon->Radius * 3, 1e-6);
}

TEST_F(CatalogueFixture, SmallBodiesOrbitTheSharedOrAnOwnSun) {
    OpenRows("INSERT INTO planet (id,name,parentId,radius,albedo,selectable,hasMissions,hasModel) VALUES "
             "(0,'Sun',NULL,695700,0,1,0,1);");
    Data::Asteroid asteroid;
    asteroid.Id = 433, asteroid.Name = "Eros";
    Ephemeris e;
    // With A 1.458 and EC 0.2227 the distance runs from 1.458 * 0.7773 = 1.133 AU to 1.458 *
    // 1.2227 = 1.783 AU, the bounds used in the loop below. Its 13 samples reach day 600 of a
    // period of 643.2 days, nearly a full turn.
    e.JD = 2451545, e.A = 1.458, e.EC = 0.2227, e.IN = 10.83, e.OM = 304.4, e.W = 178.7, e.MA = 320.2, e.PR = 643.2;
    asteroid.Ephemeris = e;
    const auto shared = SolarConstructor::CreateAsteroid(&asteroid);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Parent(0), SolarConstructor::Sun());
    // Passing a Sun model gives the asteroid a parent built on that model, so the parent is
    // neither null nor the shared Sun.
    const auto own = SolarConstructor::CreateAsteroid(&asteroid, PrimaryPlanets::CreateSun());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->Parent(0), SolarConstructor::Sun());
    EXPECT_NE(own->Parent(0), nullptr);
    // Perihelion and aphelion bound the distance.
    for (double jd = 2451545; jd < 2451545 + 650; jd += 50) {
        const double r = shared->GetPosition(jd, Morvane::MathLib::Vector3D::zero()).magnitude() / 23481.065876628472;
        EXPECT_GE(r, 1.458 * (1 - 0.2227) - 1e-6);
        EXPECT_LE(r, 1.458 * (1 + 0.2227) + 1e-6);
    }
    // The kind decides the builder; a record without elements or of another kind gives none.
    EXPECT_NE(SolarConstructor::CreateElliptical(&asteroid), nullptr);
    Data::Asteroid bare;
    EXPECT_EQ(SolarConstructor::CreateElliptical(&bare), nullptr);
    Data::Planet planet;
    EXPECT_EQ(SolarConstructor::CreateElliptical(&planet), nullptr);
    EXPECT_EQ(SolarConstructor::CreateAsteroid(nullptr), nullptr);
    // A kind that is not a small body gives an empty list rather than an error.
    EXPECT_TRUE(SolarConstructor::CreateEllipticals(SkyObjectType::Star).empty());
}

} // namespace
