/*
 * Checks how the surface loader turns a surface name into a template and a mode into a list of
 * names. A lookup asks the bound path hook first, then the loader's own table, and keeps a
 * template it has found, while a failed lookup is logged and tried again. The last test covers the
 * shadow strength that a loading surface takes from its size in pixels.
 */
#include "sky/Objects/Solar/Surface/SurfaceLoader.h"

#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"

#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

// Adds nothing to BodyTest but a suite name; each test gets its reset loader and its registered
// templates.
struct Loader : BodyTest {};

TEST_F(Loader, EveryNameHasItsTemplatePathAndTheTwoExceptionsKeepTheirSpelling) {
    // The usual file name is the surface name plus "Surface". BumpCloud, which gains an s, and
    // Sun2, whose digit goes to the end, break that rule, so the path can't be built from the
    // name.
    const std::map<std::string, std::string> expected = {{"Atlas", "AtlasSurface"},
                                                         {"BumpCloud", "BumpCloudsSurface"},
                                                         {"Bump", "BumpSurface"},
                                                         {"Comet", "CometSurface"},
                                                         {"CometPointTail", "CometPointTailSurface"},
                                                         {"FakeLand", "FakeLandSurface"},
                                                         {"Interior", "InteriorSurface"},
                                                         {"Mission", "MissionSurface"},
                                                         {"Moon", "MoonSurface"},
                                                         {"Panorama", "PanoramaSurface"},
                                                         {"Point", "PointSurface"},
                                                         {"Ring", "RingSurface"},
                                                         {"Shadow", "ShadowSurface"},
                                                         {"Small", "SmallSurface"},
                                                         {"Solid", "SolidSurface"},
                                                         {"Sun", "SunSurface"},
                                                         {"HD", "HDSurface"},
                                                         {"Missions", "MissionsSurface"},
                                                         {"Saturn", "SaturnSurface"},
                                                         {"Uranus", "UranusSurface"},
                                                         {"PlanetMoon", "PlanetMoonSurface"},
                                                         {"UFO", "UFOSurface"},
                                                         {"NewSolid", "NewSolidSurface"},
                                                         {"Sun2", "SunSurface2"},
                                                         {"Corona", "CoronaSurface"},
                                                         {"Prominences", "ProminencesSurface"},
                                                         {"Halo", "HaloSurface"}};
    const auto& paths = SurfaceLoader::Instance().resourcePaths();
    // Equal sizes together with every expected name being found mean that the two tables match
    // exactly. A name added to the loader fails here until it is listed above.
    ASSERT_EQ(paths.size(), expected.size());
    for (const auto& [name, file] : expected) EXPECT_EQ(paths.at(name), "Prefabs/Solar/Surface/" + file) << name;
}

TEST_F(Loader, AMissingSurfaceIsLoggedOnEveryLookupAndAFoundOneIsCached) {
    LogLines nulls("NULL is ");
    auto& loader = SurfaceLoader::Instance();
    EXPECT_FALSE(loader.GetSurfaceTemplate("Nowhere"));
    EXPECT_FALSE(loader.GetSurfaceTemplate("Nowhere"));
    // Panorama is left out of the names BodyTest registers, so its path is known but nothing can
    // be built from it. The log line is the same as for an unknown name.
    EXPECT_FALSE(loader.GetSurfaceTemplate("Panorama")); // in the table, no template behind it
    EXPECT_EQ(nulls.lines, (std::vector<std::string>{"NULL is Nowhere", "NULL is Nowhere", "NULL is Panorama"}));

    auto solid = loader.GetSurfaceTemplate("Solid");
    ASSERT_TRUE(solid);
    // Compares the pointers, so an equal template built a second time would not pass.
    EXPECT_EQ(loader.GetSurfaceTemplate("Solid"), solid);
    EXPECT_EQ(nulls.lines.size(), 3u);
}

TEST_F(Loader, TheBoundPathHookWinsAndAnEmptyAnswerFallsBackToTheTable) {
    Engine::Template::RegisterBuilder("Prefabs/Tests/OtherSolid",
                                      [](Engine::SceneObject& root) { root.AddComponent<TestSurface>(); });
    // The hook is static and stays bound after this test; the BodyTest constructor clears it
    // before the next one. It captures nothing, so it refers to no local that could be gone by
    // then.
    PathManager::SurfacePath = [](const std::string& name) {
        return name == "Nowhere" ? std::string("Prefabs/Tests/OtherSolid") : std::string();
    };
    auto& loader = SurfaceLoader::Instance();
    // Nowhere has no row in the table, so only the hook's path can lead to a template.
    ASSERT_TRUE(loader.GetSurfaceTemplate("Nowhere"));
    EXPECT_EQ(loader.GetSurfaceTemplate("Nowhere")->path(), "Prefabs/Tests/OtherSolid");
    // For Solid the hook returns an empty string, which means no answer rather than an empty path,
    // so the table decides.
    EXPECT_EQ(loader.GetSurfaceTemplate("Solid")->path(), "Prefabs/Solar/Surface/SolidSurface");
}

TEST_F(Loader, UnknownModesShowTheBaseMode) {
    auto& loader = SurfaceLoader::Instance();
    // Main has no row in the path table above, so it is not itself the name of a template.
    const std::vector<std::string> base = {"Main"};
    EXPECT_EQ(loader.SurfacesOfMode(""), base);
    EXPECT_EQ(loader.SurfacesOfMode("NoSuchMode"), base);
    EXPECT_EQ(loader.SurfacesOfMode("AtlasMode"), (std::vector<std::string>{"Main", "Atlas", "HD"}));
    // The one mode tested here that drops Main: its surface is shown in place of the base mode,
    // while the other two modes add to it.
    EXPECT_EQ(loader.SurfacesOfMode("InteriorMode"), (std::vector<std::string>{"Interior"}));
    EXPECT_EQ(loader.SurfacesOfMode("MissionsMode"), (std::vector<std::string>{"Main", "Missions"}));
}

} // namespace

namespace {

TEST(LoadingSurfaceTest, AFarBodyKeepsAFifthOfShadowAndACloseOneReachesHalf) {
    struct Case {
        double pixels;
        float shadow;
    };
    // The shadow rises in a straight line between 1 and 7 pixels and is held at both ends. At 4
    // pixels, halfway, it is 0.2 + 0.3 * 3 / 6 = 0.35. Sizes of 0.2 and 500 pixels show that
    // neither end runs on.
    for (const Case& c : {Case{0.2, 0.2f}, Case{1, 0.2f}, Case{4, 0.35f}, Case{7, 0.5f}, Case{500, 0.5f}})
        EXPECT_FLOAT_EQ(Morvane::Sky::BaseLoadingSurface::ShadowBySize(c.pixels), c.shadow) << c.pixels;
}

} // namespace
