#include "app/Objects/Solar/SolarScript.h"

#include "app/Objects/MissionsProvider.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Morvane::Noctilo::SolarScript;
using Morvane::Sky::SkyObjectType;

constexpr const char* kSolarLayer = R"({"name": "Solar", "components": [{"type": "Morvane.Noctilo.SolarScript",
    "fields": {"bodyTemplate": {"template": "Prefabs/SolarBody"}, "skyViewer": {"ref": "SkyViewer"}}}]})";
constexpr int kJupiter = 5, kIo = 54, kMoon = 31;

class SolarLayer : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(kSolarLayer);
        if (IsSkipped()) return;
        solar_ = Layer<SolarScript>("Solar");
        ASSERT_NE(solar_, nullptr);
        Frames(2);
    }
    bool Active(int id) {
        auto* point = solar_->GetSolarSceneObject(id);
        return point && point->sceneObject()->activeSelf();
    }
    std::map<SkyObjectType, int> CountByKind() {
        std::map<SkyObjectType, int> n;
        for (auto& p : solar_->sceneObjects)
            if (p) ++n[p->SkyObject()->type()];
        return n;
    }
    SolarScript* solar_ = nullptr;
};

TEST_F(SolarLayer, OneBodyPerSolarObjectInTheSetsOrder) {
    const auto bodies = objects_->SolarObjects();
    ASSERT_EQ(solar_->sceneObjects.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        ASSERT_TRUE(solar_->sceneObjects[i]);
        EXPECT_EQ(solar_->sceneObjects[i]->SkyObject(), bodies[i]) << i;
        EXPECT_EQ(solar_->sceneObjects[i]->sceneObject()->parent(), solar_->sceneObject());
    }
    EXPECT_EQ(solar_->GetSolarObject(kJupiter)->name, "Jupiter");
    EXPECT_EQ(solar_->GetSolarSceneObject(kJupiter)->sceneObject()->name(), "Jupiter");
    EXPECT_EQ(solar_->GetSolarSceneObject(123456789), nullptr);
}

TEST_F(SolarLayer, MoonsOffScreenAreSwitchedOffPlanetsAreKept) {
    // Zoomed in on the northern sky far from Jupiter: Io is off screen, Jupiter stays on.
    core_->LookAt(0, 30, 1.0);
    Frames(2);
    EXPECT_TRUE(Active(kJupiter));
    EXPECT_FALSE(Active(kIo));
    // The Moon is always needed.
    EXPECT_TRUE(Active(kMoon));
    // On Jupiter itself, one degree across: Io is drawn beside it.
    core_->LookAt(136.1, 54.7, 1.0);
    Frames(2);
    EXPECT_TRUE(Active(kJupiter));
    EXPECT_TRUE(Active(kIo));
    // The whole sky at once: Io is too small to tell apart from Jupiter and goes.
    core_->LookAt(136.1, 54.7, 90.0);
    Frames(2);
    EXPECT_FALSE(Active(kIo));
    EXPECT_TRUE(Active(kJupiter));
}

TEST_F(SolarLayer, ACatalogueReplacementRebuildsTheCometAndSelectsItAgain) {
    auto comets = objects_->SkyObjects<Morvane::Sky::SolarObject>(SkyObjectType::Comet);
    ASSERT_GE(comets.size(), 2u);
    const auto before = CountByKind();
    selection_.SelectedObject(comets[1]);
    auto* oldNode = solar_->GetSolarSceneObject(comets[1]->id());
    ASSERT_NE(oldNode, nullptr);
    const Engine::Ref<Engine::SceneObject> oldRef(oldNode->sceneObject());

    // The server sent new elements: new live objects under the same ids.
    auto fresh = Morvane::Sky::SolarConstructor::CreateEllipticals(SkyObjectType::Comet);
    objects_->Put(SkyObjectType::Comet, fresh);
    std::shared_ptr<Morvane::Sky::SolarObject> again;
    for (auto& c : fresh)
        if (c->id() == comets[1]->id()) again = c;
    ASSERT_NE(again, nullptr);
    objects_->Raise(SkyObjectType::Comet, {again});
    Frames(1);

    EXPECT_EQ(selection_.selected, again);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(CountByKind(), before);
    // Every comet body now draws a fresh object, none the replaced ones.
    for (auto& p : solar_->sceneObjects) {
        if (p->SkyObject()->type() != SkyObjectType::Comet) continue;
        EXPECT_EQ(objects_->SkyObject(SkyObjectType::Comet, p->SkyObject()->id()), p->SkyObject());
    }
}

TEST_F(SolarLayer, AReplacedSmallBodyNeverTakesAPlanetWithTheSameId) {
    // An asteroid that happens to share Jupiter's number.
    auto asteroids = Morvane::Sky::SolarConstructor::CreateEllipticals(SkyObjectType::Asteroid);
    ASSERT_FALSE(asteroids.empty());
    auto twin = asteroids.front();
    twin->id(kJupiter);
    objects_->Put(SkyObjectType::Asteroid, {twin});
    auto* jupiter = solar_->GetSolarSceneObject(kJupiter);
    ASSERT_NE(jupiter, nullptr);
    ASSERT_EQ(jupiter->SkyObject()->type(), SkyObjectType::Planet);
    const Engine::Ref<Engine::SceneObject> jupiterNode(jupiter->sceneObject());
    const auto before = CountByKind();
    solar_->UpdateSurface(SkyObjectType::Asteroid, {twin});
    Frames(1);
    EXPECT_TRUE(jupiterNode);
    auto after = CountByKind();
    EXPECT_EQ(after[SkyObjectType::Planet], before.at(SkyObjectType::Planet));
    EXPECT_EQ(after[SkyObjectType::Asteroid], before.at(SkyObjectType::Asteroid) + 1);
}

TEST_F(SolarLayer, ASelectedPlanetIsLeftAloneByASmallBodyRefresh) {
    auto jupiter = solar_->GetSolarObject(kJupiter);
    selection_.SelectedObject(jupiter);
    selection_.stores.clear();
    objects_->Raise(SkyObjectType::Asteroid, {});
    Frames(1);
    EXPECT_EQ(selection_.selected, jupiter);
    EXPECT_TRUE(selection_.stores.empty());
}

} // namespace

// The bodies read the rig through the layer's viewer, which the sky library's
// hook hands out too, and pick their templates by tag before type.
TEST_F(SolarLayer, BodiesReadTheRigAndTakeTheirTemplates) {
    ASSERT_TRUE(solar_->Viewer());
    EXPECT_EQ(Morvane::Sky::DezOdirBase::Viewer(), solar_->Viewer());
    EXPECT_TRUE(Morvane::Sky::DezOdirBase::ProjectionHighQuality());
    core_->LookAt(172.7, 58.4, 2.0);
    Frames(2);
    const double jd = viewer_->NowJd();
    struct Case {
        int id;
        const char* body;
    };
    for (const Case& c :
         {Case{kMoon, "Moon(Clone)"}, Case{kJupiter, "PlanetBody(Clone)"}, Case{kIo, "PlanetMoon(Clone)"}}) {
        auto* scene = solar_->GetSolarSceneObject(c.id);
        ASSERT_NE(scene, nullptr) << c.id;
        EXPECT_EQ(scene->Viewer(), solar_->Viewer()) << c.id;
        EXPECT_FLOAT_EQ(scene->Viewer()->PixelSize(*scene->solarObject, jd),
                        viewer_->PixelSize(scene->solarObject, jd));
        ASSERT_NE(scene->BodyObject(), nullptr) << c.id;
        EXPECT_EQ(scene->BodyObject()->sceneObject()->name(), c.body) << c.id;
        ASSERT_NE(scene->PointObject(), nullptr) << c.id;
    }
}

TEST_F(SolarLayer, TheLayerLetsGoOfTheHooksItBound) {
    ASSERT_EQ(Morvane::Sky::DezOdirBase::Viewer(), solar_->Viewer());
    EXPECT_TRUE(Morvane::Sky::MissionSurface::MissionsService);
    EXPECT_TRUE(Morvane::Sky::FakeLandSurface::FlyProgress);
    EXPECT_TRUE(Morvane::Sky::DezOdirBase::Instance().OnSurfaceEnabled.IsBound());
    Engine::Object::DestroyImmediate(solar_->sceneObject());
    solar_ = nullptr;
    EXPECT_EQ(Morvane::Sky::DezOdirBase::Viewer(), nullptr);
    EXPECT_FALSE(Morvane::Sky::DezOdirBase::ProjectionHighQuality());
    EXPECT_FALSE(Morvane::Sky::VisualState::GetColorByKey);
    EXPECT_FALSE(Morvane::Sky::MissionSurface::MissionsService);
    EXPECT_FALSE(Morvane::Sky::FakeLandSurface::FlyProgress);
    EXPECT_FALSE(Morvane::Sky::DezOdirBase::Instance().OnSurfaceEnabled.IsBound());
    EXPECT_FALSE(Morvane::Sky::DezOdirBase::Instance().OnSurfaceDisabled.IsBound());
}

TEST_F(SolarLayer, ABodysMissionsMarkerBringsItsMissionsInOnceAndTakesEveryMissionOut) {
    Morvane::Noctilo::MissionsProvider provider(std::string(R"([
        {"id": 9001, "parent": 31, "name": "Lander A", "modelTag": "MissionLander", "type": "landing",
         "latitude": 10, "longitude": 20},
        {"id": 9002, "parent": 31, "name": "Lander B", "modelTag": "MissionImpactor", "type": "landing",
         "latitude": -5, "longitude": 40},
        {"id": 9003, "parent": 4, "name": "Lander C", "modelTag": "MissionLander", "type": "landing",
         "latitude": 22, "longitude": -48}])"));
    auto moon = solar_->GetSolarObject(kMoon), mars = solar_->GetSolarObject(4);
    ASSERT_TRUE(moon && mars);
    moon->HasMissions = mars->HasMissions = true;
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> missions;
    for (const auto& body : {moon, mars})
        for (auto& m : Morvane::Sky::SolarConstructor::CreateMissions(body, &provider)) missions.push_back(m);
    ASSERT_EQ(missions.size(), 3u);
    objects_->Put(SkyObjectType::Mission, missions);
    auto marker = [](const std::shared_ptr<Morvane::Sky::SolarObject>& body) {
        auto* surface = Engine::SceneObject::Create("Missions")->AddComponent<Morvane::Sky::MissionsSurface>();
        surface->solarObject = body;
        return surface;
    };
    auto inLayer = [this] {
        std::vector<int> ids;
        for (const auto& p : solar_->sceneObjects)
            if (p && p->SkyObject()->type() == SkyObjectType::Mission) ids.push_back(p->SkyObject()->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    Morvane::Sky::MissionsSurface* moonMarker = marker(moon);
    moonMarker->Launch(true);
    EXPECT_EQ(inLayer(), (std::vector<int>{9001, 9002})) << "the Moon's missions, not Mars's";
    moonMarker->Launch(false);
    moonMarker->Launch(true); // opened again: each mission once
    marker(mars)->Launch(true);
    EXPECT_EQ(inLayer(), (std::vector<int>{9001, 9002, 9003}));

    // Closing a mission's own card, or that of a body without missions, keeps them.
    auto lander =
        std::dynamic_pointer_cast<Morvane::Sky::SolarObject>(objects_->SkyObject(SkyObjectType::Mission, 9001));
    selection_.SelectedObject(lander);
    marker(lander)->Launch(true);
    marker(lander)->Launch(false);
    auto earth = solar_->GetSolarObject(3);
    ASSERT_TRUE(earth);
    earth->HasMissions = false;
    Morvane::Sky::MissionsSurface* earthMarker = marker(earth);
    earthMarker->Launch(true);
    earthMarker->Launch(false);
    EXPECT_EQ(inLayer().size(), 3u);
    EXPECT_EQ(selection_.SelectedObject(), lander);

    moonMarker->Launch(false);
    Frames(1);
    EXPECT_TRUE(inLayer().empty()) << "every mission leaves, Mars's too";
    EXPECT_EQ(selection_.SelectedObject(), nullptr) << "the selected mission went with them";
}

// Comet designations such as "C/2020 F3" name a node and become path parts: the
// slash turns into '_', so no path is refused and the node keeps one name part.
TEST_F(SolarLayer, ACometDesignationWithASlashBecomesAPlainTag) {
    struct Case {
        const char* name;
        const char* tag;
    };
    for (const Case& c : {Case{"C/2020 F3 (NEOWISE)", "C_2020 F3 (NEOWISE)"}, Case{"1P/Halley", "1P_Halley"},
                          Case{"a\\b/c", "a_b_c"}, Case{"Ceres", "Ceres"}}) {
        const Morvane::Sky::SolarObject body(1, SkyObjectType::Comet, c.name, nullptr, 1.0, false);
        EXPECT_EQ(SolarScript::MainTag(body), c.tag) << c.name;
    }
    auto comets = objects_->SkyObjects<Morvane::Sky::SolarObject>(SkyObjectType::Comet);
    int slashed = 0;
    for (auto& comet : comets) {
        if (comet->name.find('/') == std::string::npos) continue;
        ++slashed;
        auto* scene = solar_->GetSolarSceneObject(comet->id());
        ASSERT_NE(scene, nullptr) << comet->name;
        EXPECT_EQ(scene->sceneObject()->name().find('/'), std::string::npos) << comet->name;
        EXPECT_EQ(scene->mainTag, SolarScript::MainTag(*comet));
    }
    EXPECT_GT(slashed, 0);
}
