// The shipped app off screen: a Moon lander asked for by id, as the search
// does, opens the Moon's card on its missions, whose marker brings every one of
// the Moon's missions into the solar layer; the card's info button then flies
// into the lander's own close view, where its stand-in model from the built
// planets pack stands on its stand-in ground, lit and shaded as a craft over
// its parent.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::ServiceInitializer;
using Morvane::Noctilo::SolarScript;
namespace Sky = Morvane::Sky;

// One size serves the run's options, the projection to pixels and the read-back. They have to
// agree, or a projected point would index the wrong pixel.
constexpr int kWidth = 320, kHeight = 180;

class MissionCloseView : public AppTestSupport::InProcessAppTest {
protected:
    MissionCloseView() : InProcessAppTest("noctilo-mission-close-view") {}
};

// The length is compared first because the unsigned subtraction would wrap for a string shorter
// than the ending. An empty ending matches everything.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Gives the first entry whose kind and id both match, passing over empty slots, or null when there
// is none. The pointer is borrowed from the layer's own list, so the frame step looks it up afresh
// each time instead of keeping it.
Sky::SolarSceneObject* SceneOf(SolarScript& solar, Sky::SkyObjectType kind, int id) {
    for (const auto& each : solar.sceneObjects)
        if (each && each->solarObject && each->solarObject->type() == kind && each->solarObject->id() == id)
            return each.get();
    return nullptr;
}

// Takes a model-space point to a pixel: divide by w, then map -1..1 onto the frame, so a point at
// the clip centre lands on (160, 90). There is no vertical flip, so y = 0 is the row at clip -1. A
// point with w at or below zero has no place on screen and gives (-1, -1), which the ring's bounds
// check then drops.
Engine::Vector2 Projected(const Engine::Matrix4x4& mvp, const Engine::Vector3& p) {
    const Engine::Vector4 c = mvp * Engine::Vector4(p.x, p.y, p.z, 1);
    if (c.w <= 0) return {-1, -1};
    return {(c.x / c.w * 0.5f + 0.5f) * kWidth, (c.y / c.w * 0.5f + 0.5f) * kHeight};
}

} // namespace

TEST_F(MissionCloseView, AMoonLandersCardShowsItsStandInModelOnItsGround) {
    auto* missions = Morvane::Noctilo::MissionsProvider::Registered();
    ASSERT_NE(missions, nullptr);
    // Zero stands for "not found" and is refused below, before the app is started.
    int lander = 0;
    for (const auto& m : missions->LandingMissions(Sky::SkyObjectType::Planet, 31))
        if (m.name == "Chang'e 4" && m.modelTag == "MissionLander") lander = m.id;
    ASSERT_NE(lander, 0) << "no far-side lander of the Moon's in the catalogue";
    // Counted from the catalogue up front, to be held against what the running layer shows.
    const size_t moonMissions = missions->MissionsTag(Sky::SkyObjectType::Planet, 31).size();

    // These flags move the frame step through its stages, and the results sit outside the player's
    // block so that the assertions can read them once the player is gone.
    bool asked = false, pressed = false, measured = false;
    size_t inLayer = 0;
    int still = 0;
    std::string modelPath, landPath;
    std::set<std::string> remembered;
    std::vector<Engine::Vector2> shadows;
    float craftAlpha = 0, landAlpha = 0;
    int foil = 0, ground = 0, groundSampled = 0, landChange = 0;
    Engine::Vector2 centre;
    Engine::Matrix4x4 mvp;
    std::vector<Engine::Color32> withLand;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("MissionScript");
        Engine::Object::DontDestroyOnLoad(node);
        // Runs as a small state machine: ask for the lander, wait for its card and press the
        // button, wait for the flight to rest, measure with the landscape, then measure without it
        // and quit. A stage that isn't ready returns and is tried again on a later frame. The
        // captures are by reference, so the locals have to outlive the player.
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
            auto* solar = Engine::SceneObject::FindObjectOfType<SolarScript>();
            auto* info = ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
            if (!screen || !solar || !info) return;
            // Asked again on each later frame until the selection is accepted, then left alone.
            if (!asked && frame > 3) asked = screen->SelectMission(std::to_string(lander), "Search", nullptr);
            auto* nav = ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
            auto* card = nav ? dynamic_cast<Morvane::Noctilo::InfoView::InfoView*>(nav->TopPanel()) : nullptr;
            auto* selection = ServiceInitializer::Instance<Morvane::Noctilo::ISelection>();
            if (!pressed) {
                const double jd = solar->Viewer() ? 0 : 0;
                size_t count = 0;
                for (const auto& each : solar->sceneObjects)
                    if (each && each->solarObject && each->solarObject->type() == Sky::SkyObjectType::Mission &&
                        each->solarObject->ParentName(jd) == "Moon")
                        ++count;
                // The peak is kept because the layer may fill over several frames; counting stops
                // once the button is pressed.
                inLayer = std::max(inLayer, count);
                const auto selected = selection ? selection->SelectedObject() : nullptr;
                // The press waits for the lander itself to be selected, with both the card's
                // switch animation and any panel transition over.
                if (card && selected && selected->type() == Sky::SkyObjectType::Mission && selected->id() == lander &&
                    !card->switchObjectAnimation.Processing() && !nav->IsTransitInProgress()) {
                    card->OnButtonClick("InfoButton");
                    pressed = true;
                }
                return;
            }
            Sky::SolarSceneObject* scene = SceneOf(*solar, Sky::SkyObjectType::Mission, lander);
            Sky::BaseBody* body = scene ? scene->BodyObject() : nullptr;
            auto* craft = body ? dynamic_cast<Sky::MissionSurface*>(body->GetSurface("Mission")) : nullptr;
            auto* land = body ? dynamic_cast<Sky::FakeLandSurface*>(body->GetSurface("FakeLand")) : nullptr;
            // Both surfaces must be loaded before anything is read from them. This gate also
            // applies to the second measurement, after the landscape object has been switched off.
            if (!craft || !land || !craft->IsReady() || !land->IsReady() || !craft->LoadedObject()) return;
            // Recorded before the flight has come to rest, so the path checks have values even if
            // the view never settles.
            modelPath = craft->templateLoader()->sourcePath;
            landPath = land->templateLoader()->sourcePath;
            const bool resting = info->IsInfoMode && !info->IsAnimating && info->InfoObject &&
                                 info->InfoObject->type() == Sky::SkyObjectType::Mission &&
                                 info->InfoObject->id() == lander;
            // Three resting steps in a row are needed; a single step still in flight sets the
            // count back to zero.
            still = resting ? still + 1 : 0;
            if (still < 3) return;
            // Each material overwrites the last, leaving one matrix to project with. It is read
            // anew on every pass.
            craft->ForAllMaterials([&](Engine::Material& m) { mvp = m.GetMatrix("mvp1"); });
            Engine::RenderDevice* device = Engine::RenderDevice::current();
            if (!device) return;
            const std::vector<Engine::Color32> frameRows =
                device->ReadPixels(device->screenTarget(), 0, 0, kWidth, kHeight);
            // The lookup below does no bounds check of its own, so a read-back of any other size
            // is skipped.
            if (frameRows.size() != static_cast<size_t>(kWidth) * kHeight) return;
            auto at = [&](int x, int y) { return frameRows[static_cast<size_t>(y) * kWidth + x]; };
            // The ground about the lander's feet, once with the landscape and once without it.
            std::vector<Engine::Color32> ring;
            // Steps of 0.39 radians give 17 points, from 0 to 6.24, on a circle of radius 1.6 in
            // the model's y = 0 plane. Points outside the frame are left out, so the two rings
            // pair up by index only while the view stays still.
            for (float a = 0; a < 6.28f; a += 0.39f) {
                const Engine::Vector2 p = Projected(mvp, Engine::Vector3(1.6f * std::cos(a), 0, 1.6f * std::sin(a)));
                if (p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight)
                    ring.push_back(at(static_cast<int>(p.x), static_cast<int>(p.y)));
            }
            // The second pass has to come before the ring is stored below, or it would overwrite
            // the baseline it compares with.
            if (measured) {
                for (size_t i = 0; i < ring.size() && i < withLand.size(); ++i)
                    landChange += std::abs(ring[i].r - withLand[i].r) + std::abs(ring[i].g - withLand[i].g) +
                                  std::abs(ring[i].b - withLand[i].b);
                player.RequestQuit();
                return;
            }
            withLand = ring;
            craft->ForAllMaterials([&](Engine::Material& m) {
                // Keeps the name up to its first space, so "Leg 2" would count as "Leg"; a name
                // without a space is kept whole.
                remembered.insert(m.name.substr(0, m.name.find(' ')));
                const Engine::Vector4 s = m.GetVector("_ShadowIntensity");
                shadows.emplace_back(s.x, s.y);
                craftAlpha = m.GetColor("_Color").a;
            });
            land->ForAllMaterials([&](Engine::Material& m) { landAlpha = m.GetColor("_Color").a; });
            // The descent stage's gold foil about the model's middle.
            centre = Projected(mvp, Engine::Vector3(0, 0.4f, 0));
            for (int y = std::max(0, static_cast<int>(centre.y) - 40);
                 y < std::min(kHeight, static_cast<int>(centre.y) + 40); ++y)
                for (int x = std::max(0, static_cast<int>(centre.x) - 40);
                     x < std::min(kWidth, static_cast<int>(centre.x) + 40); ++x) {
                    const Engine::Color32 c = at(x, y);
                    foil += c.r > 90 && c.r > c.b + 40 && c.g > c.b + 15 ? 1 : 0;
                }
            // Grey, neither the sky's dark nor the foil's gold.
            for (const Engine::Color32& c : ring)
                ground += c.r > 45 && std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30 ? 1 : 0;
            groundSampled = static_cast<int>(ring.size());
            measured = true;
            // Switched off only after its alpha and the ring have been taken, so a later step
            // reads the same points without the landscape.
            land->LoadedObject()->SetActive(false);
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 600, "mission.png")));
        player.Quit();
    }
    // The checks follow the stages in order, so the first fatal one names the stage that was not
    // reached.
    ASSERT_TRUE(asked);
    EXPECT_EQ(inLayer, moonMissions) << "the Moon's missions marker brings all of its missions into the layer";
    ASSERT_TRUE(pressed) << "the lander was never selected on the Moon's card";
    EXPECT_TRUE(EndsWith(modelPath, "NXStore.PlanetsUpgrade/Missions/Moon/MissionLander")) << modelPath;
    EXPECT_TRUE(EndsWith(landPath, "NXStore.PlanetsUpgrade/FakeLand/Moon/FakeSurface")) << landPath;
    ASSERT_TRUE(measured) << "the lander's close view never came to rest with its model";
    // Set equality also fails on an unexpected extra material. It guards the loop below too, which
    // would pass unnoticed if no material had been visited.
    EXPECT_EQ(remembered, (std::set<std::string>{"Bus", "Dish", "Hull", "Leg"}));
    for (const Engine::Vector2& s : shadows) {
        // A halfway mix of (0.2, 0.8) and (0.5, 0.5) is (0.35, 0.65): x stays between the ends and
        // the sum stays 1.
        EXPECT_GE(s.x, 0.2f - 1e-4f);
        EXPECT_LE(s.x, 0.5f + 1e-4f);
        EXPECT_NEAR(s.x + s.y, 1.0f, 1e-4f) << "a mix of the night pair and the day pair";
    }
    EXPECT_NEAR(craftAlpha, 1.0f, 1e-3f);
    EXPECT_NEAR(landAlpha, 1.0f, 1e-3f) << "the landscape is whole at the end of the flight";
    EXPECT_GE(groundSampled, 12);
    // With all 17 points in view, integer division asks for 12 grey ones.
    EXPECT_GE(ground, groundSampled * 3 / 4) << ground << " of " << groundSampled;
    // Asks for an average change above 10 per point, summed over red, green and blue. If the
    // second pass never ran, the sum is still 0 and this fails.
    EXPECT_GT(landChange, 10 * groundSampled) << "the ring about the feet is the landscape, not the Moon below it";
}
