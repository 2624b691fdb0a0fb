#include "app/Objects/Meteors/BigMeteorLightScript.h"
#include "app/Objects/Meteors/MeteorLight.h"
#include "app/Objects/Meteors/MeteorTypes.h"
#include "app/Objects/Meteors/MeteorsScript.h"
#include "app/Objects/Meteors/SimpleMeteorLightScript.h"
#include "platform/Core/Random.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/Lines/PlainLineMesh.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/app/Objects/DSO/SkyLayersRenderSupport.h"
#include "tests/app/Objects/Meteors/FakeMeteorSky.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using namespace Morvane::Noctilo;
using MeteorRender = TestSupport::SkyLayerScene;

using TestSupport::SceneMeteorSky;

// Streaks are made in the layer's frame step, and that frame is drawn before their own late
// step has placed them: unplaced, their matrix is the identity, so they must not draw yet.
// The camera stands a little back from the layer's origin, so the new nodes are in its view.
TEST_F(MeteorRender, AStreakMadeThisFrameDrawsNothingUntilItIsPlaced) {
    MeteorTypes::Register();
    SimpleMeteorLightScript::ResetShared();
    Engine::Random::InitState(5);
    const Engine::Vector3 radiant(Morvane::Sky::SkyUtils::RaDecToWorld(3.2, 58.0));
    Look(radiant, 60);
    camera_->transform()->SetPosition(radiant * -0.5f);
    camera_->SetFarClipPlane(4.0f);
    auto sky = std::make_shared<SceneMeteorSky>();
    sky->farViewProjection = [this] { return camera_->projectionMatrix() * camera_->worldToCameraMatrix(); };
    sky->showers.push_back(TestSupport::MakeShower(14, 197, 223, 235, 3.2f, 58.0f));
    auto* layer = Engine::SceneObject::Create("Meteors")->AddComponent<MeteorsScript>();
    layer->simpleMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kSimpleTemplate);
    layer->bigMeteorLightTemplate = Engine::Template::Load(MeteorTypes::kBigTemplate);
    // One streak, and at once the shower's bright meteor.
    layer->limit = 1;
    layer->lineWidth = 3;
    layer->maxAngleSimpleMeteor = 40;
    layer->trajectoryOffsetCoef = 0.2f;
    layer->stretchCoef = 1.5f;
    layer->minTimeSimpleMeteor = layer->maxTimeSimpleMeteor = 3;
    layer->minTimeBigMeteor = layer->maxTimeBigMeteor = 3;
    layer->minAngleBigMeteor = 5, layer->maxAngleBigMeteor = 10;
    layer->Sky = sky;
    player.Steps(1);
    ASSERT_EQ(layer->LightsOf(sky->showers[0].get())->size(), 1u) << "the layer made a streak";
    const auto first = Frame();
    Save(first, (std::filesystem::temp_directory_path() / "meteor-first-frame.png").string());
    EXPECT_EQ(Brightest(first), 0) << "an unplaced streak was drawn";
    // Once placed and grown a little, the streak and the bright meteor show.
    player.Steps(20);
    EXPECT_TRUE(layer->HasBigMeteor(sky->showers[0].get()));
    const auto later = Frame();
    Save(later, (std::filesystem::temp_directory_path() / "meteor-later-frame.png").string());
    EXPECT_GT(Brightest(later), 40) << "the placed streaks show";
}

// A bright meteor far out on its pushed-out path: the trail follows the head's last positions
// on screen, behind the head only, and fades from the head towards the oldest sample.
TEST_F(MeteorRender, ABrightMeteorLeavesAFadingTrailAlongItsPath) {
    MeteorTypes::Register();
    Look(Engine::Vector3(0, 0, 1), 40);
    auto sky = std::make_shared<SceneMeteorSky>();
    sky->farViewProjection = [this] { return camera_->projectionMatrix() * camera_->worldToCameraMatrix(); };
    auto* root = Engine::SceneObject::Create("Meteors");
    auto* node = Engine::Instantiate(Engine::Template::Load(MeteorTypes::kBigTemplate), root->transform());
    auto* big = node->GetComponent<BigMeteorLightScript>();
    ASSERT_TRUE(big && big->tail) << "the template carries the trail";
    big->Light = std::make_shared<MeteorLight>();
    big->Light->alpha = 1;
    big->Sky = sky;
    big->LineWidth = 4;
    big->Color = Engine::Color(1, 1, 1, 1);
    // Right to left across the view, 5000 units out, a little below the middle.
    const double distance = 5000;
    auto headAt = [&](int frame) {
        const double angle = (12.0 - 1.2 * frame) * std::numbers::pi / 180;
        return Engine::Vector3(Morvane::MathLib::Vector3D(std::sin(angle), -0.05, std::cos(angle)).normalized() *
                               distance);
    };
    const int frames = 14;
    for (int f = 0; f < frames; ++f) {
        big->Light->headPosition = headAt(f);
        player.Steps(1);
    }
    const auto pixels = Frame();
    Save(pixels, (std::filesystem::temp_directory_path() / "meteor-trail.png").string());
    auto brightness = [&](const Engine::Vector3& at) {
        double x = 0, y = 0;
        if (!Project(at.normalized(), x, y)) return -1;
        int best = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = std::clamp(int(x) + dx, 0, kSide - 1), py = std::clamp(int(y) + dy, 0, kSide - 1);
                best = std::max<int>(best, pixels[static_cast<size_t>(py) * kSide + px].r);
            }
        return best;
    };
    // Along the path, between the samples, behind the head.
    const auto mid = [&](int a, int b) { return (headAt(a) + headAt(b)) * 0.5f; };
    const int nearHead = brightness(mid(frames - 4, frames - 3));
    const int middle = brightness(mid(frames - 9, frames - 8));
    const int old = brightness(mid(2, 3));
    EXPECT_GT(nearHead, 60) << "the trail is drawn behind the head";
    EXPECT_GT(middle, 10);
    EXPECT_GT(nearHead, middle) << "it fades away from the head";
    EXPECT_GT(middle, old);
    // Not ahead of the head, and not off the path.
    EXPECT_LT(brightness(headAt(frames + 6)), 8) << "a trail ahead of the meteor";
    const Engine::Vector3 side = Engine::Vector3(Morvane::MathLib::Vector3D(headAt(frames - 6)).normalized() +
                                                 Morvane::MathLib::Vector3D(0, 0.05, 0));
    EXPECT_LT(brightness(side), 8) << "a trail off the meteor's path";
}

} // namespace
