/*
 * Pins down small parts of the sky scene one at a time: quad meshes, the directional light,
 * orientation events, mirror keywords, the safe zone rule and the caption material's copy. The
 * component tests create a scene object, attach the component and drive it by a player step or a
 * direct call; the helpers are called as plain functions. Shader keywords, the analytics list and
 * the screen size are shared by the whole process, so the tests that set them reset them
 * beforehand, afterwards or both.
 */
#include "app/Objects/Other/AutoLightDir.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Other/MaterialsContainer.h"
#include "app/Objects/Other/MeshHelper.h"
#include "app/Objects/Other/OrientationAnalytics.h"
#include "app/Objects/Other/SkySafeZoneControl.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Light.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "tests/common/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Morvane;
using namespace Morvane::Noctilo;

namespace {

TEST(MeshHelper, TheUnitQuadItsTexturePlacesAndIndices) {
    const std::vector<Engine::Vector3> v = MeshHelper::CreateVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], Engine::Vector3(-0.5f, -0.5f, 0));
    EXPECT_EQ(v[3], Engine::Vector3(0.5f, 0.5f, 0));
    // The triangles share the edge between corners 1 and 2 and wind the same way round. Reordering
    // one alone would turn it to face the other side.
    EXPECT_EQ(MeshHelper::CreateIndices(), std::vector<int>({0, 2, 1, 1, 2, 3}));
    const std::vector<Engine::Vector2> uv = MeshHelper::CreateUVs(0.25f, 0.5f, 0.5f, 0.25f);
    // The rectangle starts at (0.25, 0.5) and is 0.5 wide and 0.25 high, so its far edges are at
    // 0.25 + 0.5 = 0.75 and 0.5 + 0.25 = 0.75. Vertex 0, at the quad's lowest y, takes the larger
    // v: v runs against y.
    EXPECT_EQ(uv[0], Engine::Vector2(0.25f, 0.75f));
    EXPECT_EQ(uv[1], Engine::Vector2(0.75f, 0.75f));
    EXPECT_EQ(uv[2], Engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(uv[3], Engine::Vector2(0.75f, 0.5f));
    EXPECT_EQ(MeshHelper::CreateUVs()[0], Engine::Vector2(0, 1));
}

TEST(MeshHelper, ASkyQuadOfScaleOneTowardsZHasItsCornersOnTheSphereOf2048) {
    auto mesh = MeshHelper::CreateSkyMesh(Engine::Vector3::forward(), 1.0f, 0.0f);
    // A corner is the direction (±2048, ±2048, 16384) brought to length 2048. The root is about
    // 16638, which gives about 252.1 for x and y and about 2016.7 for z.
    const double root = std::sqrt(2048.0 * 2048.0 + 2048.0 * 2048.0 + 16384.0 * 16384.0);
    const double xy = 2048.0 * 2048.0 / root, z = 2048.0 * 16384.0 / root;
    ASSERT_EQ(mesh->vertexCount(), 4);
    for (const Engine::Vector3& p : mesh->vertices()) {
        EXPECT_NEAR(std::fabs(p.x), xy, 1e-2);
        EXPECT_NEAR(std::fabs(p.y), xy, 1e-2);
        EXPECT_NEAR(p.z, z, 1e-2);
        EXPECT_NEAR(p.magnitude(), 2048.0, 1e-2);
    }
    EXPECT_LT(mesh->vertices()[0].x, 0);
    EXPECT_LT(mesh->vertices()[0].y, 0);
    // The half width's tangent is scale / 8; a turn of 90 degrees swaps the axes.
    auto half = MeshHelper::CreateSkyMesh(Engine::Vector3::forward(), 0.5f, 90.0f);
    const Engine::Vector3 c = half->vertices()[0];
    // Dividing by z cancels the scaling onto the sphere and leaves the tangent, 0.5 / 8 = 0.0625.
    EXPECT_NEAR(std::fabs(c.x) / c.z, 0.5 / 8, 1e-5);
    // Without a turn corner 0 had negative x and y. After 90 degrees it has positive x and still
    // negative y, which fixes the direction of the turn too.
    EXPECT_GT(c.x, 0);
    EXPECT_LT(c.y, 0);
}

class AutoLight : public ::testing::Test {
protected:
    AutoLight() {
        node = Engine::SceneObject::Create("Directional Light");
        // The node stays inactive until viewer and sunPosition are set, so the component is fully
        // wired when it is activated.
        node->SetActive(false);
        light = node->AddComponent<Engine::Light>();
        light->type = Engine::LightType::Directional;
        auto* rig = Engine::SceneObject::Create("SkyViewer");
        viewer = rig->AddComponent<SkyViewerScript>();
        auto* dir = node->AddComponent<AutoLightDir>();
        dir->viewer = viewer;
        // Reads the fixture's member at each call, so a test can move the sun between two steps.
        dir->sunPosition = [this] { return sun; };
        node->SetActive(true);
    }
    // The body runs before the members are destroyed, so whatever still runs during the quit finds
    // sun alive.
    ~AutoLight() override { player.Quit(); }
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = nullptr;
    Engine::Light* light = nullptr;
    SkyViewerScript* viewer = nullptr;
    std::optional<MathLib::Vector3D> sun = MathLib::Vector3D(23000.0, 4000.0, -9000.0);
};

TEST_F(AutoLight, TwoUsersKeepTheLightOnUntilBothLetGo) {
    AutoLightDir* dir = AutoLightDir::instance();
    ASSERT_EQ(dir, node->GetComponent<AutoLightDir>());
    // Switched off first, so the light can only be on below because of the references. The count
    // goes 1, 2, 1, 0, and only the last step turns it off.
    light->SetEnabled(false);
    dir->AddRef();
    dir->AddRef();
    dir->RemoveRef();
    EXPECT_TRUE(light->enabled());
    dir->RemoveRef();
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(dir->refValue, 0);
}

TEST_F(AutoLight, TheLightShinesFromTheSun) {
    // A turned viewer makes scene and astronomical directions differ, so a light that left out the
    // viewer's rotation would miss the expected direction.
    viewer->SetRotation(MathLib::QuaternionD::AngleAxis(35.0, MathLib::Vector3D(0, 1, 0)));
    player.Step();
    const Engine::Vector3 towardsSun =
        (viewer->AstroToScene(*sun, true, true) - node->transform()->position()).normalized();
    // A dot product of -1 means that forward points exactly away from the sun: the light travels
    // from the sun towards the node.
    EXPECT_NEAR(Engine::Vector3::Dot(node->transform()->forward(), towardsSun), -1.0f, 1e-5f);
    // On the light's own place there is no direction: it takes the identity.
    sun = viewer->SceneToAstro(MathLib::Vector3D(node->transform()->position()), true, true);
    player.Step();
    EXPECT_EQ(node->transform()->rotation(), Engine::Quaternion::identity());
}

class Orientation : public ::testing::Test {
protected:
    Orientation() {
        // The analytics list may still hold receivers of an earlier test. The recorder itself
        // already exists, as member initialisers run before this body.
        Metrics::Analytics::ResetForTests();
        Metrics::Analytics::AddAnalytics(recorder);
        // Higher than wide, which is what the test below expects to be reported as Portrait.
        Engine::Screen::SetSize(1080, 2340);
    }
    ~Orientation() override {
        // The quit comes before the resets, so anything reported while ending still meets this
        // recorder and this screen size.
        player.Quit();
        Metrics::Analytics::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    Engine::HeadlessPlayer player;
    std::shared_ptr<TestSupport::AnalyticsRecorder> recorder = std::make_shared<TestSupport::AnalyticsRecorder>();
};

TEST_F(Orientation, APeriodGoesOutWithItsDurationBucketAndAnUnderOneSecondPeriodNot) {
    auto* analytics = Engine::SceneObject::Create("Orientation")->AddComponent<OrientationAnalytics>();
    player.Step(70.0);
    analytics->LogEvent();
    auto sent = recorder->Named("Orientation");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("Type"), "Portrait");
    // 70 seconds lie past the 60 bucket, so the event carries the next one, 180, and not the
    // measured time.
    EXPECT_EQ(sent[0].Get("Duration"), "180");
    EXPECT_EQ(sent[0].Get("Status"), "(1080, 2340)");
    // The first event started a new period. This one is practically empty and the next is half a
    // second long, so neither goes out; without the restart some 70 seconds would be reported
    // again.
    analytics->LogEvent();
    player.Step(0.5);
    analytics->LogEvent();
    EXPECT_EQ(recorder->Named("Orientation").size(), 1u);
}

TEST(OrientationBuckets, DurationsFallIntoTheirBuckets) {
    struct Case {
        int seconds, bucket;
    };
    // A duration takes the smallest bucket that is not below it: 5 stays 5 while 6 becomes 15. The
    // last bucket, 600, is open-ended, so 5000 falls into it too.
    for (const Case& c : {Case{1, 1}, Case{2, 5}, Case{5, 5}, Case{6, 15}, Case{30, 30}, Case{31, 60}, Case{70, 180},
                          Case{180, 180}, Case{300, 300}, Case{301, 600}, Case{5000, 600}})
        EXPECT_EQ(OrientationAnalytics::FormatDuration(c.seconds), c.bucket) << c.seconds;
}

TEST(FlippedScreenKeywords, MirrorKeywordsFollowTheMirrorModeOnlyOnAChange) {
    Engine::Shader::ResetForTests();
    bool mirrored = false;
    auto* node = Engine::SceneObject::Create("Flip");
    node->SetActive(false);
    auto* flip = node->AddComponent<FlippedScreen>();
    flip->mirrorModeActive = [&] { return mirrored; };
    node->SetActive(true);
    // Activation alone has set the keyword; LateUpdate has not been called by the test yet.
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("MIRROR_OFF"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("MIRROR_ON"));
    mirrored = true;
    flip->LateUpdate();
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("MIRROR_ON"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("MIRROR_OFF"));
    // Unchanged, nothing is set again.
    Engine::Shader::DisableKeyword("MIRROR_ON");
    // The keyword was taken away by hand just before, so it would be back if LateUpdate set it
    // without a change of mode.
    flip->LateUpdate();
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("MIRROR_ON"));
    mirrored = false;
    // No LateUpdate is called between the mode going back and the check, so it is the disabling
    // that turns MIRROR_OFF on.
    flip->SetEnabled(false);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("MIRROR_OFF"));
    // The component's callback refers to the local variable mirrored, so the node must go before
    // the test returns.
    Engine::SceneObject::DestroyImmediate(node);
}

TEST(SkySafeZone, AnUpperBorderOfZeroTakesTheLowerOne) {
    struct Case {
        Engine::Vector2 min, max, expected;
    };
    for (const Case& c :
         {Case{{10, 34}, {12, 0}, {12, 34}}, Case{{10, 34}, {12, 48}, {12, 48}}, Case{{0, 0}, {0, 0}, {0, 0}}}) {
        // A copy, because the rule changes its second argument in place. Only y is replaced: a
        // minimum of (10, 34) turns (12, 0) into (12, 34) but leaves (12, 48) alone.
        Engine::Vector2 max = c.max;
        SkySafeZoneControl::ApplySkyRule(c.min, max);
        EXPECT_EQ(max, c.expected);
    }
}

TEST(MaterialsContainerCopy, OneCopyOfTheCaptionMaterialMadeOnFirstUse) {
    // Set before Shader::Find below needs the resources; a path the caller has already given is
    // kept.
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    auto* container = Engine::SceneObject::Create("Materials")->AddComponent<MaterialsContainer>();
    // Without a source material there is no copy. That empty answer is not remembered, since the
    // same container delivers a copy once the source is set.
    EXPECT_FALSE(container->TextAlphaMaterial());
    container->_textAlphaMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    auto copy = container->TextAlphaMaterial();
    ASSERT_TRUE(copy);
    // The copy is an object of its own, so changes made to it do not reach the source material;
    // later calls return that same copy.
    EXPECT_NE(copy, container->_textAlphaMaterial);
    EXPECT_EQ(container->TextAlphaMaterial(), copy);
}

} // namespace
