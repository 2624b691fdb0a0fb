/*
 * Checks the numbers behind the Sun's flares: opacity and size by distance, the quad mesh, the
 * values prepared for each frame, the line of sight through colliders and the ground hiding the
 * Sun. It also checks the size and projection of the Sun's glow mask. The FlaresScene fixture
 * drives one Flares component by pairs of Prepare and Update, for a camera first announced through
 * OnMainSurfaceWillRender. The ground test instead needs a navigator bound in DezOdirBase and a
 * body with a clock.
 */
#include "sky/Effects/Flares.h"

#include "platform/Host/Player.h"
#include "platform/Physics/SphereCollider.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Effects/EffectSun.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Morvane::Sky;
using Engine::Vector3;

namespace {

struct TableCase {
    float param, opacity, size;
};

TEST(Flares, OpacityAndSizeFollowTheCameraDistanceByTheTable) {
    // Values between table points are interpolated: 15500 is halfway from 7500 to 23500, so its
    // opacity is (0.08 + 0.3) / 2 = 0.19 and its size (0.3 + 0.15) / 2 = 0.225. Beyond the ends
    // the values stay constant, as the first two and last two rows show.
    const TableCase cases[] = {
        {3000, 0, 0.3f},      {5000, 0, 0.3f},      {7500, 0.08f, 0.3f}, {15500, 0.19f, 0.225f},
        {23500, 0.3f, 0.15f}, {936677, 0.2f, 0.1f}, {1e7f, 0.15f, 0.1f}, {2e7f, 0.15f, 0.1f},
    };
    for (const auto& c : cases) {
        const auto [opacity, size] = Flares::GetOpacityAndSizeByParam(Flares::DefaultVisibility(), c.param);
        EXPECT_NEAR(opacity, c.opacity, 1e-6) << c.param;
        EXPECT_NEAR(size, c.size, 1e-6) << c.param;
    }
}

// One quad per item: the size share and place in every vertex, the corner in
// the normal, the sprite's rectangle in the texture at the same corners.
TEST(Flares, TheChainIsOneQuadPerItemThatIsNeverCulled) {
    std::vector<FlareItem> items(2);
    items[0].sprite = Engine::Rect(0, 0, 128, 128);
    items[0].position = 1;
    items[0].size = 0.5f;
    items[0].color = Engine::Color(1, 0.5f, 0.25f, 1);
    items[1].sprite = Engine::Rect(256, 0, 128, 64);
    items[1].position = -0.4f;
    items[1].size = 0.1f;
    const auto mesh = Flares::BuildMesh(items, 512, 128);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangles().size(), 12u);
    const Vector3 corners[] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    for (int v = 0; v < 4; ++v) {
        // x is twice the item's size, 0.5 giving 1 and 0.1 giving 0.2, and y is its position along
        // the chain. The four vertices of an item coincide; only the corner in the normal tells
        // them apart.
        EXPECT_EQ(mesh->vertices()[v], Vector3(1, 1, 0));
        EXPECT_EQ(mesh->vertices()[4 + v], Vector3(0.2f, -0.4f, 0));
        EXPECT_EQ(mesh->normals()[v], corners[v]);
        EXPECT_EQ(mesh->normals()[4 + v], corners[v]);
        EXPECT_EQ(mesh->colors()[v], items[0].color);
    }
    // The second sprite in texture shares: u runs from 256/512 = 0.5 to 384/512 = 0.75 and v from
    // 0 to 64/128 = 0.5. The corners with y = 1 come first and take v = 0.
    const Engine::Vector2 uv[] = {{0.5f, 0}, {0.75f, 0}, {0.5f, 0.5f}, {0.75f, 0.5f}};
    for (int v = 0; v < 4; ++v) EXPECT_EQ(mesh->uv()[4 + v], uv[v]);
    // Half the largest float, so that the full width of the box, twice the extent, still fits in a
    // float.
    EXPECT_FLOAT_EQ(mesh->bounds().extents.x, 1.7014117e38f);
    EXPECT_TRUE(std::isfinite(mesh->bounds().extents.y));
    // An empty list gives no mesh at all, not a mesh without vertices.
    EXPECT_FALSE(Flares::BuildMesh({}, 512, 128));
}

struct FlaresScene : ::testing::Test {
    FlaresScene() {
        // Time is not advanced again, so each later Frame call counts as one sixtieth of a second
        // and a quarter second is 15 calls.
        Engine::Time::BeginFrame(1.0 / 60);
        flares = Engine::SceneObject::Create("Sun")->AddComponent<Flares>();
        BaseBody::WillRenderInfo info;
        // Flares are prepared only for a camera announced this way; Frame uses the same id.
        info.cameraId = 7;
        flares->OnMainSurfaceWillRender(info);
    }
    ~FlaresScene() override { player.Quit(); }
    // Plays one frame and returns the values Prepare gave before Update ran. The default distance
    // is the table row with opacity 0.19 and size 0.225, which the fade tests expect at full
    // strength.
    Flares::Values Frame(Vector3 viewport, bool blocked, float distance = 15500) {
        const auto v = flares->Prepare(7, {0, 0, 0}, {0, 0, distance}, viewport, 1.5f, blocked);
        flares->Update();
        return v;
    }
    // Members are built before the constructor's body runs, so the player exists when the scene
    // object is created.
    Engine::HeadlessPlayer player;
    Flares* flares = nullptr;
};

TEST_F(FlaresScene, AtTheScreenCentreTheAngleStaysAndACameraNeverDrawnForGetsNothing) {
    // The angle is the Sun's direction from the screen centre plus 45 degrees: to the right gives
    // pi/4, straight up gives 3 pi/4. At the centre there is no direction, so the previous angle
    // is kept.
    EXPECT_NEAR(Frame({0.75f, 0.5f, 1}, false).angle, std::numbers::pi / 4, 1e-6);
    EXPECT_NEAR(Frame({0.5f, 0.5f, 1}, false).angle, std::numbers::pi / 4, 1e-6);
    EXPECT_NEAR(Frame({0.5f, 0.75f, 1}, false).angle, 3 * std::numbers::pi / 4, 1e-6);
    // Camera 8 was never announced: its opacity is 0 and its size 0.15, not the 0.225 the table
    // gives for this distance.
    const auto other = flares->Prepare(8, {0, 0, 0}, {0, 0, 15500}, {0.5f, 0.5f, 1}, 1, false);
    EXPECT_EQ(other.opacity, 0);
    EXPECT_EQ(other.size, 0.15f);
    const auto v = Frame({0.75f, 0.25f, 1}, false);
    // Viewport shares run from 0 to 1 and become -1 to 1: 2 * 0.75 - 1 = 0.5 and 2 * 0.25 - 1 =
    // -0.5.
    EXPECT_EQ(v.sunPosition, Engine::Vector4(0.5f, -0.5f, 0, 0));
    EXPECT_EQ(v.cameraAspect, 1.5f);
}

TEST_F(FlaresScene, ABlockedSunFadesOutInAQuarterSecondAndBackImmediateFlaresSwitchAtOnce) {
    // Twenty frames are more than the quarter second a fade takes, so the flares are at full
    // strength before they are blocked.
    for (int i = 0; i < 20; ++i) Frame({0.5f, 0.5f, 1}, false);
    EXPECT_NEAR(Frame({0.5f, 0.5f, 1}, false).opacity, 0.19f, 1e-6);
    float opacity = 1;
    int frames = 0;
    // The limit of 30 ends the loop even if the fade never reaches zero. The accepted 14 to 17
    // frames lie around the nominal 15.
    for (; frames < 30 && opacity > 0; ++frames) opacity = Frame({0.5f, 0.5f, 1}, true).opacity;
    EXPECT_EQ(opacity, 0);
    EXPECT_LE(frames, 17) << "more than a quarter second";
    EXPECT_GE(frames, 14);
    for (int i = 0; i < 20; ++i) opacity = Frame({0.5f, 0.5f, 1}, false).opacity;
    EXPECT_NEAR(opacity, 0.19f, 1e-6);
    // x = 1.2 is past the right edge, so the flares fade although nothing blocks the Sun.
    Frame({1.2f, 0.5f, 1}, false);
    EXPECT_LT(Frame({1.2f, 0.5f, 1}, false).opacity, 0.19f) << "off screen the flares fade too";

    flares->immediateFlares = true;
    for (int i = 0; i < 20; ++i) Frame({0.5f, 0.5f, 1}, false);
    // With immediateFlares the first blocked frame already reads zero, and the first clear one
    // full opacity.
    EXPECT_EQ(Frame({0.5f, 0.5f, 1}, true).opacity, 0);
    EXPECT_NEAR(Frame({0.5f, 0.5f, 1}, false).opacity, 0.19f, 1e-6);
}

struct SightCase {
    const char* what;
    Vector3 blocker;
    float radius;
    bool clear;
};

TEST_F(FlaresScene, OnlyWhatStandsBeforeTheSunsNearSurfaceHidesIt) {
    auto* sun = flares->sceneObject()->AddComponent<Engine::SphereCollider>();
    flares->transform()->SetPosition({0, 0, 100});
    sun->radius = 10;
    // The Sun's near surface is at 100 - 10 = 90. The planet spans 125 to 135, behind it. The
    // grazing body is 4 off the line with radius 5 and so crosses it, while the one 20 off stays
    // 15 clear.
    const SightCase cases[] = {
        {"nothing but the Sun", {0, 1000, 0}, 1, true},
        {"a moon in front", {0, 0, 50}, 5, false},
        {"a planet behind the Sun", {0, 0, 130}, 5, true},
        {"a body grazing the line before the Sun", {0, 4, 80}, 5, false},
        {"a body beside the line", {0, 20, 80}, 5, true},
    };
    for (const auto& c : cases) {
        auto* node = Engine::SceneObject::Create(c.what);
        node->transform()->SetPosition(c.blocker);
        node->AddComponent<Engine::SphereCollider>()->radius = c.radius;
        EXPECT_EQ(Flares::LineOfSightClear({0, 0, 0}, {0, 0, 100}, sun->WorldRadius(), sun), c.clear) << c.what;
        // Destroyed at once, or this blocker would still stand in the scene for the next row.
        Engine::Object::DestroyImmediate(node);
    }
}

struct MaskCase {
    float width, height;
    int maskWidth, maskHeight;
};

TEST(EffectSun, TheMaskIsHalfTheSunsRectangleButNeverBelow64) {
    // If either half falls below 64, both sides become 64: 90 x 300 would be 45 x 150 and gets 64
    // x 64. 129 / 2 = 64.5 loses its fraction and passes, while 127 / 2 = 63.5 is too small,
    // whatever the height.
    const MaskCase cases[] = {{90, 300, 64, 64}, {300, 300, 150, 150}, {129, 200, 64, 100}, {127, 500, 64, 64}};
    for (const auto& c : cases) {
        const auto size = EffectSun::MaskSizeFor(Engine::Rect(10, 20, c.width, c.height), 2);
        EXPECT_EQ(size.width, c.maskWidth) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.maskHeight) << c.width << " x " << c.height;
    }
}

TEST(EffectSun, OnlyTheObserverCameraGetsTheMaskAndTheRectangleFillsIt) {
    EXPECT_TRUE(EffectSun::DrawsMaskFor("ObserverCamera", true));
    EXPECT_FALSE(EffectSun::DrawsMaskFor("ObserverCamera", false));
    EXPECT_FALSE(EffectSun::DrawsMaskFor("MaskCamera", true));
    EXPECT_FALSE(EffectSun::DrawsMaskFor("StarsCamera", true));
    // With an identity projection, the rectangle's corners land on the mask's corners.
    const Engine::Rect r(600, 300, 200, 100);
    const auto m = EffectSun::MaskProjection(r, 1000, 500, Engine::Matrix4x4::identity());
    auto ndc = [](float px, float size) { return 2 * px / size - 1; };
    const Vector3 low = m.MultiplyPoint({ndc(600, 1000), ndc(300, 500), 0});
    const Vector3 high = m.MultiplyPoint({ndc(800, 1000), ndc(400, 500), 0});
    EXPECT_NEAR(low.x, -1, 1e-5);
    EXPECT_NEAR(low.y, -1, 1e-5);
    EXPECT_NEAR(high.x, 1, 1e-5);
    EXPECT_NEAR(high.y, 1, 1e-5);
}

// The ground has no collider: the flares go once the Sun's upper limb, with
// refraction, is under Berlin's horizon (ephem, pressure 0: the centre at
// +0.69 degrees at 19:20 UTC on 2026-06-21 and -1.58 at 19:40).
struct FlaresOverTheGround : SkyTestSupport::RealSky {
    // A clock that stands at the moment the test sets; both readings return the same field.
    struct Clock : Morvane::Sky::ITimeData {
        double jd = 0;
        double NowJd() const override { return jd; }
        double Jd() const override { return jd; }
        double JdStep() const override { return 0; }
        bool NowMode() const override { return false; }
    };
};

TEST_F(FlaresOverTheGround, TheGroundHidesTheFlaresOnceTheWholeSunIsDown) {
    std::shared_ptr<Morvane::Sky::INavigator> navigator = NavigatorAt(SkyTestSupport::ReferencePlaces()[0]);
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });
    Engine::HeadlessPlayer player;
    auto* node = Engine::SceneObject::Create("Sun");
    auto* body = node->AddComponent<BaseBody>();
    auto clock = std::make_shared<Clock>();
    body->timeData = clock;
    // The empty deleter keeps the shared pointer from destroying a Sun it does not own.
    body->solarObject = std::shared_ptr<Morvane::Sky::SolarObject>(&Sun(), [](Morvane::Sky::SolarObject*) {});
    auto* flares = node->AddComponent<Flares>();
    flares->baseBody = body;
    struct Case {
        double jd;
        bool under;
    };
    // Julian days begin at noon, hence the .5 at midnight; hours are added as fractions of 24.
    const double june21 = 2461212.5; // 2026-06-21 00:00 UTC
    // Near the horizon refraction lifts the Sun by about half a degree and its radius adds about a
    // quarter, too little to bring a centre at -1.58 degrees into view.
    for (const Case c : {Case{june21 + 10.0 / 24, false}, Case{june21 + (19 + 20.0 / 60) / 24, false},
                         Case{june21 + (19 + 40.0 / 60) / 24, true}, Case{june21 + 1.0 / 24, true}}) {
        clock->jd = c.jd;
        EXPECT_EQ(flares->UnderTheGround(), c.under) << c.jd;
    }
    flares->baseBody = nullptr;
    EXPECT_FALSE(flares->UnderTheGround()) << "without a body nothing is known";
    // The bound handler holds the navigator and would go on answering for later tests.
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Clear();
    Engine::Object::DestroyImmediate(node);
}

} // namespace
