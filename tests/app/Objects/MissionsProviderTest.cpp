/*
 * Checks how a JSON catalogue of missions becomes typed landing, orbit and passing objects, listed
 * by parent body or looked up by id. The constructor does the parsing, either of text handed to it
 * or of the catalogue found through Engine::Resources. Bad input shows up as error lines and not
 * as exceptions, so a LogCapture must exist before the provider is built. The resource roots are
 * shared by the whole process, so the last test resets them before and after its work.
 */
#include "app/Objects/MissionsProvider.h"

#include "platform/Resources/Resources.h"
#include "tests/platform/EngineTestUtil.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Noctilo::MissionsProvider;
using Morvane::Sky::SkyObjectType;

namespace {

// The file order is 7, 3, 5, 9, with the orbiter ahead of the landers, so tags that merely
// followed the file would fail. A key that is present but null, as ascendingNode is here, is
// accepted for a number; a key that is absent is an error.
const char* kMars = R"([
  {"id": 7, "parent": 4, "name": "Orbiter", "modelTag": "MissionOrbiter", "type": "orbit", "epoch": 2451545,
   "period": 0.0002, "semiMajorAxis": 0.00002, "eccentricity": 0.1, "inclination": 93, "ascendingNode": null,
   "argOfPericenter": 1, "meanAnomaly": 2},
  {"id": 3, "parent": 4, "name": "Lander A", "modelTag": "MissionLander", "type": "landing", "latitude": 1.5,
   "longitude": 2},
  "not an object",
  {"id": 5, "parent": 4, "name": "Lander B", "modelTag": "MissionLander", "type": "landing", "latitude": -3,
   "longitude": 4.25},
  {"id": 9, "parent": 4, "name": "Hover", "modelTag": "MissionLander", "type": "passing", "latitude": 0,
   "longitude": 0, "orbit": 2.5}
])";

} // namespace

TEST(MissionsProvider, TagsGoLandingsThenOrbitersThenPassingCraft) {
    LogCapture log;
    MissionsProvider p{std::string(kMars)};
    EXPECT_EQ(p.MissionsTag(SkyObjectType::Planet, 4), (std::vector<std::string>{"3", "5", "7", "9"}));
    // This must stop the test on failure, because the next line indexes the second element.
    ASSERT_EQ(p.LandingMissions(SkyObjectType::Planet, 4).size(), 2u);
    EXPECT_DOUBLE_EQ(p.LandingMissions(SkyObjectType::Planet, 4)[1].longitude, 4.25);
    const auto orbit = p.OrbitMissions(SkyObjectType::Planet, 4);
    ASSERT_EQ(orbit.size(), 1u);
    EXPECT_EQ(orbit[0].ascendingNode, 0); // a null number reads as 0
    EXPECT_DOUBLE_EQ(orbit[0].inclination, 93);
    EXPECT_DOUBLE_EQ(p.PassingMissions(SkyObjectType::Planet, 4)[0].orbit, 2.5);
    EXPECT_TRUE(log.errors.empty()); // the element that is not an object goes without a word
}

TEST(MissionsProvider, OnlyPlanetKindParentsHaveMissions) {
    MissionsProvider p{std::string(kMars)};
    // Parent 4 does have missions under the planet kind, so the empty lists show that the kind is
    // checked as well as the id.
    for (SkyObjectType type : {SkyObjectType::Comet, SkyObjectType::Star, SkyObjectType::Mission}) {
        EXPECT_TRUE(p.LandingMissions(type, 4).empty());
        EXPECT_TRUE(p.MissionsTag(type, 4).empty());
    }
    // A moon is a body of the planet kind too.
    MissionsProvider moon{std::string(R"([{"id": 1, "parent": 31, "name": "L", "modelTag": "M", "type": "landing",
                                         "latitude": 0, "longitude": 0}])")};
    EXPECT_EQ(moon.LandingMissions(SkyObjectType::Planet, 31).size(), 1u);
}

TEST(MissionsProvider, SameIdPrefersLandingThenOrbitThenFileOrder) {
    MissionsProvider p{std::string(R"([
      {"id": 1, "parent": 4, "name": "Passing", "modelTag": "M", "type": "passing", "latitude": 0, "longitude": 0, "orbit": 2},
      {"id": 1, "parent": 4, "name": "Orbit", "modelTag": "M", "type": "orbit", "epoch": 0, "period": 1,
       "semiMajorAxis": 1, "eccentricity": 0, "inclination": 0, "ascendingNode": 0, "argOfPericenter": 0, "meanAnomaly": 0},
      {"id": 2, "parent": 4, "name": "Orbit 2", "modelTag": "M", "type": "orbit", "epoch": 0, "period": 1,
       "semiMajorAxis": 1, "eccentricity": 0, "inclination": 0, "ascendingNode": 0, "argOfPericenter": 0, "meanAnomaly": 0},
      {"id": 2, "parent": 4, "name": "Orbit 2 again", "modelTag": "M", "type": "orbit", "epoch": 0, "period": 1,
       "semiMajorAxis": 1, "eccentricity": 0, "inclination": 0, "ascendingNode": 0, "argOfPericenter": 0, "meanAnomaly": 0},
      {"id": 1, "parent": 4, "name": "Landing", "modelTag": "M", "type": "landing", "latitude": 0, "longitude": 0}
    ])")};
    // Id 1 stands in the text as passing, orbit and landing, in that order, and the landing wins
    // although it comes last. Id 2 is an orbit twice, and there the first one is kept.
    ASSERT_TRUE(p.Mission(1));
    EXPECT_EQ(p.Mission(1)->name, "Landing");
    EXPECT_NE(dynamic_cast<Sky::LandingMissionObject*>(p.Mission(1).get()), nullptr);
    EXPECT_EQ(p.Mission(2)->name, "Orbit 2");
    // An unknown id gives null, so a caller has to test the result before using it.
    EXPECT_EQ(p.Mission(42), nullptr);
}

TEST(MissionsProvider, BadEntriesAreSkippedWithTheirLines) {
    struct Case {
        const char* element;
        const char* line;
    };
    // The type is matched with its case, so "Landing" is refused. An empty text and a null text
    // count as the same fault, while a number written as a string is not converted.
    const Case cases[] = {
        {R"({"id": 1, "parent": 4, "name": "A", "modelTag": "M", "type": "Landing", "latitude": 0, "longitude": 0})",
         "MissionsProvider.ParseMission: wrong type - Landing"},
        {R"({"id": 1, "parent": 4, "name": "", "modelTag": "M", "type": "landing", "latitude": 0, "longitude": 0})",
         "MissionsProvider.ParseMission: empty data"},
        {R"({"id": 1, "parent": 4, "name": "A", "modelTag": null, "type": "landing", "latitude": 0, "longitude": 0})",
         "MissionsProvider.ParseMission: empty data"},
        {R"({"id": 1, "parent": 4, "name": "A", "modelTag": "M", "type": "landing", "latitude": 0})",
         "MissionsProvider.ParseMission: no key 'longitude'"},
        {R"({"id": "1", "parent": 4, "name": "A", "modelTag": "M", "type": "landing", "latitude": 0, "longitude": 0})",
         "MissionsProvider.ParseMission: 'id' is not a number"},
    };
    // This entry follows the bad one in the array, so it is reached only if parsing goes on after
    // an error.
    const std::string good =
        R"({"id": 8, "parent": 4, "name": "Good", "modelTag": "M", "type": "landing", "latitude": 0, "longitude": 0})";
    for (const Case& c : cases) {
        LogCapture log;
        MissionsProvider p{"[" + std::string(c.element) + ", " + good + "]"};
        // Comparing the whole list also proves that a bad entry logs exactly one line.
        EXPECT_EQ(log.errors, std::vector<std::string>{c.line}) << c.element;
        EXPECT_EQ(p.MissionsTag(SkyObjectType::Planet, 4), std::vector<std::string>{"8"}) << c.element;
    }
}

TEST(MissionsProvider, MissingOrUnparsableFileGivesAnEmptyCatalogue) {
    struct Case {
        std::optional<std::string> text;
        const char* line;
    };
    // No text stands for a file that was not found. An object at the top level is valid JSON but
    // not the array expected, so it is reported just like the cut-off text, and its id 1 must not
    // become a mission.
    for (const Case& c : {Case{std::nullopt, "MissionsProvider.LoadMissions: no such file: catalogs/Missions.json in "
                                             "resources"},
                          Case{std::string("{\"id\": 1}"), "MissionsProvider.LoadMissions: can't parse json"},
                          Case{std::string("[{"), "MissionsProvider.LoadMissions: can't parse json"}}) {
        LogCapture log;
        MissionsProvider p{c.text};
        EXPECT_EQ(log.errors, std::vector<std::string>{c.line});
        EXPECT_EQ(p.Mission(1), nullptr);
    }
}

TEST(MissionsProvider, ShippedCatalogueLoadsWithoutAnError) {
    // FAIL leaves the test at once. Going on without the file would end in front() on an empty tag
    // list, which is undefined.
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/Missions.json"))
        FAIL() << "catalogs/Missions.json was not generated";
    Engine::Resources::Reset();
    // The root has to be in place before the provider is made, since its constructor reads the
    // catalogue.
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    LogCapture log;
    MissionsProvider p;
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Jupiter has its orbiter, the Moon its landers and orbiters, Saturn nothing.
    EXPECT_FALSE(p.OrbitMissions(SkyObjectType::Planet, 5).empty());
    // A lower bound, not an exact count, lets the catalogue gain landers without breaking the
    // test.
    EXPECT_GT(p.LandingMissions(SkyObjectType::Planet, 31).size(), 50u);
    EXPECT_FALSE(p.OrbitMissions(SkyObjectType::Planet, 31).empty());
    EXPECT_TRUE(p.MissionsTag(SkyObjectType::Planet, 6).empty());
    const auto tags = p.MissionsTag(SkyObjectType::Planet, 31);
    // Tags are ids written as text, so each can be turned back into a number and looked up; the
    // mission found must name the same parent, 31.
    ASSERT_TRUE(p.Mission(std::stoi(tags.front())));
    EXPECT_EQ(p.Mission(std::stoi(tags.front()))->parent, 31);
    Engine::Resources::Reset();
}
