/*
 * Follows surface features from a text table to labels on a globe. LocationConverter filters and
 * sorts table rows into features and categories and stores them as a binary file plus a category
 * list. AtlasProvider loads that result by body name and answers lookups and searches, and
 * POIMeshBuilder_Sky bends a flat label onto the sphere. The provider and the asset path are
 * shared by the whole process, so the file-based tests run in a fixture that points the path at a
 * temporary folder and resets both. Within such a test the order is build, then load, then look up
 * or search.
 */
#include "common/AssetLocations.h"
#include "common/Utils/Paths.h"
#include "math/MathEx.h"
#include "platform/Rendering/Mesh.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/LocationConverter.h"
#include "sky/Objects/Solar/Atlas/POIMeshBuilder_Sky.h"
#include "tests/platform/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <unistd.h>

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

// Makes one table line in the column order the converter reads: name, size, latitude, longitude,
// type, code, status, then filler. Only the text columns are quoted, because a type such as
// "crater, craters" holds a comma of its own that must not split the field.
std::string Row(const std::string& name, const std::string& size, const std::string& lat, const std::string& lon,
                const std::string& type, const std::string& code, const std::string& status = "Approved") {
    return "\"" + name + "\"," + size + "," + lat + "," + lon + ",\"" + type + "\"," + code + ",\"" + status +
           "\",\"x\",\"y\",trailing\n";
}

std::vector<std::string> Names(const std::vector<FeatureData>& features) {
    std::vector<std::string> names;
    for (const auto& f : features) names.push_back(f.name);
    return names;
}

TEST(AtlasBuilder, KeepsApprovedFeaturesOfTheMinimumSizeSortedByCategoryAndName) {
    const std::string table = "10\n" + Row("Zeta", "10", "0", "30", "crater, craters", "AA") +
                              Row("Small", "9.99", "5", "30", "crater, craters", "AA") +
                              Row("Proposed", "50", "5", "30", "crater, craters", "AA", "Dropped") +
                              Row("Zeta A", "20", "5", "30", "satellite feature, satellite features", "SF") +
                              Row("Alpha", "40", "5", "30", "crater, craters", "AA") +
                              Row("Alpha B", "12", "6", "31", "crater, craters", "AA") + // a lettered copy of Alpha
                              Row("Alpha BC", "12", "6", "31", "crater, craters", "AA") +
                              Row("Huygens", "200", "-10.5", "355.25", "mons, montes", "MO") +
                              Row("Rough", "30", "1", "2", "mons", "XX");
    std::vector<FeatureData> features;
    std::vector<Category> categories;
    std::vector<std::string> names;
    ASSERT_EQ(LocationConverter::LoadDataText(table, features, categories, &names), "");
    ASSERT_EQ(categories.size(), 3u);
    // A type with a comma gives its second form with a capital, so "crater, craters" becomes
    // Craters, while plain "mons" is kept as written. The order ignores case: by byte value Montes
    // would come before mons.
    EXPECT_EQ(names, (std::vector<std::string>{"Craters", "mons", "Montes"}));
    EXPECT_EQ(Names(features), (std::vector<std::string>{"Alpha", "Alpha BC", "Zeta", "Rough", "Huygens"}));
    // The kind is an index into the sorted categories, so Zeta points at Craters (0), Rough at
    // mons (1) and Huygens at Montes (2).
    EXPECT_EQ(features[2].kind, 0);
    EXPECT_EQ(features[3].kind, 1);
    EXPECT_EQ(features[4].kind, 2);
    EXPECT_EQ(categories[2].code, "MO");
    // The label sits 0.4 degrees south; the feature keeps its own latitude.
    const FeatureData& zeta = features[2];
    EXPECT_FLOAT_EQ(zeta.lat, 0);
    EXPECT_NEAR(zeta.loc.y, std::sin(-0.4 * std::numbers::pi / 180), 1e-6);
    EXPECT_FLOAT_EQ(features[4].realSize, 200);
    EXPECT_FLOAT_EQ(features[4].lon, 355.25f);
    // A line that breaks the layout stops the build.
    EXPECT_NE(LocationConverter::LoadDataText("10\n\"Bad\",ten,1,2,\"crater\",AA,\"Approved\",\"\",\"\",\n", features,
                                              categories),
              "");
}

// Gives each test an empty asset folder of its own. The provider is a singleton and would
// otherwise carry an atlas from one test into the next.
class AtlasFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier run with the same process id may have left behind, so a test
        // for a missing file really finds none.
        fs::remove_all(dir);
        fs::create_directories(dir / "Atlas");
        Morvane::Paths::StreamingAssetsPath(dir.string());
        AtlasProvider::ResetForTests();
    }
    void TearDown() override {
        AtlasProvider::ResetForTests();
        Morvane::Paths::ResetForTests();
        fs::remove_all(dir);
    }
    // Builds "<dir>/Atlas/<body>" from the rows.
    void Build(const std::string& body, const std::string& rows) {
        const fs::path base = dir / "Atlas" / body;
        // The minimum size of 0 lets small rows through. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before the converter opens the file.
        std::ofstream(base.string() + ".csv", std::ios::trunc) << "0\n" << rows;
        // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_EQ(LocationConverter::ConvertDataTextToBinary(base.string()), "");
    }
    fs::path dir = fs::temp_directory_path() / ("noctilo-atlas-" + std::to_string(::getpid()));
};

TEST_F(AtlasFiles, ABuiltAtlasReadsBackAndARebuildLeavesNoOldBytes) {
    Build("moon", Row("Tycho", "85.2938", "-43.2958", "348.7847", "crater, craters", "AA") +
                      Row("Mare Imbrium", "1146", "32.8", "344.1", "mare, maria", "ME") +
                      Row("Montes Apenninus", "600", "18.9", "356.5", "mons, montes", "MO"));
    // Taken before the second build, which writes to the same path.
    const auto longSize = fs::file_size(dir / "Atlas" / "moon_features.bin");
    std::ifstream list(dir / "Atlas" / "moon_cat.txt");
    std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Craters\nMaria\nMontes\n");
    // The capitalised body name finds the files built as "moon". The second argument is the body's
    // radius in Earth radii, here 1737.4 km over 6371 km.
    AtlasProvider::Instance().LoadAtlasForPlanet("Moon", 1737.4 / 6371.0);
    const auto& atlas = *AtlasProvider::Instance().CurrentAtlas();
    ASSERT_EQ(atlas.FeatureDataCount(), 3);
    ASSERT_EQ(atlas.CategoriesCount(), 3);
    const FeatureData tycho = atlas.GetFeatureDataByName("Tycho");
    // The bounds leave room for the table's further decimals: -43.2958 is 0.0042 from -43.30, and
    // 348.7847 is 0.0047 from 348.78.
    EXPECT_NEAR(tycho.lat, -43.30, 0.005);
    EXPECT_NEAR(tycho.lon, 348.78, 0.005);
    EXPECT_NEAR(tycho.realSize, 85.3, 0.05);
    // The drawn size is the real size over the body's radius, both in kilometres: 85.2938 / 1737.4
    // is about 0.0491.
    EXPECT_NEAR(tycho.drawSize, 85.2938 / 1737.4, 1e-5);
    // Longitude comes first here, the reverse of the table's order. The 0.4 degrees are the
    // southward shift of the label, which the stored coordinates include and the feature's
    // latitude does not.
    const auto p = Morvane::MathLib::MathEx::LonLatDegToDecart(348.7847, -43.2958 - 0.4);
    EXPECT_NEAR(atlas.GetLocationCoordinates("Tycho").x, p.x, 1e-6);
    // An unknown name yields a zero position and not an error, so callers have to tell that apart
    // from a real place, which lies off the centre.
    EXPECT_EQ(atlas.GetLocationCoordinates("Nowhere").x, 0.0f);
    EXPECT_EQ(atlas.GetItemsCountInCategory(1), 1);
    // The arguments are the index within the category, then the category: entry 0 of category 1,
    // Maria.
    EXPECT_EQ(atlas.GetFeatureDataByIndexInCategory(0, 1).name, "Mare Imbrium");
    // A shorter rebuild is a shorter file.
    Build("moon", Row("Tycho", "85.2938", "-43.2958", "348.7847", "crater, craters", "AA"));
    EXPECT_LT(fs::file_size(dir / "Atlas" / "moon_features.bin"), longSize);
    // Loading the same body again has to read the file anew; an atlas kept from the first load
    // would still report three features. The count is then asked of the current atlas, not through
    // the reference bound before the rebuild.
    AtlasProvider::Instance().LoadAtlasForPlanet("Moon", 1737.4 / 6371.0);
    EXPECT_EQ(AtlasProvider::Instance().CurrentAtlas()->FeatureDataCount(), 1);
}

TEST_F(AtlasFiles, AMissingOrBrokenAtlasIsEmpty) {
    // Has to exist before the load, so that it catches the error logged there.
    LogCapture log;
    AtlasProvider::Instance().LoadAtlasForPlanet("Vulcan", 1);
    // A failed load still leaves an atlas to ask, an empty one, so callers can query it without a
    // null check.
    EXPECT_EQ(AtlasProvider::Instance().CurrentAtlas()->FeatureDataCount(), 0);
    EXPECT_EQ(AtlasProvider::Instance().GetSectionsCount(), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ERROR: LoadAtlas FileNotLoaded with exception"), std::string::npos);
    // A count larger than the file, and a name reaching past it.
    std::vector<FeatureData> f;
    EXPECT_NE(LocationConverter::LoadFeaturesBinary({0xff, 0xff, 0xff, 0x7f, 0, 0}, f), "");
    std::vector<uint8_t> bytes = LocationConverter::FeaturesBinary({FeatureData{{}, "Long name", 0, 1, 2, 0, 3}});
    // The buffer still announces one feature, but its record now ends 12 bytes early. The loader
    // has to answer with an error text.
    bytes.resize(bytes.size() - 12);
    EXPECT_NE(LocationConverter::LoadFeaturesBinary(bytes, f), "");
    // A body name that would leave the folder is refused.
    EXPECT_NE(LocationConverter::LoadDataBinary("../moon", f, *std::make_unique<std::vector<Category>>()), "");
}

// A search matches from the beginning of a word in the name, without regard to case, and takes
// punctuation literally. Cima is in the table because it contains "ma" only at its end and so must
// not be found.
TEST_F(AtlasFiles, SearchFindsTheTextAtTheStartOfAWord) {
    Build("moon", Row("Mare Imbrium", "1146", "32.8", "344.1", "mare, maria", "ME") +
                      Row("Sinus Mare", "100", "1", "1", "sinus, sinus", "SI") +
                      Row("Cima", "10", "1", "1", "crater, craters", "AA") +
                      Row("Mons (Test)", "10", "1", "1", "mons, montes", "MO") +
                      Row("A.B Crater", "10", "1", "1", "crater, craters", "AA") +
                      Row("Ångström", "10", "1", "1", "crater, craters", "AA") +
                      Row("Éclair", "10", "1", "1", "crater, craters", "AA"));
    AtlasProvider& p = AtlasProvider::Instance();
    p.LoadAtlasForPlanet("Moon", 0.27);
    // Runs one search and collects the names from section 0, which holds all the results. Sorting
    // them keeps the expectations independent of the order in which the provider lists its hits.
    auto found = [&p](const std::string& text) {
        p.UpdateSearchResults(text);
        std::vector<std::string> names;
        for (int i = 0; i < p.GetItemsCount(0); ++i) names.push_back(p.GetFeatureData(0, i).name);
        std::sort(names.begin(), names.end());
        return names;
    };
    using N = std::vector<std::string>;
    EXPECT_EQ(found("ma"), (N{"Mare Imbrium", "Sinus Mare"}));
    EXPECT_EQ(found("MA"), (N{"Mare Imbrium", "Sinus Mare"}));
    // The unclosed bracket would be an error in a regular expression, so this shows that the text
    // is matched as it stands.
    EXPECT_EQ(found("(te"), N{"Mons (Test)"});
    // The full stop does not begin a new word: ".b" occurs in "A.B Crater" but not at a word's
    // start, whereas "a.b" does.
    EXPECT_EQ(found(".b"), N{});
    EXPECT_EQ(found("a.b"), N{"A.B Crater"});
    // Ignoring case has to reach beyond ASCII: the capital Å finds a name with Å followed by small
    // letters, and the small é finds É.
    EXPECT_EQ(found("ÅNGS"), N{"Ångström"});
    EXPECT_EQ(found("écl"), N{"Éclair"});
    EXPECT_TRUE(p.SearchMode());
    EXPECT_EQ(p.GetSectionsCount(), 1);
    // Opens a group first, so that the reset to -1 by the empty search is a real change.
    p.CurrentGroup(2);
    p.UpdateSearchResults("");
    EXPECT_TRUE(p.atlasResults().empty());
    EXPECT_FALSE(p.SearchMode());
    EXPECT_EQ(p.CurrentGroup(), -1);
    EXPECT_TRUE(p.ShouldOpenGroup(0, 0));
}

TEST(AtlasLabels, SizesHaveAFloorAndLabelsLieOnTheirPatch) {
    PlanetAtlas atlas;
    // The last value is the real size in kilometres. On a radius of 1737.4, Pit comes to about
    // 0.0006 and is raised to the floor of 0.005, while Big comes to 173.74 / 1737.4 = 0.1 and is
    // left alone.
    atlas.SetData({FeatureData{{}, "Pit", 0, 0, 0, 0, 1}, FeatureData{{}, "Big", 0, 0, 0, 0, 173.74f}},
                  {Category{"Craters", 0, "AA", {}}});
    atlas.UpdateLabelSize(1737.4);
    EXPECT_FLOAT_EQ(atlas.GetFeatureDataByIndex(0).drawSize, 0.005f);
    EXPECT_NEAR(atlas.GetFeatureDataByIndex(1).drawSize, 0.1f, 1e-6);

    // A flat label 2 wide and 0.5 high: corners go to the patch's corners.
    auto quad = [] {
        Engine::Mesh mesh;
        // The vertex order matters below: 0 is the lower left corner and 3 the upper right.
        mesh.SetVertices({{-1, -0.25f, 0}, {1, -0.25f, 0}, {-1, 0.25f, 0}, {1, 0.25f, 0}});
        mesh.SetTriangles({0, 2, 1, 1, 2, 3});
        mesh.RecalculateBounds();
        return mesh;
    };
    const double pi = std::numbers::pi;
    // Half spans are in radians. The latitude span is the longitude span times 0.25, the label's
    // height over its width. At 89.9 degrees the uncapped half longitude a = 0.05 / (2 cos lat) is
    // about 14.3, far beyond pi / 2, so the latitude span is divided by 2a / pi, about 9.1, to
    // about 0.0007.
    const struct {
        float lat, size;
        double halfLon, halfLat;
    } cases[] = {{0, 0.1f, 0.025, 0.025 * 0.25},
                 // Near the pole the longitude span is capped at pi and the latitude span shrinks by 2a / pi.
                 {89.9f, 0.1f, pi / 2, 0.025 * 0.25 / (2 * (0.05 / (std::cos(89.9 * pi / 180) * 2)) / pi)}};
    for (const auto& c : cases) {
        Engine::Mesh mesh = quad();
        FeatureData f{{}, "Label", c.size, c.lat, 10, 0, 1};
        POIMeshBuilder_Sky::MakeSphericalMesh(f, &mesh);
        // Labels float a little above the unit sphere, larger ones higher: a size of 0.1 gives a
        // radius of 1.016.
        const double r = 1.015 + 0.01 * c.size, lon = 10 * pi / 180, lat = c.lat * pi / 180;
        const Engine::Vector3 top = mesh.vertices()[3];
        const double L = lon + c.halfLon, B = lat + c.halfLat;
        EXPECT_NEAR(top.x, r * std::cos(L) * std::cos(B), 1e-5) << c.lat;
        EXPECT_NEAR(top.y, r * std::sin(B), 1e-5) << c.lat;
        EXPECT_NEAR(top.z, r * std::sin(L) * std::cos(B), 1e-5) << c.lat;
        const Engine::Vector3 low = mesh.vertices()[0];
        // atan2 answers between -pi and pi, so the expected longitude is brought into that range
        // as well before the two are compared.
        EXPECT_NEAR(std::atan2(low.z, low.x), std::remainder(lon - c.halfLon, 2 * pi), 1e-4) << c.lat;
    }
}

} // namespace

namespace {

TEST_F(AtlasFiles, TheBuiltMoonAtlasHasTychoWhereTheNomenclaturePutsIt) {
    if (!fs::exists(fs::path(Morvane::AssetLocations::GeneratedStreamingAssetsPath()) / "Atlas" / "moon_features.bin"))
        GTEST_SKIP() << "the atlases were not generated";
    AtlasProvider& p = AtlasProvider::Instance();
    p.LoadAtlasForPlanet("Moon", 1737.4 / 6371.0);
    const auto& atlas = *p.CurrentAtlas();
    // Only a lower bound, so a regenerated atlas with a few more features still passes.
    EXPECT_GT(atlas.FeatureDataCount(), 1500);
    const FeatureData tycho = atlas.GetFeatureDataByName("Tycho");
    EXPECT_NEAR(tycho.lat, -43.30, 0.005);
    EXPECT_NEAR(tycho.lon, 348.78, 0.005);
    EXPECT_NEAR(tycho.realSize, 85.3, 0.05);
    EXPECT_EQ(atlas.GetCategoryByIndex(tycho.kind).name, "Craters");
    // Lettered satellite craters are not in it.
    EXPECT_EQ(atlas.GetFeatureDataByName("Tycho R").name, "");
    p.UpdateSearchResults("coper");
    ASSERT_GE(p.GetItemsCount(0), 1);
    EXPECT_EQ(p.GetFeatureData(0, 0).name, "Copernicus");
}

} // namespace
