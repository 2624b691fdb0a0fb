/*
 * Drives a GraphLineMesh through a Trajectory fed by a scripted straight curve and checks what the
 * mesh hands to the scene and to the shader. The fixture registers the line's template, each test
 * instantiates it under a common parent, gives the mesh to a Trajectory and then calls
 * ShowTrajectory before any Update. The template cache is static, so it is cleared on both sides
 * of every test.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphLineMesh.h"

#include "app/Interface/VuvOvedPanel/Graph/NaturalViewer.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"

#include <gtest/gtest.h>

namespace {

using LinesFixture::ScriptedSource;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::GraphLineMesh;
using Morvane::Noctilo::NaturalViewer;
using Morvane::Sky::Trajectory;
using Morvane::Sky::TrajectorySettings;

constexpr const char* kGraphLine = "Tests/GraphLine";
constexpr double kJd0 = 2461120.0;

struct GraphLineMeshTest : ::testing::Test {
    // The cache is cleared before registering so that a builder left by another test can't answer
    // for this name. Inside the builder CheckMesh runs before meshRenderer is dereferenced, and
    // the renderer shares the line's own material.
    GraphLineMeshTest() {
        Engine::Template::ClearCache();
        Engine::Template::RegisterBuilder(kGraphLine, [](Engine::SceneObject& root) {
            auto* line = root.AddComponent<GraphLineMesh>();
            line->material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/Trajectory"));
            line->CheckMesh();
            line->meshRenderer->SetSharedMaterial(line->material);
        });
        parent = Engine::SceneObject::Create("Curves");
        // Opens a frame of 1/60 s by hand, since these tests never run the player's loop.
        Engine::Time::BeginFrame(1.0 / 60);
    }
    // The player quits while the template is still registered; the cache goes last.
    ~GraphLineMeshTest() override {
        player.Quit();
        Engine::Template::ClearCache();
    }
    Engine::HeadlessPlayer player;
    Engine::SceneObject* parent = nullptr;
    // No camera and no second argument: the tests need only the viewer's height from it.
    NaturalViewer viewer{nullptr, nullptr};
};

// A straight rising curve in graph pixels: 1000 px a day, 10 px a day up from 40.
std::shared_ptr<ScriptedSource> Ramp() {
    // At kJd0 + 0.3 the position is (300, 43, 0). Both axes change with the date, so a mix-up of x
    // and y or a stale date shows.
    auto s = std::make_shared<ScriptedSource>();
    s->period = 1.5;
    s->size = 1000;
    s->position = [](double jd) { return Vector3D(1000 * (jd - kJd0), 40 + 10 * (jd - kJd0), 0); };
    return s;
}

TEST_F(GraphLineMeshTest, TheCurrentPointSitsAtTheLayerOriginAtEveryScale) {
    for (float scale : {1.0f, 2.0f}) {
        auto* node = Engine::Instantiate(Engine::Template::Load(kGraphLine), parent->transform());
        // A depth other than zero, so that a move which resets z is noticed below.
        node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -3));
        node->transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
        auto* line = node->GetComponent<GraphLineMesh>();
        Trajectory path("Ramp", TrajectorySettings(0.5), nullptr, nullptr, false);
        path.SetLineMesh(line);
        auto source = Ramp();
        for (double dt : {0.3, 0.45}) {
            const double jd = kJd0 + dt;
            // The first date goes through ShowTrajectory, which makes the curve, the second
            // through Update, which moves it; both must place the node. The exact comparison holds
            // because dt is copied from the same literal.
            if (dt == 0.3) {
                path.ShowTrajectory(source, &viewer, jd, false);
            } else {
                path.Update(true, jd);
            }
            EXPECT_NEAR(line->CurrentX, 1000 * dt, 1e-6) << scale;
            EXPECT_NEAR(line->CurrentY, 40 + 10 * dt, 1e-6) << scale;
            // Where the current point lands in the layer: the node's place plus its scaled offset from the base.
            const Engine::Vector3 p = node->transform()->localPosition();
            // For x to come out as 0 the node must be moved by the scaled offset: a shift that
            // ignores the scale passes at 1 and fails at 2.
            const double x = p.x + scale * (line->CurrentX - line->BasePosition().x);
            const double y = p.y + scale * (line->CurrentY - line->BasePosition().y);
            EXPECT_NEAR(x, 0.0, 1e-3) << scale << " " << dt;
            // Only x is centred. The height stays that of the curve, so scale 2 at dt 0.3 gives 2
            // * 43 = 86.
            EXPECT_NEAR(y, scale * line->CurrentY, 1e-3) << scale << " " << dt;
            EXPECT_FLOAT_EQ(p.z, -3.0f) << "the provider's depth is kept";
        }
        path.Destroy();
    }
}

TEST_F(GraphLineMeshTest, TheShaderGetsTheGivenCameraOrTheViewers) {
    auto* node = Engine::Instantiate(Engine::Template::Load(kGraphLine), parent->transform());
    auto* line = node->GetComponent<GraphLineMesh>();
    Trajectory path("Ramp", TrajectorySettings(0.5), nullptr, nullptr, false);
    path.SetLineMesh(line);
    auto source = Ramp();
    path.ShowTrajectory(source, &viewer, kJd0 + 0.2, false);
    // The material is kept across the Update below, so the new values must arrive in this same
    // instance, not in a fresh one.
    auto m = line->OwnMaterial();
    ASSERT_TRUE(m);
    const int width = Engine::Screen::width();
    EXPECT_FLOAT_EQ(m->GetFloat("_CameraHeight"), static_cast<float>(viewer.Height()));
    // With the mesh's own camera values still unset, height and aspect come from the viewer; a
    // screen without width gives 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(m->GetFloat("_CameraAspect"), static_cast<float>(width > 0 ? viewer.Height() / width : 1.0));
    // Set after the first drawing, so they must take effect on the next Update, without another
    // ShowTrajectory.
    line->CameraHeight = 250;
    line->CameraAspect = 0.5f;
    path.Update(true, kJd0 + 0.25);
    EXPECT_FLOAT_EQ(m->GetFloat("_CameraHeight"), 250.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_CameraAspect"), 0.5f);
    EXPECT_EQ(GraphLineMesh::HeightId(), "_CameraHeight");
    EXPECT_EQ(GraphLineMesh::AspectId(), "_CameraAspect");
    path.Destroy();
}

} // namespace
