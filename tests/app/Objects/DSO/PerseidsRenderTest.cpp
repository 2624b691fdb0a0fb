/*
 * Runs the meteor layer with a single shower, then compares the layer's own streak positions with
 * the rendered frame. A great circle through the radiant projects to a straight line, so each
 * streak's tail and head, once projected, must define a line that passes the projected radiant.
 * The frame is then sampled near the head to confirm that the streak was really drawn.
 */
#include "app/Objects/Meteors/BigMeteorLightScript.h"
#include "app/Objects/Meteors/MeteorLight.h"
#include "app/Objects/Meteors/MeteorTypes.h"
#include "app/Objects/Meteors/MeteorsScript.h"
#include "app/Objects/Meteors/SimpleMeteorLightScript.h"
#include "platform/Core/Random.h"
#include "platform/Scene/Template.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/app/Objects/DSO/SkyLayersRenderSupport.h"
#include "tests/app/Objects/Meteors/FakeMeteorSky.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace Morvane::Noctilo;
using PerseidsRender = TestSupport::SkyLayerScene;

using TestSupport::SceneMeteorSky;

// Distance of point p from the line through a and b.
double LineDistance(double ax, double ay, double bx, double by, double px, double py) {
    // Cross product over length, for the endless line, so p may lie far beyond either end: a
    // (0,0), b (4,0), p (7,3) gives |4 * 3 - 0 * 7| / 4 = 3. The points a and b must differ.
    const double dx = bx - ax, dy = by - ay;
    return std::fabs(dx * (py - ay) - dy * (px - ax)) / std::hypot(dx, dy);
}

TEST_F(PerseidsRender, OnPerseidNightEveryStreakExtendedBackwardsPassesTheRadiant) {
    MeteorTypes::Register();
    SimpleMeteorLightScript::ResetShared();
    // A fixed seed makes the random draws repeat, so the number of streaks to check does not drift
    // between runs.
    Engine::Random::InitState(812);
    const Engine::Vector3 radiant(Morvane::Sky::SkyUtils::RaDecToWorld(3.2, 58.0));
    Look(radiant, 60);
    auto sky = std::make_shared<SceneMeteorSky>();
    sky->farViewProjection = [this] { return camera_->projectionMatrix() * camera_->worldToCameraMatrix(); };
    // Both fields repeat the 60 given to Look(), keeping the layer's idea of the view in step with
    // the camera.
    sky->fov = 60;
    sky->universalFov = 60;
    // The last two values repeat the radiant's 3.2 hours and 58 degrees above; change them
    // together.
    auto perseids = TestSupport::MakeShower(14, 197, 223, 235, 3.2f, 58.0f);
    sky->showers.push_back(perseids);
    auto* node = Engine::SceneObject::Create("Meteors");
    auto* layer = node->AddComponent<MeteorsScript>();
    layer->simpleMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kSimpleTemplate);
    layer->bigMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kBigTemplate);
    layer->limit = 12;
    layer->lineWidth = 3;
    layer->maxAngleSimpleMeteor = 40;
    layer->stretchCoef = 1.5f;
    layer->minTimeSimpleMeteor = 3, layer->maxTimeSimpleMeteor = 4, layer->fadeTimeSimpleMeteor = 0.5f;
    layer->Sky = sky;
    // 40 steps of 0.05 come to 2 seconds, less than the minimum time of 3 set for simple meteors.
    player.Steps(40, 0.05);
    const auto pixels = Frame();
    Save(pixels, (std::filesystem::temp_directory_path() / "perseids.png").string());
    double rx = 0, ry = 0;
    ASSERT_TRUE(Project(radiant, rx, ry));
    int checked = 0;
    for (const auto& light : *layer->LightsOf(perseids.get())) {
        if (dynamic_cast<BigMeteorLightScript*>(layer->ComponentOf(light.get()))) continue;
        double tx = 0, ty = 0, hx = 0, hy = 0;
        if (!Project(light->tailPosition, tx, ty) || !Project(light->headPosition, hx, hy)) continue;
        // Under 4 pixels the direction is too uncertain to extend to the radiant, and a zero
        // length would make LineDistance() divide by zero.
        if (std::hypot(hx - tx, hy - ty) < 4) continue;
        ++checked;
        EXPECT_LT(LineDistance(tx, ty, hx, hy, rx, ry), 3.0) << "a streak that does not come from the radiant";
        // It is drawn: the pixels near its head are lit.
        const double px = tx + (hx - tx) * 0.85, py = ty + (hy - ty) * 0.85;
        // The sample point lies 85% of the way from tail to head: (100,100) to (200,140) gives
        // (185,134). The 5 by 5 window around it absorbs rounding to whole pixels.
        int brightest = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = int(px) + dx, y = int(py) + dy;
                if (x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
                brightest = std::max<int>(brightest, pixels[static_cast<size_t>(y) * kSide + x].r);
            }
        EXPECT_GT(brightest, 40) << "a streak that is not drawn at " << px << ", " << py;
    }
    // Keeps the test from passing when the skips above leave few streaks or none.
    EXPECT_GE(checked, 8);
}

} // namespace
