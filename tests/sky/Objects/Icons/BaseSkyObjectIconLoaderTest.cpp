/*
 * Checks which picture file the icon loader picks for stars, asteroids, planets, satellites and
 * satellite groups, and what name the returned texture carries. The fixture cases write PNG files
 * of distinct widths under a temporary resources root, then read the width of the loaded texture
 * to tell which file was chosen. Resource roots are global state, so the fixture resets them
 * around each of its cases. The last test points the same loader at the generated resources and
 * checks the sizes of the icons found there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Icons/BaseSkyObjectIconLoader.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/common/TempDir.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

// The loader on a large screen.
class LargeScreenLoader : public BaseSkyObjectIconLoader {
public:
    using BaseSkyObjectIconLoader::BaseSkyObjectIconLoader;
    // Fixing the postfix makes the loader look for names such as Star_G@2x, whatever screen the
    // tests run on.
    std::string ScalePostfix() const override { return "@2x"; }
};

// A resources root holding just the icons a case names, each a distinct width.
class IconLoaderTest : public ::testing::Test {
protected:
    // Roots left by an earlier test in the same process could answer a lookup, so they are cleared
    // before Icons() adds the temporary one.
    IconLoaderTest() : tables_("") { Engine::Resources::Reset(); }
    // This body runs before the members are destroyed, so Resources drops the root while dir_
    // still exists.
    ~IconLoaderTest() override { Engine::Resources::Reset(); }
    // Widths count up from 1 in list order: after Icons({"A", "B"}) a width of 2 means that B was
    // loaded. Call it once per case, since a second call starts again at 1 and the widths would no
    // longer be distinct.
    void Icons(std::initializer_list<const char*> files) {
        int width = 1;
        for (const char* file : files) {
            fs::path path = dir_.Path() / "Textures/Interface/Search" / (std::string(file) + ".png");
            // The names carry a folder such as Stars/, and an ofstream does not create missing
            // directories; the write would fail without an exception.
            fs::create_directories(path.parent_path());
            Engine::Texture2D texture(width++, 1);
            auto png = texture.EncodeToPNG();
            // The temporary stream closes at the end of this statement, so the whole file is on
            // disk before the loader reads it.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        }
        Engine::Resources::AddRoot(dir_.Path().string());
    }
    // No written file has width 0, so 0 can stand for a missing texture and a failed lookup shows
    // up as a plain mismatch.
    static int Width(const std::shared_ptr<Engine::Texture2D>& t) { return t ? t->width() : 0; }

    TestSupport::TempDir dir_;
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
};

std::shared_ptr<Star> StarOf(const std::string& spectral, int id = 3) {
    auto r = std::make_shared<Data::Star>();
    r->Id = id;
    r->SpectralType = spectral;
    return Star::Create(r);
}

// G2V finds Star_G@2x, width 1. K0III has no Star_K picture here and an empty type has no letter,
// so both end at Star@2x, width 2.
TEST_F(IconLoaderTest, StarsBySpectralLetterFallingBackToTheGenericStar) {
    Icons({"Stars/Star_G@2x", "Stars/Star@2x", "Stars/Star"});
    LargeScreenLoader loader(nullptr);
    EXPECT_EQ(Width(loader.Icon(StarOf("G2V").get())), 1);
    EXPECT_EQ(Width(loader.Icon(StarOf("K0III").get())), 2);
    EXPECT_EQ(Width(loader.Icon(StarOf("").get())), 2);
    BaseSkyObjectIconLoader small(nullptr);
    // The base class may report a postfix of its own, so width 3 is expected only when that is
    // empty. No unscaled Star_G is written, which leaves the plain Star file.
    if (small.ScalePostfix().empty()) {
        EXPECT_EQ(Width(small.Icon(StarOf("G2V").get())), 3);
    }
    EXPECT_EQ(loader.Icon(nullptr), nullptr);
}

// Stars of one letter share the cached picture: each is handed a texture named after
// itself, and the cached one keeps its own name.
TEST_F(IconLoaderTest, StarsOfOneLetterEachGetTheirOwnNameOverTheSharedPicture) {
    Icons({"Stars/Star_G@2x"});
    LargeScreenLoader loader(nullptr);
    auto sun = StarOf("G2V", 7), alphaCen = StarOf("G2V", 8);
    auto first = loader.Icon(sun.get()), second = loader.Icon(alphaCen.get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "Star_7");
    EXPECT_EQ(second->name, "Star_8");
    auto cached = loader.LoadTexture("Stars", "Star_G@2x");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->name, "Star_G@2x");
    // Different pointers with equal pixels show that the star received a copy, not the cached
    // texture under a new name.
    EXPECT_NE(first.get(), cached.get());
    EXPECT_EQ(first->GetRawTextureData(), cached->GetRawTextureData());
    // Asking for the first star after the second would expose a single copy renamed for whichever
    // star came last.
    EXPECT_EQ(loader.Icon(sun.get())->name, "Star_7") << "asked again after another";
}

TEST_F(IconLoaderTest, AsteroidsByTagThenGenericAndPlanetsNamedByAddress) {
    Icons({"Asteroids/Ceres@2x", "Asteroids/Asteroid@2x", "Planets/Jupiter@2x", "Satellites/Default@2x"});
    // One record has a tag and the other has none, so ceres gets its own picture, width 1, and
    // nobody gets the generic asteroid, width 2.
    auto withTag = records_.Add<Data::Asteroid>(2000001, "Ceres", "Ceres");
    auto plain = records_.Add<Data::Asteroid>(2000002, "Nobody");
    SkyObjectsInfoProvider service(records_.provider());
    LargeScreenLoader loader(&service);
    auto model = SolarTestSupport::At(Morvane::MathLib::Vector3D(1, 0, 0));
    auto orbit = [&] { return std::make_shared<SolarOrbit>("o", nullptr, model, false, 1.0); };
    AsteroidSolarObject ceres(*withTag, orbit()), nobody(*plain, orbit());
    EXPECT_EQ(Width(loader.Icon(&ceres)), 1);
    EXPECT_EQ(Width(loader.Icon(&nobody)), 2);

    Data::Planet record;
    record.Id = 5;
    record.Name = "Jupiter";
    PlanetSolarObject jupiter(record, nullptr, model, false);
    auto icon = loader.Icon(&jupiter);
    ASSERT_EQ(Width(icon), 3);
    EXPECT_EQ(icon->name, "Planet_5");

    EXPECT_EQ(Width(loader.SatelliteIcon(std::nullopt)), 4);
    EXPECT_EQ(Width(loader.SatelliteIcon(std::string("nomodel"))), 4);
}

// A satellite is a mission too, yet it shows its model (else the generic satellite), never a
// mission's picture; a group shows the picture of its name.
TEST_F(IconLoaderTest, SatellitesByModelAndGroupsByName) {
    Icons({"Satellites/Default@2x", "Satellites/Hubble@2x", "Missions/ISS@2x", "SatelliteGroup/Starlink@2x"});
    LargeScreenLoader loader(nullptr);
    const char* line1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
    const char* line2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
    auto iss = std::make_shared<Satellite>(25544, 25544, "ISS", "1998-067A", nullptr, line1, line2);
    auto hubble = std::make_shared<Satellite>(20580, 20580, "Hubble", "1990-037B", nullptr, line1, line2);
    // Both satellites use the same orbit lines, so the model is what separates them. Without one,
    // iss gets Default at width 1, even though a mission picture with its name exists at width 3.
    hubble->ModelId = "Hubble";
    EXPECT_EQ(Width(loader.Icon(iss.get())), 1);
    EXPECT_EQ(Width(loader.Icon(hubble.get())), 2);
    SatelliteGroup starlink(7, "Starlink", {25544}, iss), other(8, "Other", {25544}, iss);
    auto icon = loader.Icon(&starlink);
    ASSERT_EQ(Width(icon), 4);
    EXPECT_EQ(icon->name, "SatelliteGroup_7");
    // Satellites/Default@2x is present but is not used for groups: a group whose name has no
    // picture gets null.
    EXPECT_EQ(loader.Icon(&other), nullptr);
}

} // namespace

namespace {

// The icons the build draws answer every fallback the loader knows.
TEST(GeneratedIcons, TheBuildDrawsTheGenericIcons) {
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    LargeScreenLoader loader(nullptr);
    for (auto [folder, name] : {std::pair{"Stars", "Star_G"},
                                {"Stars", "Star"},
                                {"Planets", "Jupiter"},
                                {"Asteroids", "Asteroid"},
                                {"Dwarfs", "Dwarf"},
                                {"Other", "Comet"},
                                {"Other", "MeteorShower"},
                                {"Satellites", "Default"},
                                {"SatelliteGroup", "Starlink"}}) {
        auto big = loader.LoadTexture(folder, std::string(name) + "@2x");
        auto small = loader.LoadTexture(folder, name);
        ASSERT_TRUE(big && small) << folder << "/" << name;
        EXPECT_EQ(big->width(), 64);
        EXPECT_EQ(small->width(), 32);
    }
    Engine::Resources::Reset();
}

} // namespace
