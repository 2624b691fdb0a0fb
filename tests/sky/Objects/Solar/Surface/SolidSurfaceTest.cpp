#include "sky/Objects/Solar/Surface/SolidSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Surface/PlanetMoonSurface.h"
#include "sky/Objects/Solar/Surface/SmallSurface.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;
using Morvane::LodResourceLoaderObject;
using Morvane::ResourceSourceType;

namespace {

constexpr auto Tpl = ResourceSourceType::EngineResource; // what the template gave
constexpr auto Shipped = ResourceSourceType::StreamingAssetsAssetBundle;
constexpr auto Pack = ResourceSourceType::LocalAssetBundle;

struct Solid : BodyTest {
    Solid() {
        PathManager::SmallSurfacePathPrefix = [] { return std::string("Small"); };
    }

    // A surface of kind T with a loader as its template would give it, on a body of that object.
    template <class T>
    LodResourceLoaderObject* Configure(std::shared_ptr<SolarObject> object, const std::string& mainTag) {
        auto* bodyNode = Engine::SceneObject::Create("Body");
        auto* body = bodyNode->AddComponent<SolarBody>();
        body->solarObject = std::move(object);
        auto* node = Engine::SceneObject::Create("Surface", bodyNode);
        auto* loader = node->AddComponent<LodResourceLoaderObject>();
        loader->texturesPath = "Planets";
        loader->meshPath = "FromTemplate";
        loader->meshType = loader->texturesType = Tpl;
        node->AddComponent<T>()->Init(body, time, nullptr, info, mainTag);
        return loader;
    }

    template <class O, class R>
    std::shared_ptr<SolarObject> Small(bool custom, bool textureType) {
        R record;
        record.Name = "small";
        auto o = std::make_shared<O>(record, nullptr);
        if (custom) o->ObjectModelType = SolarObject::ModelType::Custom;
        if (textureType) o->TextureType = SourceType::Local;
        return o;
    }
    std::shared_ptr<SolarObject> Comet(bool custom, bool textureType) {
        Data::Comet record;
        record.Name = "comet";
        auto o = std::make_shared<CometSolarObject>(record, nullptr, nullptr);
        if (custom) o->ObjectModelType = SolarObject::ModelType::Custom;
        if (textureType) o->TextureType = SourceType::Local;
        return o;
    }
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

void Expect(const LodResourceLoaderObject* l, const Row& r) {
    ASSERT_TRUE(l) << r.what;
    EXPECT_EQ(l->meshPath, r.mesh) << r.what;
    EXPECT_EQ(l->meshType, r.meshType) << r.what;
    EXPECT_EQ(l->texturesPath, r.textures) << r.what;
    EXPECT_EQ(l->texturesType, r.texturesType) << r.what;
}

TEST_F(Solid, EveryRowOfTheResourceTable) {
    Expect(Configure<SolidSurface>(Globe(false, true), "Earth"),
           {"planet, custom", "Planets/Earth", Tpl, "Planets/Earth", Tpl});
    Expect(Configure<SolidSurface>(Globe(false, false), "Earth"),
           {"planet, default", "Planets/Default", Tpl, "Planets/Earth", Tpl});
    Expect(Configure<SolidSurface>(Globe(true, true), "Io"), {"moon, custom", "Moons/Io", Tpl, "Moons/Io", Tpl});
    Expect(Configure<SolidSurface>(Globe(true, false), "Io"),
           {"moon, default", "Planets/Default", Tpl, "Moons/Io", Tpl});
    Expect(Configure<PlanetMoonSurface>(Globe(true, true), "Io"),
           {"planet moon, custom", "Small/PlanetMoons/Io", Pack, "Small/PlanetMoons/Io", Pack});
    Expect(Configure<PlanetMoonSurface>(Globe(true, false), "Io"),
           {"planet moon, other", "Planets/Default", Shipped, "Small/PlanetMoons/Io", Pack});

    using A = AsteroidSolarObject;
    using D = DwarfSolarObject;
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(true, true), "Vesta"),
           {"small, custom, texture type", "Small/Asteroids/Vesta", Pack, "Small/Asteroids/Vesta", Pack});
    Expect(Configure<SmallSurface>(Small<A, Data::Asteroid>(true, false), "Vesta"),
           {"small, custom", "Small/Asteroids/Vesta", Pack, "Planets/Default", Shipped});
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

TEST_F(Solid, ATagThatIsNotOnePlainNameNeverReachesAPath) {
    LogLines refused("SolidSurface.Join: ");
    for (const char* tag : {"../../Secrets", "a/b", "..", ""}) {
        auto* l = Configure<SolidSurface>(Globe(true, true), tag);
        EXPECT_EQ(l->meshPath, "") << tag;
        EXPECT_EQ(l->texturesPath, "") << tag;
    }
    EXPECT_EQ(refused.lines.size(), 8u);
}

TEST_F(Solid, OnlyExactlyALevelOfDetailLoaderIsConfiguredAndItAsksTheCamerasLevel) {
    auto* bodyNode = Engine::SceneObject::Create("Body");
    auto* body = bodyNode->AddComponent<SolarBody>();
    body->solarObject = Globe(false, false);
    auto* node = Engine::SceneObject::Create("Surface", bodyNode);
    node->AddComponent<Morvane::TemplateResourceLoaderObject>();
    auto* surface = node->AddComponent<SolidSurface>();
    surface->Init(body, time, nullptr, info, "Earth");
    EXPECT_EQ(surface->lodLoader(), nullptr);

    auto* loader = Configure<SolidSurface>(Globe(false, false), "Earth");
    ASSERT_TRUE(loader->NeededLOD);
    EXPECT_EQ(loader->NeededLOD(), 0); // no camera: level 0
    EXPECT_TRUE(loader->MaterialLoaded);
}

} // namespace
