/*
 * Drives the SolarScript layer through a scene built from JSON and checks which body nodes it
 * holds, shows and drops. The fixture builds the layer and runs two frames; the tests then turn
 * the view through core_, swap or announce live objects through objects_, or select through
 * selection_, and read the outcome from the layer's sceneObjects. Where a change is left to the
 * frame loop, Frames has to run between the change and the checks. The last tests cover the static
 * hooks on DezOdirBase and VisualState, which the layer fills while it lives and empties when
 * destroyed.
 */
#include "app/Objects/Solar/SolarScript.h"

#include "app/Objects/MissionsProvider.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Morvane::Noctilo::SolarScript;
using Morvane::Sky::SkyObjectType;

// The layer defines no SkyViewer node of its own, so that reference has to resolve to something
// outside this JSON.
constexpr const char* kSolarLayer = R"({"name": "Solar", "components": [{"type": "Morvane.Noctilo.SolarScript",
    "fields": {"bodyTemplate": {"template": "Prefabs/SolarBody"}, "skyViewer": {"ref": "SkyViewer"}}}]})";
// The mission catalogue below repeats two of these ids as "parent" (5 for Juno, 31 for Luna 9), so
// they have to change together.
constexpr int kJupiter = 5, kIo = 54, kMoon = 31;

class SolarLayer : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(kSolarLayer);
        // A skip raised inside Build only leaves Build, so SetUp has to return by itself;
        // otherwise the lookup below would turn a skip into a failure.
        if (IsSkipped()) return;
        solar_ = Layer<SolarScript>("Solar");
        ASSERT_NE(solar_, nullptr);
        Frames(2);
    }
    // False means either no node for the id or a node switched off. A test that expects false
    // needs another check to show that the node exists.
    bool Active(int id) {
        auto* point = solar_->GetSolarSceneObject(id);
        return point && point->sceneObject()->activeSelf();
    }
    // Empty slots are passed over, and a kind without bodies gets no key at all. On the result,
    // before.at(kind) therefore throws for an absent kind, while after[kind] gives 0.
    std::map<SkyObjectType, int> CountByKind() {
        std::map<SkyObjectType, int> n;
        for (auto& p : solar_->sceneObjects)
            if (p) ++n[p->SkyObject()->type()];
        return n;
    }
    // Not owned here: the component goes when its node is destroyed, after which this pointer must
    // not be used.
    SolarScript* solar_ = nullptr;
};

TEST_F(SolarLayer, OneBodyPerSolarObjectInTheSetsOrder) {
    const auto bodies = objects_->SolarObjects();
    ASSERT_EQ(solar_->sceneObjects.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        ASSERT_TRUE(solar_->sceneObjects[i]);
        // Compares addresses, so an equal copy of the body would fail; the layer has to hold the
        // very object from the set.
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
    // This also shows that Io has a node, so the earlier false meant switched off and not missing.
    EXPECT_TRUE(Active(kIo));
    // The whole sky at once: Io is too small to tell apart from Jupiter and goes.
    core_->LookAt(136.1, 54.7, 90.0);
    // The direction is the same as in the step before and only the width grows, from 1 to 90, so
    // Io's change comes from scale alone.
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
    // Turns false once the node is destroyed, which the raw oldNode pointer could not tell.
    const Engine::Ref<Engine::SceneObject> oldRef(oldNode->sceneObject());

    // The server sent new elements: new live objects under the same ids.
    auto fresh = Morvane::Sky::SolarConstructor::CreateEllipticals(SkyObjectType::Comet);
    objects_->Put(SkyObjectType::Comet, fresh);
    std::shared_ptr<Morvane::Sky::SolarObject> again;
    for (auto& c : fresh)
        if (c->id() == comets[1]->id()) again = c;
    ASSERT_NE(again, nullptr);
    // The notice names one comet although the whole set was replaced, yet the loop at the end
    // requires each comet body in the layer to come from the new set.
    objects_->Raise(SkyObjectType::Comet, {again});
    Frames(1);

    // The old and new comet share an id but not an address, so this passes only if the selection
    // moved to the new object.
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
    // Calls the layer directly with the twin. Matching by id alone would find Jupiter's node under
    // 5 and replace it; the type has to match as well.
    solar_->UpdateSurface(SkyObjectType::Asteroid, {twin});
    Frames(1);
    EXPECT_TRUE(jupiterNode);
    auto after = CountByKind();
    EXPECT_EQ(after[SkyObjectType::Planet], before.at(SkyObjectType::Planet));
    // No asteroid in the layer had id 5, so the twin replaces nothing and the count goes up by
    // exactly one.
    EXPECT_EQ(after[SkyObjectType::Asteroid], before.at(SkyObjectType::Asteroid) + 1);
}

TEST_F(SolarLayer, ASelectedPlanetIsLeftAloneByASmallBodyRefresh) {
    auto jupiter = solar_->GetSolarObject(kJupiter);
    selection_.SelectedObject(jupiter);
    // Cleared after selecting Jupiter, so anything found here at the end came from the refresh.
    // Checking selected alone would miss a body that was dropped and then chosen again.
    selection_.stores.clear();
    objects_->Raise(SkyObjectType::Asteroid, {});
    Frames(1);
    EXPECT_EQ(selection_.selected, jupiter);
    EXPECT_TRUE(selection_.stores.empty());
}

// A body's missions surface brings the craft about that body into the layer, once however often it
// opens, and takes every craft out when it closes, with the selection that held one.
TEST_F(SolarLayer, TheMissionsSurfaceBringsItsBodysCraftInAndTakesThemOut) {
    Morvane::Noctilo::MissionsProvider catalogue(std::string(R"([
        {"id": 2007, "parent": 5, "name": "Juno", "modelTag": "MissionOrbiter", "type": "orbit", "epoch": 2460676.5,
         "period": 0.146475017, "semiMajorAxis": 0.02756451, "eccentricity": 0.981644159, "inclination": 90,
         "ascendingNode": 0, "argOfPericenter": 270, "meanAnomaly": 180},
        {"id": 1101, "parent": 31, "name": "Luna 9", "modelTag": "MissionLander", "type": "landing",
         "latitude": 7.08, "longitude": -64.37}])"));
    auto jupiter = solar_->GetSolarObject(kJupiter);
    auto moon = solar_->GetSolarObject(kMoon);
    ASSERT_TRUE(jupiter && moon);
    std::vector<std::shared_ptr<Morvane::Sky::SolarObject>> craft;
    // Jupiter goes first, so craft.front() is Juno, which the selection step further down relies
    // on.
    for (const auto& body : {jupiter, moon})
        for (auto& m : Morvane::Sky::SolarConstructor::CreateMissions(body, &catalogue)) craft.push_back(m);
    ASSERT_EQ(craft.size(), 2u);
    objects_->Put(SkyObjectType::Mission, craft);
    const auto missionsInLayer = [&] {
        std::vector<int> ids;
        for (auto& p : solar_->sceneObjects)
            if (p && p->SkyObject()->type() == SkyObjectType::Mission) ids.push_back(p->SkyObject()->id());
        return ids;
    };
    // Putting missions into the set is not enough to bring them into the layer; a surface has to
    // open first.
    ASSERT_TRUE(missionsInLayer().empty());
    auto* body = solar_->GetSolarSceneObject(kJupiter)->BodyObject();
    ASSERT_NE(body, nullptr);
    auto* surface = Engine::SceneObject::Create("Missions")->AddComponent<Morvane::Sky::MissionsSurface>();
    surface->baseBody = body;
    surface->Launch(true);
    // The second opening must not add Juno again: the list stays {2007}, not {2007, 2007}, and
    // Luna 9 stays out because its parent is 31.
    surface->Launch(true);
    EXPECT_EQ(missionsInLayer(), std::vector<int>{2007});
    auto* juno = solar_->GetSolarSceneObject(2007);
    ASSERT_NE(juno, nullptr);
    EXPECT_EQ(juno->sceneObject()->parent(), solar_->sceneObject());
    // Another kind of surface opening asks for nothing.
    Morvane::Sky::DezOdirBase::SurfaceEnabled(body->GetSurface("Main"));
    EXPECT_EQ(missionsInLayer(), std::vector<int>{2007});

    const Engine::Ref<Engine::SceneObject> junoNode(juno->sceneObject());
    selection_.SelectedObject(craft.front());
    surface->Launch(false);
    Frames(1);
    EXPECT_TRUE(missionsInLayer().empty());
    EXPECT_FALSE(junoNode);
    EXPECT_EQ(selection_.selected, nullptr);
    // The test created this node itself, outside the layer, so it removes it itself.
    Engine::Object::DestroyImmediate(surface->sceneObject());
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
    // Read once, so both pixel sizes below are worked out for the same instant.
    const double jd = viewer_->NowJd();
    struct Case {
        int id;
        const char* body;
    };
    // The Moon and Io both circle a planet, yet the Moon gets a template of its own while Io takes
    // the general one for moons.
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
    // Shows that the hook is bound to this layer beforehand, so the null below is the result of
    // destroying it.
    ASSERT_EQ(Morvane::Sky::DezOdirBase::Viewer(), solar_->Viewer());
    Engine::Object::DestroyImmediate(solar_->sceneObject());
    // The component went with its node, so the fixture's pointer is cleared rather than left
    // dangling.
    solar_ = nullptr;
    EXPECT_EQ(Morvane::Sky::DezOdirBase::Viewer(), nullptr);
    EXPECT_FALSE(Morvane::Sky::DezOdirBase::ProjectionHighQuality());
    EXPECT_FALSE(Morvane::Sky::VisualState::GetColorByKey);
}

// Comet designations such as "C/2020 F3" name a node and become path parts: the
// slash turns into '_', so no path is refused and the node keeps one name part.
TEST_F(SolarLayer, ACometDesignationWithASlashBecomesAPlainTag) {
    struct Case {
        const char* name;
        const char* tag;
    };
    // The third name is a\b/c once the C++ escape is read, so a backslash turns into '_' just as a
    // slash does, giving a_b_c. A name with neither, such as Ceres, comes through unchanged.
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
    // Without this, a comet set with no slashed names would skip the whole loop and pass with
    // nothing checked.
    EXPECT_GT(slashed, 0);
}
