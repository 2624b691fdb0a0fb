// The whole generator on a tiny input tree the test writes itself.
#include "tests/catalogs/FixtureInputs.h"
#include "tools/catalogs/CatalogueBuilder.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/SkyObjectsWriter.h"
#include "tools/catalogs/TextOutputs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

using namespace Noctilo::Catalogs;
namespace fs = std::filesystem;

namespace {

// Generating the catalogue takes many steps, so it happens once for the suite and the tests share
// the result. They must treat it as read-only, since a change would carry over to the tests after
// it.
class FixtureCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("noctilo-fixture-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // The inputs have to be on disk before BuildCatalogue runs, and root_ must be set before
        // both, because Layout() derives its paths from it.
        WriteFixtureInputs(root_ / "inputs");
        catalogue_ = new Catalogue(BuildCatalogue(Layout()));
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        fs::remove_all(root_);
    }
    // Pairs the generated inputs with the hand tables of the source tree, so edits to those tables
    // can change what the tests see.
    static InputLayout Layout() { return {root_ / "inputs", NOCTILO_SOURCE_DIR "/tools/catalogs/data"}; }
    // The HIP number must belong to a fixture star: the search result is dereferenced directly.
    static const StarRow& Star(const std::string& hip) {
        return *std::find_if(catalogue_->stars.begin(), catalogue_->stars.end(),
                             [&](const StarRow& s) { return s.hip == hip; });
    }
    // Keeps the order of the table, which the comparisons below depend on.
    static std::vector<int> MembershipsOf(int starId) {
        std::vector<int> out;
        for (const auto& [s, c] : catalogue_->starsInConstellation)
            if (s == starId) out.push_back(c);
        return out;
    }

    static inline fs::path root_;
    // A pointer, because the catalogue can be built only after SetUpTestSuite has written the
    // files, not during static initialisation.
    static inline Catalogue* catalogue_ = nullptr;
};

} // namespace

TEST_F(FixtureCatalogue, StarsTakeIdsByBrightnessAndTheirFactsFromEachInput) {
    const Catalogue& c = *catalogue_;
    ASSERT_EQ(c.stars.size(), 4u);
    const std::vector<std::string> order = {c.stars[0].hip, c.stars[1].hip, c.stars[2].hip, c.stars[3].hip};
    EXPECT_EQ(order, (std::vector<std::string>{"677", "300", "200", "100"}));
    const StarRow& alpheratz = Star("677");
    EXPECT_EQ(alpheratz.id, 1);
    EXPECT_EQ(alpheratz.name, "α");
    EXPECT_EQ(alpheratz.hd, "358");
    EXPECT_EQ(alpheratz.hr, "15");
    EXPECT_EQ(alpheratz.spectralType, "B8IV-VHgMn");
    EXPECT_NEAR(*alpheratz.distance, 1000 / 33.6, 1e-9);
    EXPECT_EQ(c.names.at("name_" + alpheratz.l10nTag), "Alpheratz");
    EXPECT_EQ(c.names.at("syn_" + alpheratz.l10nTag), "Sirrah");
    const StarRow& faint = Star("100");
    EXPECT_NEAR(faint.bv, 40 / 31.75 - 0.5, 1e-12); // d3 left it empty
    EXPECT_FALSE(faint.distance.has_value());       // negative parallax
    EXPECT_FALSE(Star("200").distance.has_value()); // no zone record
    EXPECT_FALSE(Star("300").distance.has_value()); // 0.05 mas
}

TEST_F(FixtureCatalogue, ConstellationsFiguresAndMemberships) {
    const Catalogue& c = *catalogue_;
    ASSERT_EQ(c.constellations.size(), 3u);
    const ConstellationRow& andromeda = c.constellations.front();
    EXPECT_EQ(andromeda.id, 1);
    EXPECT_EQ(andromeda.name, "And");
    EXPECT_EQ(andromeda.numberOfStars, 2);
    EXPECT_DOUBLE_EQ(andromeda.magnitude, 2.07);
    EXPECT_EQ(andromeda.model, "andromeda");
    // Right ascension is kept in hours: 1 h 9 min 3 s is about 1.1508. The scale below is the
    // half-width of 36 degrees of art seen from a distance of 8, about 2.6.
    EXPECT_NEAR(*andromeda.imageRa, 1 + 9 / 60.0 + 3 / 3600.0, 1e-12);
    EXPECT_NEAR(*andromeda.imageScale, 8 * std::tan(18 * std::numbers::pi / 180), 1e-12); // 36 degrees of art
    ASSERT_EQ(c.starPairs.size(), 2u);
    EXPECT_EQ(c.names.at("name_Peg_star"), "Pegasi");
    EXPECT_EQ(c.names.at("syn_UMi"), "Little Bear");
    // These ids are read from the rows, not written as numbers, so the membership checks hold if
    // the numbering of the two changes.
    const int peg = c.constellations[1].id, umi = c.constellations[2].id;
    // A star can have two memberships when its designation and a figure disagree. The other three
    // stars have one each, set by designation or by position in the fixture's simplified sky.
    EXPECT_EQ(MembershipsOf(Star("677").id), (std::vector<int>{1, peg})); // designation, and a Pegasus figure star
    EXPECT_EQ(MembershipsOf(Star("100").id), (std::vector<int>{1}));      // 6 h: Andromeda's half of this sky
    EXPECT_EQ(MembershipsOf(Star("200").id), (std::vector<int>{peg}));    // 18 h, designated 22 Peg
    EXPECT_EQ(MembershipsOf(Star("300").id), (std::vector<int>{umi}));    // above +80
}

// Names come from the name table under the row's tag, as for stars. The constellation id 1 is
// Andromeda's. Of the two objects kept, one has a galaxy row and a model transform.
TEST_F(FixtureCatalogue, DeepSkyObjectsNamesAndModels) {
    const Catalogue& c = *catalogue_;
    ASSERT_EQ(c.deepSpace.size(), 2u); // the PGC-only object is left out
    const DeepSpaceRow& m31 = c.deepSpace[0];
    EXPECT_EQ(m31.name, "Andromeda Galaxy");
    EXPECT_EQ(c.names.at("syn_" + m31.l10nTag), "Great Nebula");
    EXPECT_EQ(m31.catalogs, R"({"NGC":224,"M":31})");
    EXPECT_NEAR(*m31.majorSize, 189, 1e-9);
    EXPECT_NEAR(*m31.distance, 778000, 1e-6);
    EXPECT_EQ(m31.constellationId, 1);
    EXPECT_EQ(c.deepSpace[1].name, "Saturn Nebula"); // named by the catalogue's own id
    EXPECT_DOUBLE_EQ(c.deepSpace[1].magnitude, 99);
    ASSERT_EQ(c.galaxies.size(), 1u);
    EXPECT_EQ(c.galaxies[0].type, "Sb");
    ASSERT_EQ(c.transforms.size(), 1u);
    EXPECT_EQ(c.transforms[0].infoType, 3);
}

TEST_F(FixtureCatalogue, BodiesAndSmallBodies) {
    const Catalogue& c = *catalogue_;
    EXPECT_EQ(c.planets.size(), 36u);
    EXPECT_TRUE(std::is_sorted(c.planets.begin(), c.planets.end(),
                               [](const PlanetRow& a, const PlanetRow& b) { return a.id < b.id; }));
    // Ids are collected in table order, so the comparisons check the order as well as the
    // selection. The four ephemerides match the two dwarfs, one asteroid and one comet.
    std::vector<int> dwarfs, asteroids, comets;
    for (const SmallBodyRow& d : c.dwarfs) dwarfs.push_back(d.id);
    for (const SmallBodyRow& a : c.asteroids) asteroids.push_back(a.id);
    for (const SmallBodyRow& k : c.comets) comets.push_back(k.id);
    EXPECT_EQ(dwarfs, (std::vector<int>{2000001, 2136199})); // Eris takes radius and albedo from the minor-body file
    EXPECT_EQ(asteroids, (std::vector<int>{2000004}));       // Pluto belongs to the planet table
    EXPECT_EQ(comets, (std::vector<int>{1000001}));          // only periodic comets that can get bright
    EXPECT_EQ(c.ephemerides.size(), 4u);
    EXPECT_EQ(c.meteors.size(), 35u);
}

// Builds the catalogue anew for each file, so an order that depends on memory layout or hashing
// would show up as differing bytes. Plain equality inside EXPECT_TRUE keeps a failure from
// printing two whole databases. The text output is compared with the shared catalogue as a third
// build.
TEST_F(FixtureCatalogue, OutputsAreByteIdenticalAcrossRuns) {
    const std::string schema = ReadInputFile(NOCTILO_SOURCE_DIR "/sky/DB/SkyObjects/SkyObjectsSchema.sql");
    WriteSkyObjects(BuildCatalogue(Layout()), schema, root_ / "a.sqlite");
    WriteSkyObjects(BuildCatalogue(Layout()), schema, root_ / "b.sqlite");
    EXPECT_TRUE(ReadInputFile(root_ / "a.sqlite") == ReadInputFile(root_ / "b.sqlite"));
    EXPECT_EQ(DsoInfoText(BuildCatalogue(Layout())), DsoInfoText(*catalogue_));
    EXPECT_NE(CreditsText(Layout()).find("GPL-2+ kstars fixture"), std::string::npos);
}
