/*
 * Checks how a surface turns the kind of its body, the model and texture types and a tag into the
 * mesh and texture paths of a level-of-detail loader. The fixture's Configure builds a body node
 * with a surface child and runs Init, after which the tests read the loader's fields. Other tests
 * put files under a temporary home or resource root first, because the choice of path, maps and
 * level depends on which files exist. Where something is missing or refused, they also count the
 * logged lines.
 */
#include "sky/Objects/Solar/Surface/SolidSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Resources/Resources.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Surface/PlanetMoonSurface.h"
#include "sky/Objects/Solar/Surface/SmallSurface.h"
#include "tests/common/TempDir.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"
#include "tests/support/TestHome.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace SurfaceFixture;
using Morvane::LodResourceLoaderObject;
using Morvane::ResourceSourceType;

namespace {

// A path means little without its source: "Planets/Default" is expected from the template's source
// in some rows and from the shipped bundles in others, so the rows check path and type as a pair.
constexpr auto Tpl = ResourceSourceType::EngineResource; // what the template gave
constexpr auto Shipped = ResourceSourceType::StreamingAssetsAssetBundle;
constexpr auto Pack = ResourceSourceType::LocalAssetBundle;

struct Solid : BodyTest {
    Solid() {
        // Replaces a shared path function, so the paths expected for small bodies start with plain
        // "Small" on whatever machine the tests run.
        PathManager::SmallSurfacePathPrefix = [] { return std::string("Small"); };
    }

    // A surface of kind T with a loader as its template would give it, on a body of that object.
    template <class T>
    LodResourceLoaderObject* Configure(std::shared_ptr<SolarObject> object, const std::string& mainTag) {
        auto* bodyNode = Engine::SceneObject::Create("Body");
        auto* body = bodyNode->AddComponent<SolarBody>();
        // The object has to be on the body before Init runs, as its kind and types decide the
        // paths.
        body->solarObject = std::move(object);
        auto* node = Engine::SceneObject::Create("Surface", bodyNode);
        auto* loader = node->AddComponent<LodResourceLoaderObject>();
        loader->texturesPath = "Planets";
        // Known starting values, set before Init. "FromTemplate" appears in no expected row, so a
        // mesh path that was left alone shows up as a mismatch.
        loader->meshPath = "FromTemplate";
        loader->meshType = loader->texturesType = Tpl;
        // Comes last: the loader must already sit on the node for the surface to find and
        // configure it.
        node->AddComponent<T>()->Init(body, time, nullptr, info, mainTag);
        return loader;
    }

    template <class O, class R>
    std::shared_ptr<SolarObject> Small(bool custom, bool textureType) {
        // A false flag leaves the type as the object's constructor set it; it does not set an
        // opposite value.
        R record;
        record.Name = "small";
        auto o = std::make_shared<O>(record, nullptr);
        if (custom) o->ObjectModelType = SolarObject::ModelType::Custom;
        if (textureType) o->TextureType = SourceType::Local;
        return o;
    }
    // Separate from Small because the comet's constructor takes a third argument.
    std::shared_ptr<SolarObject> Comet(bool custom, bool textureType) {
        Data::Comet record;
        record.Name = "comet";
        auto o = std::make_shared<CometSolarObject>(record, nullptr, nullptr);
        if (custom) o->ObjectModelType = SolarObject::ModelType::Custom;
        if (textureType) o->TextureType = SourceType::Local;
        return o;
    }
    // The object's own name does not steer the paths. They follow the tag given to Configure, so a
    // globe made here as Earth can be configured as "Mars" and is then expected to ask for Mars
    // maps.
    std::shared_ptr<SolarObject> Globe(bool moon, bool custom) {
        auto o = Planet(moon ? 501 : 3, moon ? "Io" : "Earth");
        o->IsMoon = moon;
        if (custom) o->ObjectModelType = SolarObject::ModelType::Custom;
        return o;
    }
};

struct Row {
    const char* what;
    std::string mesh;
    ResourceSourceType meshType;
    std::string textures;
    ResourceSourceType texturesType;
};

// The assertion returns from this helper only; the calling test carries on with its next row.
void Expect(const LodResourceLoaderObject* l, const Row& r) {
    ASSERT_TRUE(l) << r.what;
    EXPECT_EQ(l->meshPath, r.mesh) << r.what;
    EXPECT_EQ(l->meshType, r.meshType) << r.what;
    EXPECT_EQ(l->texturesPath, r.textures) << r.what;
    EXPECT_EQ(l->texturesType, r.texturesType) << r.what;
}

TEST_F(Solid, EveryRowOfTheResourceTable) {
    // For planets and moons the model type affects the mesh alone: custom takes the mesh under the
    // tag, default the shared "Planets/Default". The textures follow the tag in both cases, under
    // "Planets" or "Moons".
    Expect(Configure<SolidSurface>(Globe(false, true), "Earth"),
           {"planet, custom", "Planets/Earth", Tpl, "Planets/Earth", Tpl});
    Expect(Configure<SolidSurface>(Globe(false, false), "Earth"),
           {"planet, default", "Planets/Default", Tpl, "Planets/Earth", Tpl});
    Expect(Configure<SolidSurface>(Globe(true, true), "Io"), {"moon, custom", "Moons/Io", Tpl, "Moons/Io", Tpl});
    Expect(Configure<SolidSurface>(Globe(true, false), "Io"),
           {"moon, default", "Planets/Default", Tpl, "Moons/Io", Tpl});

    using A = AsteroidSolarObject;
    using D = DwarfSolarObject;
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(true, true), "Vesta"),
           {"small, custom, texture type", "Small/Asteroids/Vesta", Pack, "Small/Asteroids/Vesta", Pack});
    // Small bodies choose mesh and textures separately. With only a custom model the asteroid has
    // its own mesh and default textures; with only a texture type, further down, it is the other
    // way round.
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(true, false), "Vesta"),
           {"small, custom", "Small/Asteroids/Vesta", Pack, "Planets/Default", Shipped});
    // With neither flag, asteroids and dwarfs share one pack for their whole kind, whereas a comet
    // falls back to "Planets/Default" for both mesh and textures.
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(false, false), "Vesta"),
           {"asteroid default", "Small/Asteroids/Asteroid", Pack, "Small/Asteroids/Asteroid", Pack});
    Expect(Configure<SmallSurface>(Small<D, Data::Dwarf>(false, false), "Eris"),
           {"dwarf default", "Small/Dwarfs/Dwarf", Pack, "Small/Dwarfs/Dwarf", Pack});
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(false, true), "Vesta"),
           {"asteroid, texture type", "Planets/Default", Shipped, "Small/Asteroids/Vesta", Pack});
    Expect(Configure<SmallSurface>(Comet(false, false), "Halley"),
           {"comet default", "Planets/Default", Shipped, "Planets/Default", Shipped});
    Expect(Configure<SmallSurface>(Comet(false, true), "Halley"),
           {"comet, texture type", "Planets/Default", Shipped, "Small/Comets/Halley", Pack});
}

// A planet's moon reads its downloaded pack when there is one; without it the
// moon says once which pack is missing and takes the moon maps the build made.
TEST_F(Solid, APlanetMoonWithoutItsPackSaysSoOnceAndTakesTheBuiltMaps) {
    TestSupport::TempDir home;
    const char* earlier = std::getenv("NOCTILO_HOME");
    // The text is copied before setenv, which may invalidate the pointer that getenv returned.
    // Afterwards that pointer serves only to tell whether the variable was set.
    const std::string kept = earlier ? earlier : "";
    setenv("NOCTILO_HOME", home.Path().c_str(), 1);
    struct Case {
        const char* what;
        bool custom;
        const char* packFile; // under the data folder, or none
        // Its first field is overwritten with the case's own name before use.
        Row row;
    };
    // Presence is judged per moon and across levels: a Europa pack does nothing for Io, while an
    // Io pack at level 2 alone is enough. A pack also changes the source of the default mesh, from
    // the template's to the shipped bundles.
    const std::vector<Case> cases = {
        {"custom, no pack", true, nullptr, {"", "Moons/Io", Tpl, "Moons/Io", Tpl}},
        {"default, no pack", false, nullptr, {"", "Planets/Default", Tpl, "Moons/Io", Tpl}},
        {"a pack for another moon",
         true,
         "data/Small/PlanetMoons/Main/Europa00.bundle",
         {"", "Moons/Io", Tpl, "Moons/Io", Tpl}},
        {"custom, pack",
         true,
         "data/Small/PlanetMoons/Main/Io00.bundle",
         {"", "Small/PlanetMoons/Io", Pack, "Small/PlanetMoons/Io", Pack}},
        {"default, pack at level 2 only",
         false,
         "data/Small/PlanetMoons/Main/Io02.bundle",
         {"", "Planets/Default", Shipped, "Small/PlanetMoons/Io", Pack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the pack of the previous case, which would otherwise still be found in this one.
        std::filesystem::remove_all(home.Path() / "data");
        if (c.packFile) {
            std::filesystem::create_directories((home.Path() / c.packFile).parent_path());
            TestSupport::TempDir::Write(home.Path() / c.packFile, "not read here");
        }
        // Has to exist before Configure, since the line is logged while the surface is being
        // configured.
        LogLines named("PlanetMoonSurface.");
        Row row = c.row;
        row.what = c.what;
        Expect(Configure<PlanetMoonSurface>(Globe(true, c.custom), "Io"), row);
        // Matches Io00 and Io02 but not Europa00, so the case with the other moon's pack must log
        // the same line as the cases without one.
        if (c.packFile && std::string(c.packFile).find("/Io") != std::string::npos) {
            EXPECT_TRUE(named.lines.empty());
        } else {
            ASSERT_EQ(named.lines.size(), 1u);
            EXPECT_EQ(named.lines[0],
                      "PlanetMoonSurface.ConfigureLoader: no pack Small/PlanetMoons/Io, Io takes the built Moons/Io");
        }
    }
    // The home variable belongs to the whole process, so later tests would inherit the temporary
    // folder if it were not put back.
    if (earlier) {
        setenv("NOCTILO_HOME", kept.c_str(), 1);
    } else {
        TestSupport::RestoreProcessHome();
    }
}

TEST_F(Solid, ATagThatIsNotOnePlainNameNeverReachesAPath) {
    LogLines refused("SolidSurface.Join: ");
    for (const char* tag : {"../../Secrets", "a/b", "..", ""}) {
        // A custom model is used so that the tag would enter both paths; a default one would take
        // its mesh from "Planets/Default" and never put the tag to the test there.
        auto* l = Configure<SolidSurface>(Globe(true, true), tag);
        EXPECT_EQ(l->meshPath, "") << tag;
        EXPECT_EQ(l->texturesPath, "") << tag;
    }
    // Four tags, each refused once for the mesh and once for the textures, make 8 lines.
    EXPECT_EQ(refused.lines.size(), 8u);
}

TEST_F(Solid, OnlyExactlyALevelOfDetailLoaderIsConfiguredAndItAsksTheCamerasLevel) {
    // Built by hand because Configure adds a LodResourceLoaderObject itself, and this half needs a
    // node that carries a different loader.
    auto* bodyNode = Engine::SceneObject::Create("Body");
    auto* body = bodyNode->AddComponent<SolarBody>();
    body->solarObject = Globe(false, false);
    auto* node = Engine::SceneObject::Create("Surface", bodyNode);
    node->AddComponent<Morvane::TemplateResourceLoaderObject>();
    auto* surface = node->AddComponent<SolidSurface>();
    surface->Init(body, time, nullptr, info, "Earth");
    EXPECT_EQ(surface->lodLoader(), nullptr);

    auto* loader = Configure<SolidSurface>(Globe(false, false), "Earth");
    // Checked before the call on the next line, which needs the callback to be set.
    ASSERT_TRUE(loader->NeededLOD);
    EXPECT_EQ(loader->NeededLOD(), 0); // no camera: level 0
    EXPECT_TRUE(loader->MaterialLoaded);
}

// Built-in resources made for one test: each name gets the levels 00 up to its top.
struct BuiltResources {
    // The top level is included: a top of 2 writes three files, ending in 00, 01 and 02. The files
    // are written before the folder becomes a root, and the Reset just ahead of AddRoot drops
    // roots added earlier, so built files from elsewhere cannot fill a gap.
    explicit BuiltResources(const std::vector<std::pair<std::string, int>>& levels) {
        for (const auto& [name, top] : levels)
            for (int lod = 0; lod <= top; ++lod) {
                const auto file = dir.Path() / (name + (lod < 10 ? "0" : "") + std::to_string(lod) + ".png");
                // Names such as "Planets/Main/Earth" contain folders, which must exist before the
                // file can be written.
                std::filesystem::create_directories(file.parent_path());
                TestSupport::TempDir::Write(file, "not decoded here");
            }
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(dir.Path().string());
    }
    // The body of the destructor runs before the members are destroyed, so the root is dropped
    // while its folder still exists.
    ~BuiltResources() { Engine::Resources::Reset(); }
    TestSupport::TempDir dir;
};

// The loader is asked only for the maps that were built, never above the
// level all of them and the mesh reach; a body whose main map or mesh is
// missing says so once and stays unloaded, so it stays a point.
TEST_F(Solid, OnlyBuiltMapsAndLevelsAreAskedForAndAMissingMainMapKeepsAPoint) {
    struct Case {
        const char* what;
        const char* tag;
        std::vector<std::pair<std::string, int>> built;
        std::vector<std::string> names;
        int cap;
        const char* missing; // the one line naming what is missing, or none
    };
    // The cap is the lowest top level among the mesh and the maps found: for Earth the tops are 4,
    // 3 and 2, which gives 2. A mesh can be the limit as well, as with a sphere that ends at level
    // 1. In rows that expect a missing file, the names and the cap are not compared.
    const std::vector<Case> cases = {
        {"day and night maps",
         "Earth",
         {{"Planets/Default", 4}, {"Planets/Main/Earth", 3}, {"Planets/Night/Earth", 2}},
         {"Main", "Night"},
         2,
         nullptr},
        {"main map only", "Mars", {{"Planets/Default", 4}, {"Planets/Main/Mars", 4}}, {"Main"}, 4, nullptr},
        {"the sphere has fewer levels",
         "Mars",
         {{"Planets/Default", 1}, {"Planets/Main/Mars", 3}},
         {"Main"},
         1,
         nullptr},
        {"no main map",
         "Sun",
         {{"Planets/Default", 4}, {"Planets/Night/Sun", 2}},
         {},
         INT32_MAX,
         "SolidSurface.LoadResources: no map Planets/Main/Sun, Sun stays a point"},
        {"no mesh",
         "Mars",
         {{"Planets/Main/Mars", 3}},
         {},
         INT32_MAX,
         "SolidSurface.LoadResources: no mesh Planets/Default, Mars stays a point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built before the surface loads, and torn down at the end of each pass, so no case sees
        // the files of another.
        BuiltResources built(c.built);
        LogLines named("SolidSurface.LoadResources: ");
        auto* loader = Configure<SolidSurface>(Globe(false, false), c.tag);
        auto* surface = loader->sceneObject()->GetComponent<SolidSurface>();
        ASSERT_NE(surface, nullptr);
        surface->LoadResources();
        // The second call is deliberate: a surface that reported the missing file on each call
        // would log two lines and fail the count below.
        surface->LoadResources();
        EXPECT_EQ(surface->MainResourceMissing(), c.missing != nullptr);
        if (c.missing) {
            ASSERT_EQ(named.lines.size(), 1u);
            EXPECT_EQ(named.lines[0], c.missing);
            EXPECT_FALSE(surface->IsReady());
            // The loader must not have been started at all when the main map or the mesh is
            // missing.
            EXPECT_FALSE(loader->IsLoading);
            continue;
        }
        EXPECT_TRUE(named.lines.empty());
        // Guards the dereference on the next line, as the list of names may be unset.
        ASSERT_TRUE(loader->materialTextureNames);
        EXPECT_EQ(*loader->materialTextureNames, c.names);
        EXPECT_EQ(surface->LevelCap(), c.cap);
        EXPECT_EQ(loader->NeededLOD(), 0); // no camera: level 0, within every cap
    }
}

} // namespace
