// The spacecraft-site reader on crafted location lists, and the missions
// catalogue the build generated from the real one.
#include "common/Localization/StringList.h"
#include "tests/catalogs/CatalogTestSupport.h"
#include "tests/catalogs/ReaderFixtures.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/SpacecraftSiteReader.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>

using namespace Noctilo::Catalogs;
using namespace CatalogFixtures;

namespace {

struct Site {
    std::string name, planet;
    char role;
    double lat, lon;
};

// One location record in the list's stream layout.
void PutSite(std::string& b, const Site& s) {
    PutQString(b, s.name + ", somewhere");
    PutQString(b, s.name);
    PutQString(b, "");
    PutBE(b, 0xFFFFFFFFu, 4); // a null region
    // The role is a single 16-bit character without a length prefix: 'L' is written as 00 4C.
    PutBE(b, static_cast<unsigned char>(s.role), 2);
    PutBE(b, 1234, 4);
    PutF64BE(b, s.lat);
    PutF64BE(b, s.lon);
    PutBE(b, 10, 4);
    PutBE(b, 0xFFFFFFFFu, 4);
    PutQString(b, "UTC");
    PutQString(b, s.planet);
    PutQString(b, "");
    // A single closing byte ends the record, and the next one starts right after it.
    b += '\0';
}

// The list opens with a 4-byte record count, so an empty list is four zero bytes.
std::string SiteList(const std::vector<Site>& sites) {
    std::string b;
    PutBE(b, sites.size(), 4);
    for (const Site& s : sites) PutSite(b, s);
    return b;
}

} // namespace

// The Earth entry sits between the other two on purpose: the reader has to consume all of its
// fields even though it drops the site, or Ranger 7 would be decoded from the wrong offset.
TEST(SpacecraftSites, KeepsEveryBodyButTheEarthInListOrder) {
    const auto sites = ReadSpacecraftSites(SiteList({{"Viking 1", "Mars", 'L', 22.27, -47.95},
                                                     {"London", "Earth", 'C', 51.5, -0.1},
                                                     {"Ranger 7", "Moon", 'I', -10.35, -21.58}}),
                                           "sites");
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].name, "Viking 1");
    EXPECT_EQ(sites[0].planet, "Mars");
    EXPECT_EQ(sites[0].role, 'L');
    EXPECT_DOUBLE_EQ(sites[0].latitude, 22.27);
    EXPECT_DOUBLE_EQ(sites[0].longitude, -47.95);
    EXPECT_EQ(sites[1].name, "Ranger 7");
    EXPECT_EQ(sites[1].role, 'I');
}

TEST(SpacecraftSites, DamagedListsNameTheFileAndOffset) {
    std::string truncated = SiteList({{"Viking 1", "Mars", 'L', 22.27, -47.95}});
    // Cuts the closing byte and half of the last string's 4-byte length, so the data runs out in
    // the middle of a field.
    truncated.resize(truncated.size() - 3);
    std::string trailing = SiteList({{"Viking 1", "Mars", 'L', 22.27, -47.95}}) + "x";
    std::string huge;
    // Claims a million records with no bytes behind the count; the reader has to reject the count
    // itself.
    PutBE(huge, 1000000, 4);
    for (const auto& [bytes, fragment] : std::vector<std::pair<std::string, std::string>>{
             {truncated, "sites: offset"}, {trailing, "bytes left"}, {huge, "exceeds the file"}}) {
        const std::string error = CatalogTestSupport::ErrorOf([&] { ReadSpacecraftSites(bytes, "sites"); });
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

namespace {

const std::filesystem::path kGenerated = NOCTILO_GENERATED_RESOURCES;

// Parses the file afresh on each call, so tests share no parsed state. Malformed JSON throws and
// fails the calling test.
nlohmann::json ReadGeneratedMissions() {
    return nlohmann::json::parse(ReadInputFile(kGenerated / "catalogs/Missions.json"));
}

// Collects the ids of the planet rows flagged as having missions. If the query cannot be prepared,
// the set comes back empty and st stays null, which sqlite3_finalize accepts, so the problem shows
// up in the caller's comparison.
std::set<int> FlaggedBodies() {
    sqlite3* db = nullptr;
    sqlite3_open_v2((kGenerated / "catalogs/sky_objects.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::set<int> ids;
    if (sqlite3_prepare_v2(db, "SELECT id FROM planet WHERE hasMissions = 1", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) ids.insert(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ids;
}

} // namespace

// A fatal failure in SetUp keeps GoogleTest from running the test body, so a build without the
// catalogue reports what to do instead of a read error from every test.
class GeneratedMissions : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_regular_file(kGenerated / "catalogs/Missions.json"))
            FAIL() << "catalogs/Missions.json was not generated: run scripts/setup, then build again";
    }
};

TEST_F(GeneratedMissions, LandingSitesPerBodyAndKnownCraft) {
    const nlohmann::json missions = ReadGeneratedMissions();
    std::map<int, int> landingsPerBody;
    std::map<std::string, nlohmann::json> byName;
    std::set<int> ids;
    for (const auto& m : missions) {
        // insert reports false in second when the id is already in the set, which is how a repeat
        // is caught.
        EXPECT_TRUE(ids.insert(m["id"].get<int>()).second) << "repeated id " << m["id"];
        if (m["type"] == "landing") ++landingsPerBody[m["parent"].get<int>()];
        byName[m["name"].get<std::string>()] = m;
    }
    // Venus, the Moon, Mars and Titan, as the location list has them.
    EXPECT_EQ(landingsPerBody, (std::map<int, int>{{2, 14}, {31, 57}, {4, 16}, {63, 1}}));
    // Longitudes are compared as stored, without wrapping: Venera 13 is expected at 303 and not at
    // -57, while Ranger 7 is negative.
    struct Known {
        const char* name;
        int parent;
        double lat, lon;
        const char* model;
    };
    for (const Known& k :
         {Known{"Apollo 11", 31, 0.67, 23.47, "MissionLander"},
          Known{"Curiosity", 4, -4.5895, 137.4417, "MissionLander"},
          Known{"Venera 13", 2, -7.5, 303.0, "MissionLander"}, Known{"Huygens", 63, -15.0, 168.0, "MissionLander"},
          Known{"Ranger 7", 31, -10.35, -21.58, "MissionImpactor"}}) {
        // Has to come before the subscript below, which would insert an empty entry for a missing
        // name and hide the real cause.
        ASSERT_TRUE(byName.count(k.name)) << k.name;
        const auto& m = byName[k.name];
        EXPECT_EQ(m["parent"], k.parent) << k.name;
        EXPECT_NEAR(m["latitude"].get<double>(), k.lat, 1e-3) << k.name;
        EXPECT_NEAR(m["longitude"].get<double>(), k.lon, 1e-3) << k.name;
        EXPECT_EQ(m["modelTag"], k.model) << k.name;
    }
}

// The periods typed from the mission pages agree with Kepler's third law
// for the typed altitudes, using each body's published GM (km^3/s^2).
TEST_F(GeneratedMissions, OrbitersObeyKeplersThirdLaw) {
    // Keyed by the body ids that missions carry as parent. An orbiter round a new body needs its
    // GM here and its id in the set compared at the end.
    const std::map<int, double> gm = {{31, 4902.800}, {4, 42828.37}, {5, 126686534.0}};
    int orbiters = 0;
    std::set<int> bodies;
    for (const auto& m : ReadGeneratedMissions()) {
        if (m["type"] != "orbit") continue;
        ++orbiters;
        const int parent = m["parent"].get<int>();
        bodies.insert(parent);
        // Stops with a test failure before gm.at would throw for an unlisted body.
        ASSERT_TRUE(gm.count(parent));
        // The catalogue stores the axis in astronomical units and the period in years of 365.25
        // days; both are converted to match GM in km^3/s^2.
        const double aKm = m["semiMajorAxis"].get<double>() * 149597870.7;
        const double periodS = m["period"].get<double>() * 365.25 * 86400.0;
        // T = 2 pi sqrt(a^3 / GM). For an axis of 1837.4 km round body 31 this gives about 7067 s.
        const double kepler = 2 * M_PI * std::sqrt(aKm * aKm * aKm / gm.at(parent));
        // Comparing the ratio makes the tolerance relative, so one limit suits short and long
        // periods. As the period grows with a^1.5, 2% in period allows about 1.3% in the axis.
        EXPECT_NEAR(periodS / kepler, 1.0, 0.02) << m["name"];
        const double e = m["eccentricity"].get<double>();
        // Only a closed orbit has a period, hence an eccentricity from 0 up to but not including
        // 1.
        EXPECT_TRUE(e >= 0 && e < 1) << m["name"];
    }
    EXPECT_EQ(bodies, (std::set<int>{31, 4, 5}));
    EXPECT_GE(orbiters, 3);
}

// Comparing whole sets catches both errors: a flagged body without missions, and a mission whose
// body is not flagged.
TEST_F(GeneratedMissions, MissionsFlagMarksExactlyTheBodiesWithEntries) {
    std::set<int> parents;
    for (const auto& m : ReadGeneratedMissions()) parents.insert(m["parent"].get<int>());
    EXPECT_EQ(FlaggedBodies(), parents);
}

// The mission lists title their rows by "name_<id>", so every mission needs its entry.
TEST_F(GeneratedMissions, EveryMissionIsNamedInTheNameTable) {
    const Morvane::StringList names =
        Morvane::StringList::Read(ReadInputFile(kGenerated / "Localization/en_name.strings"));
    for (const auto& m : ReadGeneratedMissions()) {
        const std::string key = "name_" + std::to_string(m["id"].get<int>());
        // The text must equal the catalogue's name, so a table left over from an earlier catalogue
        // fails here even if the key exists.
        EXPECT_EQ(names[key], m["name"].get<std::string>()) << key;
    }
}
