/*
 * Checks surfaces that show a loaded model: which model a mission or UFO uses, how tints reach its
 * materials, and when the fake landscape appears. The components are placed on nodes by hand and
 * the loader is given its model or only configured, so no content is read. Several classes take
 * their input from static hooks or a shared singleton, which have to be put back after use so that
 * they do not reach the next test.
 */
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/Objects/UFOSolarObject.h"
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Objects/Solar/Surface/UFOSurface.h"
#include "sky/Scene/IInfoState.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;

TEST(MissionRules, ModelsAndTheDayNightShadowMix) {
    // With the first argument true only the optional name counts, and a missing or empty one gives
    // Default. With it false the third argument wins, and the tag is used when that is empty.
    EXPECT_EQ(MissionSurface::ModelFor(true, std::nullopt, "", "Tag"), "Default");
    EXPECT_EQ(MissionSurface::ModelFor(true, std::string(""), "", "Tag"), "Default");
    EXPECT_EQ(MissionSurface::ModelFor(true, std::string("iss"), "", "Tag"), "iss");
    EXPECT_EQ(MissionSurface::ModelFor(false, std::nullopt, "MissionLander", "Tag"), "MissionLander");
    EXPECT_EQ(MissionSurface::ModelFor(false, std::nullopt, "", "Apollo11"), "Apollo11");
    const Engine::Vector2 dark(0.5f, 0.5f), light(0.2f, 0.8f);
    const struct {
        float dot, x, y;
    } cases[] = {{-1, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0, 0.35f, 0.65f}, {0.5f, 0.2f, 0.8f}, {1, 0.2f, 0.8f}};
    for (const auto& c : cases) {
        const Engine::Vector2 s = MissionSurface::ShadowMix(c.dot, dark, light);
        EXPECT_NEAR(s.x, c.x, 1e-6) << c.dot;
        EXPECT_NEAR(s.y, c.y, 1e-6) << c.dot;
    }
}

// Tests store their root in node and leave its removal to the destructor, which destroys it while
// the player is still running. The singleton is reset last, so callbacks bound by one test do not
// stay for the next. PathManager is not reset here, so a test that binds its hooks has to do that
// itself.
struct TemplateSurfaces : ::testing::Test {
    TemplateSurfaces() { Engine::RegisterRenderingComponents(); }
    ~TemplateSurfaces() override {
        if (node) Engine::Object::DestroyImmediate(node);
        player.Quit();
        DezOdirBase::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = nullptr;
};

TEST_F(TemplateSurfaces, ATintAppliesToEachMaterialsOwnColourRememberedByName) {
    node = Engine::SceneObject::Create("Craft");
    auto* loader = node->AddComponent<Morvane::TemplateResourceLoaderObject>();
    auto* surface = node->AddComponent<TemplateSurface>();
    Engine::SceneObject* model = Engine::SceneObject::Create("Model", node);
    auto hull = std::make_shared<Engine::Material>(nullptr);
    hull->name = "Hull";
    hull->SetColor("_Color", Engine::Color(0.8f, 0.6f, 0.4f, 1));
    // A second material of the same name shares the first's remembered colour.
    auto hull2 = std::make_shared<Engine::Material>(nullptr);
    hull2->name = "Hull";
    hull2->SetColor("_Color", Engine::Color(0.1f, 0.1f, 0.1f, 1));
    auto panel = std::make_shared<Engine::Material>(nullptr);
    panel->name = "Panel";
    panel->SetColor("_Color", Engine::Color(0.2f, 0.4f, 1, 1));
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({hull, panel});
    Engine::SceneObject* part = Engine::SceneObject::Create("Part", model);
    part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({hull2});
    // Handing over the model directly stands in for a finished load; the surface finds the
    // materials through this field.
    loader->lodSceneObject = model;

    // Reads the colours back through the renderer, so the checks don't depend on it still using
    // the very material objects made above.
    auto colourOf = [](Engine::SceneObject* n, size_t k) {
        return n->GetComponent<Engine::MeshRenderer>()->materials()[k]->GetColor("_Color");
    };
    surface->UpdateColors(Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The tint multiplies the remembered colour, not the current one: 0.8 * 0.5 stays 0.4, where a
    // compounding tint would give 0.2 on the second call.
    surface->UpdateColors(Engine::Color(0.5f, 0.5f, 0.5f, 0.5f)); // twice: no compounding
    EXPECT_NEAR(colourOf(model, 0).r, 0.4f, 1e-6);
    EXPECT_NEAR(colourOf(model, 0).a, 0.5f, 1e-6);
    EXPECT_NEAR(colourOf(model, 1).b, 0.5f, 1e-6);
    EXPECT_EQ(surface->OriginalColors.size(), 2u);
    // The part's own red was 0.1, yet it ends at 0.4, because the colour stored under Hull came
    // from the parent model. The result depends on the model's renderer being reached before its
    // child's.
    EXPECT_NEAR(colourOf(part, 0).r, colourOf(model, 0).r, 1e-6);
    surface->UpdateColors(Engine::Color(1, 1, 1, 1)); // white gives back the own colour
    EXPECT_NEAR(colourOf(model, 0).g, 0.6f, 1e-6);
    EXPECT_NEAR(colourOf(model, 1).g, 0.4f, 1e-6);
    // The material receives one minus the intensity in y, here 1 - 0.3 = 0.7.
    surface->UpdateShadowIntensity(0.3f);
    EXPECT_NEAR(model->GetComponent<Engine::MeshRenderer>()->materials()[1]->GetVector("_ShadowIntensity").y, 0.7f,
                1e-6);
}

TEST_F(TemplateSurfaces, TheMissionsMarkerAsksTheSkyToAddAndRemoveTheMissions) {
    std::vector<std::string> calls;
    // Both events write to one list, so the final comparison also checks their order.
    DezOdirBase::Instance().OnSurfaceEnabled.Set([&calls](BaseSurface*) { calls.push_back("add"); });
    DezOdirBase::Instance().OnSurfaceDisabled.Set([&calls](BaseSurface*) { calls.push_back("remove"); });
    node = Engine::SceneObject::Create("Missions");
    auto* marker = node->AddComponent<MissionsSurface>();
    marker->Launch(true);
    marker->Launch(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"add", "remove"}));
    // The node has no loader component, so the marker must count as ready without one.
    EXPECT_TRUE(marker->IsReady());
}

} // namespace

namespace {

TEST_F(TemplateSurfaces, AUfoReadsItsModelByItsKindAndNameUnderTheUfoContentPath) {
    node = Engine::SceneObject::Create("Ufo");
    auto* loader = node->AddComponent<Morvane::TemplateResourceLoaderObject>();
    auto* ufo = node->AddComponent<UFOSurface>();
    auto orbit =
        std::make_shared<Morvane::Sky::SolarOrbit>("Saucer", nullptr, SolarTestSupport::At({0, 0, 60}), false, 1.0);
    ufo->solarObject = std::make_shared<Morvane::Sky::UFOSolarObject>(9001, "Saucer", orbit, 0.05);
    Morvane::Sky::PathManager::UFOSurfacePathPrefix = [] { return std::string("Store/Planets"); };
    // The hooks are read at each call, so calling it again after a change is enough to update the
    // loader.
    ufo->ConfigureLoader();
    EXPECT_EQ(loader->sourcePath, "Store/Planets/UFOs/Saucer");
    EXPECT_EQ(loader->sourceType, Morvane::ResourceSourceType::LocalAssetBundle);
    Morvane::Sky::PathManager::UseStreamingAssets = [] { return true; };
    ufo->ConfigureLoader();
    EXPECT_EQ(loader->sourceType, Morvane::ResourceSourceType::StreamingAssetsAssetBundle);
    Morvane::Sky::PathManager::ResetForTests();
    // An empty prefix must not leave a leading slash. The reset above also clears both hooks for
    // later tests.
    ufo->ConfigureLoader(); // with no content path the kind and name stand alone
    EXPECT_EQ(loader->sourcePath, "UFOs/Saucer");
}

TEST(FakeLandRule, TheLandscapeShowsOnlyInTheLastTwoPercentOfTheFlight) {
    // Alpha grows from 0 at 0.98 to 1 at 1, so 0.99 gives 0.01 / 0.02 = 0.5.
    const struct { float shift, alpha; } cases[] = {{0, 0}, {0.97f, 0}, {0.979f, 0}, {0.98f, 0}, {0.99f, 0.5f}, {1, 1}};
    for (const auto& c : cases) EXPECT_NEAR(FakeLandSurface::AlphaForShift(c.shift), c.alpha, 1e-4) << c.shift;
}

// Overrides just the shown and the previous object; the other queries keep the interface's own
// answers.
class ShownInfo : public IInfoState {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> shown, previous;
    std::shared_ptr<Morvane::Sky::SkyObject> SkyObject() const override { return shown; }
    std::shared_ptr<Morvane::Sky::SkyObject> PrevSkyObject() const override { return previous; }
};

TEST_F(TemplateSurfaces, TheFlightCountsTowardsTheBodyShownOrAwayFromTheOneLeft) {
    node = Engine::SceneObject::Create("Land");
    auto* land = node->AddComponent<FakeLandSurface>();
    auto info = std::make_shared<ShownInfo>();
    land->InfoState = info;
    land->solarObject = SolarTestSupport::Body(301, SkyObjectType::Planet, SolarTestSupport::At({0, 0, 60}));
    FakeLandSurface::FlyProgress = [] { return 0.99f; };
    // The flight is at 0.99, but this body is neither shown nor previous, so it counts for
    // nothing.
    EXPECT_FLOAT_EQ(land->FlyShift(), 0);
    info->shown = land->solarObject;
    EXPECT_FLOAT_EQ(land->FlyShift(), 0.99f);
    info->shown = nullptr;
    info->previous = land->solarObject;
    // For the body being left the progress runs backwards: 1 - 0.99 = 0.01. Its landscape thus
    // fades at the start of the flight, while that of the target appears at the end.
    EXPECT_NEAR(land->FlyShift(), 0.01f, 1e-6);
    // The hook is static, so it must be cleared for other tests. The last check shows that without
    // it the shift is 0, although the body is still the previous object.
    FakeLandSurface::FlyProgress = nullptr;
    EXPECT_FLOAT_EQ(land->FlyShift(), 0);
}

} // namespace
