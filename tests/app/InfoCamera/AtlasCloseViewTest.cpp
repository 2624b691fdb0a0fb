// The shipped app off screen, flown into the Moon's close view with the card's
// atlas section opened: the Moon's body switches to its atlas surfaces, with
// the Moon's features read in, and keeps its globe; the bodies and the
// constellation figures read the one info record, so they know the close view;
// the observer's ground and day dome fade out, so the feature names on the
// body are not covered (the ground draws after them, with no depth test).
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::SkyStartOptions;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

constexpr int kWidth = 640, kHeight = 360;

class AtlasCloseView : public AppTestSupport::InProcessAppTest {
protected:
    AtlasCloseView() : InProcessAppTest("noctilo-atlas-close-view") {}
    ~AtlasCloseView() override { SkyStartOptions::Current() = SkyStartOptions(); }
};

Sky::SolarSceneObject* BodyNamed(const std::string& name) {
    auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == name) return each.get();
    return nullptr;
}

Sky::BaseBody* MoonBody() {
    auto* moon = BodyNamed("Moon");
    return moon ? moon->BodyObject() : nullptr;
}

// What a body's info record names as shown, or "" for none.
std::string ShownTo(const std::string& body) {
    auto* scene = BodyNamed(body);
    if (!scene || !scene->infoState || !scene->infoState->SkyObject()) return "";
    return scene->infoState->SkyObject()->name;
}

} // namespace

TEST_F(AtlasCloseView, TheMoonsAtlasSectionSwitchesItsBodyToTheAtlasSurfaces) {
    // Near full Moon over Greenwich: Tycho in daylight.
    Engine::Clock::SetUtcNowMs(1769896800000); // 2026-01-31T22:00:00Z
    auto& start = SkyStartOptions::Current();
    start.place = SkyStartOptions::Place{51.4769, -0.0005};
    start.select = "Moon";
    start.info = 1.0;
    start.infoSection = "Atlas";
    bool atlasMode = false, mainKept = false, tychoRead = false, figuresInInfoMode = false;
    bool groundFound = false, groundShown = false, domeFaded = false;
    std::string shownToMoon, shownToJupiter;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("AtlasScript");
        Engine::Object::DontDestroyOnLoad(node);
        node->AddComponent<FrameScript>()->step = [&](int) {
            Sky::BaseBody* body = MoonBody();
            auto* atlas = body ? dynamic_cast<Sky::AtlasSurface*>(body->GetSurface("Atlas")) : nullptr;
            if (!atlas || !body->SurfaceEnabled("Atlas")) return;
            atlasMode = true;
            shownToMoon = ShownTo("Moon");
            shownToJupiter = ShownTo("Jupiter");
            auto* figures = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::ConstellationsScript>();
            figuresInInfoMode = figures && figures->InfoState() && figures->InfoState()->IsInfoMode();
            mainKept = !body->mainSurfaceNames.empty() && body->SurfaceEnabled(body->mainSurfaceNames.front());
            auto* core = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::DezOdir>();
            auto* ground = core ? core->atmosphereGround.get() : nullptr;
            groundFound = ground && ground->Water() && ground->Horizon();
            groundShown =
                groundFound && (ground->Water()->enabled() || ground->Horizon()->enabled() || ground->Covers(-10));
            domeFaded = core && core->dome && core->dome->infoFade == 0.0f && core->dome->zoomAlpha == 0.0f;
            tychoRead = std::any_of(atlas->fdata.begin(), atlas->fdata.end(),
                                    [](const auto& feature) { return feature.name == "Tycho"; });
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 360, "atlas.png")));
        player.Quit();
    }
    ASSERT_TRUE(atlasMode) << "the Moon never switched to its atlas surfaces";
    EXPECT_TRUE(mainKept) << "the atlas mode keeps the Moon's globe";
    EXPECT_TRUE(tychoRead) << "the Moon's atlas surface holds no Tycho";
    EXPECT_EQ(shownToMoon, "Moon");
    EXPECT_EQ(shownToJupiter, "Moon") << "every body reads the same record";
    EXPECT_TRUE(figuresInInfoMode) << "the constellation figures still think they are in the sky view";
    ASSERT_TRUE(groundFound);
    EXPECT_FALSE(groundShown) << "the observer's ground still lies over the body's close view";
    EXPECT_TRUE(domeFaded) << "the day dome never learnt that the close view is open";
}
