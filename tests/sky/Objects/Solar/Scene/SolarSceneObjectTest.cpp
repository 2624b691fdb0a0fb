#include "sky/Objects/Solar/Scene/SolarSceneObject.h"

#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Objects/Solar/Surface/PointBody.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

// Registers a prefab whose root carries a body of type T with the given main surfaces. The builder
// runs later, after this function has returned, so it holds its own copy of the list.
template <class T>
void BodyTemplate(const std::string& name, std::vector<std::string> surfaces) {
    Engine::Template::RegisterBuilder("Prefabs/Solar/" + name, [surfaces](Engine::SceneObject& root) {
        root.AddComponent<T>()->mainSurfaceNames = surfaces;
    });
}

// Registers one template for each kind of body, with differing surfaces, so that a test can tell
// from HasSurface which template was chosen: BumpCloud marks Earth, and Halo marks PlanetMoon.
struct Scene : BodyTest {
    Scene() {
        RegisterSurfaceTemplates({"Point", "Moon"});
        BodyTemplate<PointBody>("Point", {"Point"});
        BodyTemplate<PointBody>("MissionPoint", {"Point"});
        BodyTemplate<SolarBody>("PlanetBody", {"Solid"});
        BodyTemplate<SolarBody>("Mission", {"Solid"});
        BodyTemplate<SolarBody>("LandingMission", {"Solid"});
        BodyTemplate<SolarBody>("Earth", {"Solid", "BumpCloud"});
        BodyTemplate<SolarBody>("Moon", {"Moon"});
        BodyTemplate<SolarBody>("PlanetMoon", {"Halo"});
        // The callback reaches the navigator through this fixture, so the destructor has to reset
        // DezOdirBase before the fixture's members are gone.
        DezOdirBase::Instance().GetNavigator.Set([this] { return std::shared_ptr<INavigator>(navigator); });
    }
    ~Scene() override {
        DezOdirBase::ResetForTests();
        // This hook is static and would otherwise stay switched on for the tests that follow.
        VisualState::SupportPreloadSelectedObject = nullptr;
    }

    // All objects made in one test share the fixture's viewer, info and time, so changing the
    // pixel size or the shown body affects each of them at the next step. Properties of the body
    // that decide its template must be set before this call.
    SolarSceneObject* Make(std::shared_ptr<SolarObject> object, std::vector<std::string> tags = {}) {
        auto* node = Engine::SceneObject::Create("Solar");
        auto* scene = node->AddComponent<SolarSceneObject>();
        scene->Create(std::move(object), time, viewer, info, "Main", std::move(tags));
        return scene;
    }
    static TestSurface* Main(BaseBody* body) { return dynamic_cast<TestSurface*>(body->Surfaces().at(0).second.get()); }
    static bool Active(BaseBody* body) { return body->sceneObject()->activeSelf(); }

    std::shared_ptr<SolarTestSupport::ScriptedNavigator> navigator =
        std::make_shared<SolarTestSupport::ScriptedNavigator>();
    std::shared_ptr<ScriptedViewer> viewer = std::make_shared<ScriptedViewer>();
};

// The threshold itself still counts as a point; only a larger size starts the loading. The point
// then stays until the surface is ready, and the two overlap while they fade.
TEST_F(Scene, AtTheMinimumPixelSizeItIsAPointOnePixelMoreLoadsAndTheSurfaceShowsWhenReady) {
    auto planet = Planet(4, "Mars");
    const float threshold = SolarObjectExtensions::MinAllowablePixelSize(planet.get());
    viewer->pixels = threshold;
    auto* scene = Make(planet);
    BaseBody* surface = scene->BodyObject();
    ASSERT_TRUE(surface);
    // Held back before the first step, so that the states of loading and being ready can be seen
    // apart.
    Main(surface)->ready = false;
    player.Steps(3);
    EXPECT_TRUE(scene->IsPoint());
    EXPECT_TRUE(Active(scene->PointObject()));
    EXPECT_FALSE(Active(surface));
    EXPECT_EQ(Main(surface)->loads, 0);

    viewer->pixels = threshold + 1;
    player.Steps(3);
    EXPECT_FALSE(scene->IsPoint());
    EXPECT_GT(Main(surface)->loads, 0);
    EXPECT_FALSE(Active(surface)); // not ready: the point stays

    Main(surface)->ready = true;
    player.Step();
    EXPECT_TRUE(Active(surface));
    EXPECT_TRUE(Active(scene->PointObject())); // cross-fading
    // Sixty steps of a sixtieth make one second, enough for the cross-fade to end. Only then is
    // the point hidden and its surface unloaded.
    player.Steps(60, 1.0 / 60);
    EXPECT_EQ(surface->Opacity(), 1.0f);
    EXPECT_FALSE(Active(scene->PointObject()));
    EXPECT_GT(Main(scene->PointObject())->unloads, 0);
}

TEST_F(Scene, ATagTemplateWinsOverTheTypeAndUnsafeTagsAreSkipped) {
    // The tags are tried in order: the first is a path and is skipped, the second names no
    // registered template, and the third matches.
    auto* scene = Make(Planet(3, "Earth"), {"../Scenes/Main", "NoSuchTemplate", "Earth"});
    ASSERT_TRUE(scene->BodyObject());
    EXPECT_TRUE(scene->BodyObject()->HasSurface("BumpCloud"));
    EXPECT_EQ(scene->sceneObject()->name(), "Main");

    // With no usable tag the choice falls back to the body's type, here the plain PlanetBody,
    // which has no clouds.
    auto* typed = Make(Planet(4, "Mars"), {"NoSuchTemplate"});
    ASSERT_TRUE(typed->BodyObject());
    EXPECT_FALSE(typed->BodyObject()->HasSurface("BumpCloud"));

    auto io = Planet(501, "Io");
    io->IsMoon = true;
    auto* moonOfAPlanet = Make(io);
    ASSERT_TRUE(moonOfAPlanet->BodyObject());
    EXPECT_TRUE(moonOfAPlanet->BodyObject()->HasSurface("Halo")); // "PlanetMoon"
}

// The two settings differ: without a model there is neither surface nor point, while an
// unselectable body loses only the surface and remains a point even at 500 pixels.
TEST_F(Scene, ObjectsWithoutAModelOrNotSelectableGetNoSurface) {
    auto none = Planet(4, "Mars");
    none->ObjectModelType = SolarObject::ModelType::None;
    auto* bare = Make(none);
    EXPECT_FALSE(bare->BodyObject());
    EXPECT_FALSE(bare->PointObject());

    auto unselectable = Planet(4, "Mars");
    unselectable->IsSelectable = false;
    viewer->pixels = 500;
    auto* point = Make(unselectable);
    EXPECT_FALSE(point->BodyObject());
    ASSERT_TRUE(point->PointObject());
    player.Steps(2);
    EXPECT_TRUE(point->IsPoint());
    EXPECT_TRUE(Active(point->PointObject()));
}

TEST_F(Scene, AnUnselectableBodysCardSectionMakesAGlobeForItsCloseViewThatGoesWithTheView) {
    auto earth = Planet(3, "Earth");
    earth->IsSelectable = false;
    viewer->pixels = 500;
    auto* scene = Make(earth);
    player.Steps(2);
    EXPECT_FALSE(scene->BodyObject()) << "standing on it, no globe however large";
    EXPECT_TRUE(scene->IsPoint());

    // Both are needed for a close view: the card is open, and it shows this very body.
    info->infoMode = true;
    info->shown = earth;
    BaseBody* globe = scene->CloseViewBody();
    ASSERT_TRUE(globe);
    EXPECT_EQ(scene->CloseViewBody(), globe) << "one globe for two asks";
    EXPECT_TRUE(scene->IsPoint()) << "the card's plain view keeps the sky's look";
    // The globe alone does not end the point state; switching it to this surface mode does.
    globe->SurfaceMode("InteriorMode");
    EXPECT_FALSE(scene->IsPoint());
    player.Steps(3);
    EXPECT_TRUE(Active(globe));

    // A flight out still running keeps it; at rest on the sky it goes.
    info->infoMode = false;
    // Three states follow one another: with the view closed but the flight still running, the
    // globe exists although the object counts as a point again; once the flight ends, the globe is
    // removed. After that the old pointer must not be used, so the checks ask the scene object.
    info->animating = true;
    player.Steps(2);
    EXPECT_EQ(scene->BodyObject(), globe);
    EXPECT_TRUE(scene->IsPoint());
    info->animating = false;
    player.Steps(2);
    EXPECT_FALSE(scene->BodyObject());
    EXPECT_TRUE(scene->IsPoint());
    EXPECT_TRUE(Active(scene->PointObject()));

    // Another body shown in the card makes none for this one go on living.
    info->infoMode = true;
    ASSERT_TRUE(scene->CloseViewBody());
    scene->BodyObject()->SurfaceMode("InteriorMode");
    // The card stays open here, so it is the change of the shown body alone that removes the
    // globe.
    info->shown = Planet(4, "Mars");
    player.Steps(2);
    EXPECT_FALSE(scene->BodyObject());

    // A body the sky draws anyway keeps its own globe through it all.
    auto* mars = Make(Planet(4, "Mars"));
    BaseBody* own = mars->BodyObject();
    ASSERT_TRUE(own);
    EXPECT_EQ(mars->CloseViewBody(), own);
    info->infoMode = false;
    player.Steps(2);
    EXPECT_EQ(mars->BodyObject(), own);
}

// A lander's orbit is Stationary with the Moon as its parent, and showing the lander in the card
// holds the Moon's surface active although the viewer reports it as not visible.
TEST_F(Scene, AMissionLandedOnTheMoonKeepsItsSurfaceWhileShownEvenWhenTheMoonIsNotVisible) {
    auto moon = SolarTestSupport::Body(301, SkyObjectType::Planet, SolarTestSupport::At({60, 0, 0}), 1737);
    moon->name = "Moon";
    moon->IsMoon = true;
    auto orbit = std::make_shared<SolarOrbit>("landed", moon, SolarOrbit::OrbitType::Stationary,
                                              SolarTestSupport::At({0, 0.27, 0}), false, 1.0);
    auto lander = std::make_shared<SolarObject>(900, SkyObjectType::Mission, "Lander", orbit, 0.001, false);
    viewer->pixels = 300;
    auto* scene = Make(moon, {"Moon"});
    ASSERT_TRUE(scene->BodyObject());
    EXPECT_TRUE(scene->BodyObject()->HasSurface("Moon")); // its tag names its template
    // Enough steps for the surface to replace the point, so the later checks start from an active
    // globe.
    player.Steps(40);
    ASSERT_TRUE(Active(scene->BodyObject()));

    info->shown = lander;
    viewer->visible = false;
    player.Steps(40);
    EXPECT_TRUE(Active(scene->BodyObject()));
    // With nothing shown any more, the lack of visibility takes effect and the surface is switched
    // off once the steps have run.
    info->shown = nullptr;
    player.Steps(60);
    EXPECT_FALSE(Active(scene->BodyObject()));

    auto* landing = Make(lander);
    ASSERT_TRUE(landing->BodyObject());
    EXPECT_EQ(dynamic_cast<SolarBody*>(landing->BodyObject())->shift, Engine::Vector3(0, 0.25f, 0));
}

// No step is taken before the first checks, so they see the form chosen at creation. At the same
// 400 pixels the satellite begins as a point and Mars as a surface; a surface that is not ready
// makes a planet begin as a point too.
TEST_F(Scene, ASatelliteStartsAsAPointEvenWhenLargeAndThenGrows) {
    auto earth = Planet(3, "Earth");
    auto satellite =
        std::make_shared<Satellite>(25544, 25544, "ISS", "1998-067A", earth,
                                    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                                    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
    viewer->pixels = 400;
    auto* scene = Make(satellite);
    ASSERT_TRUE(scene->BodyObject());
    EXPECT_FALSE(Active(scene->BodyObject()));

    auto* planet = Make(Planet(4, "Mars"));
    EXPECT_TRUE(Active(planet->BodyObject())); // any other body starts in its surface form, when ready

    auto unready = Planet(5, "Jupiter");
    BodyTemplate<SolarBody>("Unready", {"Solid"});
    Engine::Template::RegisterBuilder("Prefabs/Solar/Surface/UnreadySurface", [](Engine::SceneObject& root) {
        root.AddComponent<TestSurface>()->ready = false;
    });
    // Sends the Solid surface to the prefab that never becomes ready by itself. The loader is
    // reset after this so that it does not go on using what it resolved earlier, and both are put
    // back afterwards because they are shared state.
    PathManager::SurfacePath = [](const std::string& name) {
        return name == "Solid" ? std::string("Prefabs/Solar/Surface/UnreadySurface") : std::string();
    };
    SurfaceLoader::ResetForTests();
    auto* waiting = Make(unready, {"Unready"});
    EXPECT_FALSE(Active(waiting->BodyObject())); // nothing loaded yet: it starts as a point
    PathManager::SurfacePath = nullptr;
    SurfaceLoader::ResetForTests();

    player.Steps(40);
    EXPECT_TRUE(Active(scene->BodyObject()));
}

// Being selected makes a body busy: its surface is loaded although one pixel keeps it a point, and
// it is not unloaded while the selection lasts.
TEST_F(Scene, BusyObjectsArePreloadedAsPointsAndKeepTheirResources) {
    VisualState::SupportPreloadSelectedObject = [] { return true; };
    auto planet = Planet(4, "Mars");
    // The callback holds its own reference to the planet until the selection is replaced below.
    DezOdirBase::Instance().GetSelectedObject.Set(
        [planet] { return std::shared_ptr<Morvane::Sky::SkyObject>(planet); });
    viewer->pixels = 1;
    auto* scene = Make(planet);
    TestSurface* globe = Main(scene->BodyObject());
    globe->ready = false;
    player.Steps(2);
    EXPECT_GT(globe->loads, 0); // selected: loaded while still a point
    // A ready surface that is not shown would normally be released, as the last check proves; here
    // the selection is the only thing that keeps it.
    globe->ready = true;
    player.Steps(2);
    EXPECT_EQ(globe->unloads, 0); // ready and selected: kept

    DezOdirBase::Instance().GetSelectedObject.Set([] { return std::shared_ptr<Morvane::Sky::SkyObject>(); });
    player.Steps(2);
    EXPECT_GT(globe->unloads, 0); // no longer busy and not shown: released
}

} // namespace
