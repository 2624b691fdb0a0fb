/*
 * Checks which features each device quality level switches on, and which folder or address each
 * content pack is read from. The feature tests force a level through Device::DynamicQuality and
 * read the answers, or watch a live switch in States react. The path tests build pack folders in a
 * temporary home, point Paths and sometimes AssetLocations at it, and compare the prefixes
 * PathManagerTune returns. Level, paths, the raw-data flag and States are shared by the process,
 * so each test puts back what it changed.
 */
#include "app/Objects/Sky/FeatureAvailability.h"
#include "app/Objects/Sky/FeaturesAvailability.h"
#include "app/Objects/Sky/PathManagerTune.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Device.h"
#include "common/Store/TuneStore.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Morvane;
using namespace Morvane::Noctilo;

namespace {

// Forces a quality level for one scope and sets -1 on leaving, so that the forced level does not
// reach the next case or test, even when an ASSERT returns early.
struct Level {
    explicit Level(int q) { Device::DynamicQuality(q); }
    ~Level() { Device::DynamicQuality(-1); }
};

TEST(FeatureAvailability, SwitchesFollowTheDeviceTier) {
    struct Case {
        int level;
        bool twinkle, trails, water, inBlur;
        int interfaceBlur, useBlur;
    };
    // Twinkle and water start at level 2, trails, stars in blur and the interface blur of 4 at
    // level 3. UseBlur does not simply rise: it is 0 up to level 3, then 3 at levels 4 and 5, and
    // 2 from level 6. The row for 100 checks that a level far above the others behaves like 6.
    const Case cases[] = {{0, false, false, false, false, 0, 0}, {1, false, false, false, false, 0, 0},
                          {2, true, false, true, false, 0, 0},   {3, true, true, true, true, 4, 0},
                          {4, true, true, true, true, 4, 3},     {5, true, true, true, true, 4, 3},
                          {6, true, true, true, true, 4, 2},     {100, true, true, true, true, 4, 2}};
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so -1 is set between two cases.
        Level level(c.level);
        EXPECT_EQ(FeatureAvailability::SupportStarTwinkle(), c.twinkle) << c.level;
        EXPECT_EQ(FeatureAvailability::SupportStarTrails(), c.trails) << c.level;
        EXPECT_EQ(FeatureAvailability::SupportWater(), c.water) << c.level;
        // The sun effect and, further down, the Earth's atmosphere share the water column, and
        // HiSurfaceCapable shares the trails column; a threshold that moves for one of them needs
        // a column of its own.
        EXPECT_EQ(FeatureAvailability::SupportSunEffect(), c.water) << c.level;
        EXPECT_EQ(FeatureAvailability::SupportStarsInBlur(), c.inBlur) << c.level;
        EXPECT_EQ(FeatureAvailability::SupportInterfaceBlur(), c.interfaceBlur) << c.level;
        EXPECT_EQ(FeaturesAvailability::UseBlur(), c.useBlur) << c.level;
        EXPECT_EQ(FeaturesAvailability::HiSurfaceCapable(), c.trails) << c.level;
        EXPECT_EQ(FeaturesAvailability::DrawEarthAtmosphere(), c.water) << c.level;
    }
}

TEST(FeatureAvailability, ALowTierHoldsTheWaterOff) {
    TestSupport::SettingsHome home;
    States::ResetForTests();
    // Load has to run at a level that supports water, or the switch would start blocked and the
    // first check would fail.
    Level level(5);
    States::Load();
    EXPECT_TRUE(States::Water->IsOn());
    int changed = 0;
    // Added after Load, so that only the two level changes below are counted.
    States::Water->Changed.Add([&] { ++changed; });
    // No second Load follows: the level change itself must reach the loaded switch. Going from 5
    // to 1 blocks it and from 1 to 3 frees it, which makes two changes, while the user's own
    // switch stays on.
    Device::DynamicQuality(1);
    EXPECT_FALSE(States::Water->IsOn());
    EXPECT_TRUE(States::Water->IsUserOn());
    Device::DynamicQuality(3);
    EXPECT_TRUE(States::Water->IsOn());
    EXPECT_EQ(changed, 2);
    // Runs before `level` goes out of scope and sets -1, so that last level change finds States
    // already reset.
    States::ResetForTests();
}

TEST(PathManagerTune, ContentPacksByMode) {
    TestSupport::SettingsHome home;
    // Puts the download folder under the test's home; `storage` below is the same place as an
    // absolute path.
    Paths::PersistentDataPath(home.Path().string());
    const std::string storage = (home.Path() / "Storage").string();
    const std::string bundles = Utils::StreamingAssetBundlePath();
    // Downloaded deep-sky and satellite packs, so the ones a build ships do not stand in for them.
    std::filesystem::create_directories(home.Path() / "Storage" / "NXStore.DSO" / "DSO");
    std::filesystem::create_directories(home.Path() / "Storage" / "NXStore.Satellites" / "bundles");
    for (const char* inner : {"Interiors", "Missions", "FakeLand", "UFOs"})
        std::filesystem::create_directories(home.Path() / "Storage" / "NXStore.PlanetsUpgrade" / inner);
    // The expected forms differ on purpose: surface and satellite model prefixes are relative,
    // starting at "Storage", while the deep-sky and extended solar system ones are absolute.
    EXPECT_EQ(PathManagerTune::FakelandSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::InteriorSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::MissionSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::SatelliteModelPathPrefix(), "Storage/NXStore.Satellites");
    EXPECT_EQ(PathManagerTune::DSOPathPrefix(), storage + "/NXStore.DSO");
    // No NXStore.ExtSS folder was made above, yet its prefix is returned all the same.
    EXPECT_EQ(PathManagerTune::CometSurfacePathPrefix(), "Storage/NXStore.ExtSS");
    EXPECT_EQ(PathManagerTune::SmallSurfacePathPrefix(), "Storage/NXStore.ExtSS");
    EXPECT_EQ(PathManagerTune::UFOSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::ExtendedSolarSystemPathPrefix(), storage + "/NXStore.ExtSS");
    EXPECT_TRUE(std::filesystem::is_directory(storage));
    // A static flag, so it must be false again before the test ends, or later tests would get the
    // raw paths. The EXPECT checks in between do not return early, so the line that clears it is
    // reached.
    PathManagerTune::UseRawDataAssets = true;
    EXPECT_EQ(PathManagerTune::SatelliteModelPathPrefix(), bundles + "/Satellites");
    // The raw deep-sky prefix is the bundle folder itself, with no pack name after it.
    EXPECT_EQ(PathManagerTune::DSOPathPrefix(), bundles);
    EXPECT_EQ(PathManagerTune::UFOSurfacePathPrefix(), bundles + "/PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::FakelandSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade"); // no raw case
    EXPECT_EQ(PathManagerTune::ExtendedSolarSystemPathPrefix(), storage + "/NXStore.ExtSS");
    PathManagerTune::UseRawDataAssets = false;
    Paths::ResetForTests();
}

// The deep-sky, satellite, interiors, spacecraft, landscape and UFO packs a desktop build ships among
// its streaming assets are read while none is downloaded; a downloaded one goes first, folder by folder.
TEST(PathManagerTune, AShippedPackStandsInForADownloadedOne) {
    TestSupport::SettingsHome home;
    Paths::PersistentDataPath(home.Path().string());
    const std::filesystem::path assets = home.Path() / "assets";
    std::filesystem::create_directories(assets / "NXStore.DSO" / "DSO" / "Mesh");
    std::filesystem::create_directories(assets / "NXStore.Satellites" / "bundles" / "Template");
    for (const char* inner : {"Interiors", "Missions", "FakeLand", "UFOs"})
        std::filesystem::create_directories(assets / "NXStore.PlanetsUpgrade" / inner / "Template");
    AssetLocations::SetStreamingAssetsPath(assets.string());
    const std::string shippedPlanets = (assets / "NXStore.PlanetsUpgrade").string();
    // A shipped pack comes back as an absolute path, even for the prefixes that are relative once
    // the pack is downloaded.
    EXPECT_EQ(PathManagerTune::InteriorSurfacePathPrefix(), shippedPlanets);
    EXPECT_EQ(PathManagerTune::MissionSurfacePathPrefix(), shippedPlanets);
    EXPECT_EQ(PathManagerTune::FakelandSurfacePathPrefix(), shippedPlanets);
    EXPECT_EQ(PathManagerTune::UFOSurfacePathPrefix(), shippedPlanets);
    EXPECT_EQ(PathManagerTune::DSOPathPrefix(), (assets / "NXStore.DSO").string());
    EXPECT_EQ(PathManagerTune::SatelliteModelPathPrefix(), (assets / "NXStore.Satellites").string());
    const std::filesystem::path storage = home.Path() / "Storage";
    std::filesystem::create_directories(storage / "NXStore.DSO" / "DSO");
    std::filesystem::create_directories(storage / "NXStore.Satellites" / "bundles");
    // Only two of the four inner folders are downloaded, so one pack is served from two places at
    // once: Interiors and Missions from the storage, FakeLand from the assets.
    std::filesystem::create_directories(storage / "NXStore.PlanetsUpgrade" / "Interiors");
    std::filesystem::create_directories(storage / "NXStore.PlanetsUpgrade" / "Missions");
    EXPECT_EQ(PathManagerTune::InteriorSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    EXPECT_EQ(PathManagerTune::MissionSurfacePathPrefix(), "Storage/NXStore.PlanetsUpgrade");
    // A downloaded pack without landscapes leaves the shipped ones in use.
    EXPECT_EQ(PathManagerTune::FakelandSurfacePathPrefix(), shippedPlanets);
    EXPECT_EQ(PathManagerTune::DSOPathPrefix(), (storage / "NXStore.DSO").string());
    EXPECT_EQ(PathManagerTune::SatelliteModelPathPrefix(), "Storage/NXStore.Satellites");
    AssetLocations::Reset();
    Paths::ResetForTests();
}

TEST(PathManagerTune, PackAddressEndsInMinusOneWithoutAVersion) {
    // Drops whatever an earlier test left in the store, so that no version is known for the pack.
    Store::TuneStore::ResetForTests();
    const std::string url = PathManagerTune::ExtendedSolarSystemUrlPrefix();
    const std::string tail = "/NXStore.ExtSS/" + Device::PlatformName() + "/-1";
    // Must stop the test when it fails: the sizes are unsigned, so the subtraction below would
    // wrap round and substr would throw.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    // What is left before the tail must be the storage address exactly, with nothing in between.
    EXPECT_EQ(url.substr(0, url.size() - tail.size()), Store::TuneStore::StorageURL());
}

} // namespace
