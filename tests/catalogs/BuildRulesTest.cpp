/*
 * Checks the rules that turn raw catalogue input into output rows, one builder at a time and
 * mostly with data written in the test. Stars, deep-sky objects, orbits and meteor dates are
 * checked as values. The name table is read back with the string reader, and the database is
 * opened again with SQLite. The galaxy classes and the schema come from the source tree, so edits
 * there can change these results.
 */
#include "common/Localization/StringList.h"
#include "tools/catalogs/DeepSkyBuilder.h"
#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/MeteorBuilder.h"
#include "tools/catalogs/OutputFile.h"
#include "tools/catalogs/SkyObjectsWriter.h"
#include "tools/catalogs/SolarSystemBuilder.h"
#include "tools/catalogs/StarBuilder.h"
#include "tools/catalogs/TextOutputs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <sqlite3.h>
#include <unistd.h>

using namespace Noctilo::Catalogs;

namespace {

const std::filesystem::path kData = NOCTILO_SOURCE_DIR "/tools/catalogs/data";

// The process id keeps parallel test runs apart, and anything left under the same name is cleared
// first. Removing the directory afterwards is up to the caller.
std::filesystem::path TempDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("noctilo-catalogs-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

// The distance in parsecs is 1000 / parallax in milliarcseconds. The smallest accepted parallax
// gives 10000 pc, and 0.09 lies just below it. Infinity needs its own refusal, since the division
// would give a distance of 0.
TEST(StarRules, ParallaxesGiveDistancesOnlyWhenMeaningful) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, std::optional<double>> cases[] = {
        {379.21, 1000 / 379.21}, {1.0, 1000.0},        {kMinParallaxMas, 10000.0}, {0.09, std::nullopt},
        {0.0, std::nullopt},     {-2.5, std::nullopt}, {nan, std::nullopt},        {INFINITY, std::nullopt}};
    for (const auto& [plx, expected] : cases) {
        const auto d = DistanceFromParallax(plx);
        EXPECT_EQ(d.has_value(), expected.has_value()) << plx;
        if (d && expected) {
            EXPECT_NEAR(*d, *expected, 1e-9);
        }
    }
    EXPECT_NEAR(*DistanceFromParallax(379.21), 2.637, 5e-4); // Sirius
}

// HIP 20 is brightest; 10 and 30 tie at magnitude 5 and are ordered by number. HIP 10 lacks a
// colour and takes 40 / 31.75 - 0.5, about 0.76, from its zone record, whose index 2 also picks
// "K2III" from the list. HIP 30 has no zone record and keeps its own colour. Of two proper names
// the first forms the key and the second is stored as its synonym.
TEST(StarRules, MissingColourTakesTheZoneFileValueAndIdsFollowBrightness) {
    StarInputs in;
    in.positions = {{10, 5.0, std::nullopt, 1, 1}, {20, -1.0, 0.3, 2, 2}, {30, 5.0, 0.1, 3, 3}};
    in.zoneRecords = {{10, 0, 40, 2, 0}, {20, 0, 10, 1, -50}};
    in.spectralTypes = {"", "A0V", "K2III"};
    in.designations = {{20, "α", "CMa", true}, {20, "9", "CMa", false}};
    in.properNames = {{20, "Bright"}, {20, "Other"}};
    Catalogue c;
    BuildStars(in, c);
    ASSERT_EQ(c.stars.size(), 3u);
    EXPECT_EQ(c.stars[0].hip, "20"); // brightest first, then by HIP
    EXPECT_EQ(c.stars[1].hip, "10");
    EXPECT_EQ(c.stars[2].hip, "30");
    EXPECT_NEAR(c.stars[1].bv, 40 / 31.75 - 0.5, 1e-12);
    EXPECT_EQ(c.stars[1].spectralType, "K2III");
    EXPECT_FALSE(c.stars[0].distance.has_value()); // negative parallax
    EXPECT_FALSE(c.stars[1].distance.has_value()); // zero parallax
    EXPECT_EQ(c.stars[0].name, "α");
    EXPECT_EQ(c.stars[0].designationConstellation, "CMa");
    EXPECT_EQ(c.names.at("name_Bright"), "Bright");
    EXPECT_EQ(c.names.at("syn_Bright"), "Other");
    EXPECT_EQ(c.stars[2].bv, 0.1);
}

// The cases mark the edges of the mapping: a bar counts for SB but not for SAB, E9 is held at E7,
// a bare E becomes E0, and SB0 loses its bar. Types that match nothing give no class, which
// value_or turns into a comparable "none".
TEST(DeepSkyRules, GalaxyClassesFromMorphology) {
    const CsvTable classes = ReadCsv(kData / "galaxy_classes.csv");
    const std::pair<const char*, const char*> cases[] = {
        {"SA(s)b", "Sb"},  {"SB(r)c", "SBc"}, {"SAB(rs)bc", "Sb"}, {"Sd", "Sc"},   {"SBab", "SBa"},
        {"E3", "E3"},      {"E9", "E7"},      {"E", "E0"},         {"S0-a", "S0"}, {"SB0", "S0"},
        {"IB(s)m", "Irr"}, {"cD", "none"},    {"", "none"},        {"?", "none"}};
    for (const auto& [morph, expected] : cases)
        EXPECT_EQ(GalaxyClass(morph, classes).value_or("none"), expected) << morph;
}

// NGC, M and PGC go out as bare numbers, PK as a string whose quotes must be escaped to keep the
// JSON valid.
TEST(DeepSkyRules, DesignationsAsTheSkyParsesThem) {
    DsoRecord d;
    d.designations[static_cast<std::size_t>(DsoCatalog::NGC)] = "224";
    d.designations[static_cast<std::size_t>(DsoCatalog::M)] = "31";
    d.designations[static_cast<std::size_t>(DsoCatalog::PGC)] = "2557";
    d.designations[static_cast<std::size_t>(DsoCatalog::PK)] = "120+09\"1";
    EXPECT_EQ(CatalogsJson(d), R"({"NGC":224,"M":31,"PGC":2557,"PK":"120+09\"1"})");
    EXPECT_EQ(CatalogsJson(DsoRecord{}), "{}");
}

// Inverts the result: half-angle formula from true to eccentric anomaly, then M = E - e sin E. The
// arctangent puts E between -180 and 180 degrees, so for M = 181 the value comes back negative and
// needs the 360 added. The remainder compares on the circle, where 359.999... and 0 are
// neighbours. M = 180 is avoided because the tangent of the half angle has no finite value there.
TEST(SolarSystemRules, TrueAnomalySatisfiesKeplersEquation) {
    for (double e : {0.0, 0.1, 0.5, 0.9, 0.967}) {
        for (double m : {0.0, 1.0, 45.0, 90.0, 179.0, 181.0, 300.0}) {
            const double nu = TrueAnomaly(m, e) * std::numbers::pi / 180;
            // Back from the true to the eccentric and the mean anomaly.
            const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
            double back = (E - e * std::sin(E)) * 180 / std::numbers::pi;
            back = std::fmod(back + 360, 360);
            EXPECT_NEAR(std::remainder(back - m, 360.0), 0.0, 1e-8) << e << " " << m;
        }
    }
}

// Counting starts at 0 in a year of 365 days: the months before August hold 212 days and 12 August
// adds 11, which gives 223. That is also why 29 February is refused.
TEST(MeteorRules, DaysCountFromTheFirstOfJanuary) {
    EXPECT_EQ(DayOfYear("01-01", "m.csv"), 0);
    EXPECT_EQ(DayOfYear("08-12", "m.csv"), 223);
    EXPECT_EQ(DayOfYear("12-31", "m.csv"), 364);
    for (const char* bad : {"02-29", "13-01", "0101", "xx-yy"})
        EXPECT_THROW(DayOfYear(bad, "m.csv"), std::exception) << bad;
}

// A hand entry replaces the generated one of the same key. Quotes and backslashes must be escaped
// on writing so that the reader gets the original back, and a hand table that does not parse stops
// the build.
TEST(TextOutputRules, NameTableMergesHandEntriesAndReadsBack) {
    Catalogue c;
    c.names["name_Sirius"] = "Sirius";
    c.names["name_Quote"] = "Say \"hi\" \\ there";
    c.names["STAR_BAYER_NAME_LATTER_TEMPLATE"] = "generated";
    const std::string text =
        NameTableText(c, "// hand\n\"STAR_BAYER_NAME_LATTER_TEMPLATE\" = \"%{RT_GREEK} %{RT_GENITIVE}\";\n");
    const Morvane::StringList list = Morvane::StringList::Read(text);
    EXPECT_EQ(list["name_Sirius"], "Sirius");
    EXPECT_EQ(list["name_Quote"], "Say \"hi\" \\ there");
    EXPECT_EQ(list["STAR_BAYER_NAME_LATTER_TEMPLATE"], "%{RT_GREEK} %{RT_GENITIVE}");
    EXPECT_THROW(NameTableText(c, "\"broken\" = \n"), std::exception);
}

TEST(WriterRules, SchemaAppliesAndANonFiniteValueLeavesNoFile) {
    const auto dir = TempDir("writer");
    const std::string schema = [] {
        std::ifstream in(NOCTILO_SOURCE_DIR "/sky/DB/SkyObjects/SkyObjectsSchema.sql");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Catalogue good;
    good.stars.push_back(
        {1, "α", 6.75, -16.7, -1.44, 0.0, std::nullopt, "A1V", "2491", "48915", "32349", "Sirius", "CMa"});
    WriteSkyObjects(good, schema, dir / "ok.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "ok.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT distance IS NULL, name FROM main_star", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);

    Catalogue bad = good;
    // SQLite stores a bound NaN as NULL without an error, so the writer has to detect the value
    // itself.
    bad.stars[0].bv = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(WriteSkyObjects(bad, schema, dir / "bad.sqlite"), std::exception);
    // Listing the whole directory also catches a partial file under another name, not just
    // bad.sqlite.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "ok.sqlite") << "left behind: " << entry.path();
    std::filesystem::remove_all(dir);
}
