/*
 * Checks the star surface's arithmetic and what it writes to its material. The animation phase,
 * fake distance and render queue are static functions, tested with plain numbers. The colours,
 * density and queue are tested on a real node, by changing fields, calling the update and reading
 * the shared material back.
 */
#include "sky/Objects/Solar/Surface/NewStarSurface.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Morvane::Sky::NewStarSurface;

namespace {

// Two phases half a period apart and the triangle blend between them; the
// whole repeats every 0.5 x the animation speed (5 s at the default 10).
TEST(NewStarSurface, TheThreePhaseClockRepeatsEveryHalfTheAnimationSpeed) {
    struct Case {
        double seconds;
        float speed, p0, p1, blend;
    };
    // The first phase is seconds / speed wrapped at 0.5, the second is that plus 0.5, and the
    // blend is 1 - 2 x the first. At 4.9 s and speed 10 this gives 0.49, 0.99 and 0.02; at 5 s the
    // first phase wraps to 0 and the blend returns to 1.
    for (const Case c : {Case{0, 10, 0, 0.5f, 1}, Case{2.5, 10, 0.25f, 0.75f, 0.5f}, Case{4.9, 10, 0.49f, 0.99f, 0.02f},
                         Case{5, 10, 0, 0.5f, 1}, Case{7.5, 10, 0.25f, 0.75f, 0.5f}, Case{1, 4, 0.25f, 0.75f, 0.5f},
                         Case{1.25, 5, 0.25f, 0.75f, 0.5f}}) {
        SCOPED_TRACE(c.seconds);
        const auto phase = NewStarSurface::AnimPhase(c.seconds, c.speed);
        EXPECT_NEAR(phase.x, c.p0, 1e-5f);
        EXPECT_NEAR(phase.y, c.p1, 1e-5f);
        EXPECT_NEAR(phase.z, c.blend, 1e-4f);
        EXPECT_EQ(phase.w, 0.0f);
    }
}

// Below the limit the result is 0.015 / size: 0.015 / 0.0075 = 2. The limit itself and a size of
// zero both give 0, so zero is never divided by.
TEST(NewStarSurface, OnlyADiscUnderOnePointFivePercentOfTheScreenIsDrawnFakeDistant) {
    EXPECT_FLOAT_EQ(NewStarSurface::FakeDistance(0.0075f), 2.0f);
    EXPECT_FLOAT_EQ(NewStarSurface::FakeDistance(0.001f), 15.0f);
    EXPECT_EQ(NewStarSurface::FakeDistance(0.015f), 0.0f);
    EXPECT_EQ(NewStarSurface::FakeDistance(0.2f), 0.0f);
    EXPECT_EQ(NewStarSurface::FakeDistance(0.0f), 0.0f);
}

// The first argument is added as it is and the second counts ten: 2000 + 5 + 3 x 10 = 2035, and
// 2000 - 2 + 10 = 2008.
TEST(NewStarSurface, TheTransparentOrderSetsTheQueueInStepsOfTen) {
    EXPECT_EQ(NewStarSurface::RenderQueueFor(0, 0), 2000);
    EXPECT_EQ(NewStarSurface::RenderQueueFor(5, 3), 2035);
    EXPECT_EQ(NewStarSurface::RenderQueueFor(-2, 1), 2008);
}

// Members are initialised in the order declared, so the node must stay above the two components
// added to it.
struct NewStarSurfaceNode : ::testing::Test {
    Engine::HeadlessPlayer player;
    Engine::SceneObject* node = Engine::SceneObject::Create("Sun2");
    NewStarSurface* surface = node->AddComponent<NewStarSurface>();
    Engine::MeshRenderer* renderer = node->AddComponent<Engine::MeshRenderer>();
    // An empty JSON object is enough for the shader, as the tests only read back values by
    // property name.
    std::shared_ptr<Engine::Material> material =
        std::make_shared<Engine::Material>(Engine::Shader::FromJson("Test/NewStar", nlohmann::json::object()));
    NewStarSurfaceNode() {
        surface->meshRenderer = renderer;
        renderer->SetSharedMaterial(material);
    }
    ~NewStarSurfaceNode() override { Engine::Object::DestroyImmediate(node); }
};

TEST_F(NewStarSurfaceNode, TheSpectralColoursAndPowerGoToTheSharedMaterial) {
    surface->Power = 2.5f;
    surface->detailColor = Engine::Vector3(1, 0.5f, 0.25f);
    surface->detail2Color = Engine::Vector3(0.1f, 0.2f, 0.3f);
    surface->activityColor = Engine::Vector3(0.9f, 0.8f, 0.7f);
    surface->UpdateColors();
    EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 2.5f);
    EXPECT_EQ(material->GetVector("_DetailColor"), Engine::Vector4(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(material->GetVector("_Detail2Color"), Engine::Vector4(0.1f, 0.2f, 0.3f, 0));
    EXPECT_EQ(material->GetVector("_ActivityColor"), Engine::Vector4(0.9f, 0.8f, 0.7f, 0));
}

TEST_F(NewStarSurfaceNode, TheDensityFollowsTheOpacityAndTheSortSetsTheQueue) {
    surface->opacity = 0.5f;
    surface->Density = 8;
    surface->UpdateMaterial();
    // Density times opacity: 8 x 0.5 = 4.
    EXPECT_FLOAT_EQ(material->GetFloat("_Density"), 4.0f);
    surface->RenderQueueOffset = 3;
    surface->OnTransparentSort(2);
    // 2000 + the offset 3 + 2 x 10 = 2023.
    EXPECT_EQ(material->renderQueue(), 2023);
}

} // namespace
