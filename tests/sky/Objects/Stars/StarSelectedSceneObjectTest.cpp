/*
 * Checks the marker for the selected star: choosing a star shows its renderer and fills a
 * four-vertex quad, and passing nullopt hides it again. The fixture builds one marker under a
 * headless player, and both tests drive it through SetCurrentStar. Stars are told apart by id, so
 * a repeated id leaves the mesh and the selection time alone.
 */
#include "sky/Objects/Stars/StarSelectedSceneObject.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Morvane::Sky;

namespace {

struct Selected : ::testing::Test {
    ~Selected() override { player.Quit(); }
    // Must stay above star: members initialise in declaration order, and star's initialiser
    // already creates a scene object.
    Engine::HeadlessPlayer player;
    StarSelectedSceneObject* star =
        Engine::SceneObject::Create("SelectedStar")->AddComponent<StarSelectedSceneObject>();
};

TEST_F(Selected, TheSameStarAgainDoesNotRestartItsAnimation) {
    EXPECT_FALSE(star->meshRenderer->enabled());
    star->SetCurrentStar(StarEntry{7, 5.9, 7.4, 0.45f, 1.85f});
    EXPECT_TRUE(star->meshRenderer->enabled());
    const auto version = star->meshFilter->sharedMesh()->version();
    star->selectionTime = -5.0f;                              // marks whether it was set again
    star->SetCurrentStar(StarEntry{7, 1.0, 1.0, 3.0f, 0.0f}); // another record of the same star
    EXPECT_EQ(star->selectionTime, -5.0f);
    EXPECT_EQ(star->meshFilter->sharedMesh()->version(), version);
    star->SetCurrentStar(StarEntry{8, 1.0, 1.0, 3.0f, 0.0f});
    EXPECT_NE(star->selectionTime, -5.0f);
    star->SetCurrentStar(std::nullopt);
    EXPECT_FALSE(star->meshRenderer->enabled());
}

TEST_F(Selected, ColouredStarsTakeTheirAtlasCellAndSizeSmallOnesThePlainDisc) {
    star->SetCurrentStar(StarEntry{7, 5.9, 7.4, 0.45f, 1.85f});
    // Held by reference across both selections, so the second one must refill this same mesh for
    // the last two checks to see it.
    const auto& m = *star->meshFilter->sharedMesh();
    ASSERT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.vertices()[0], StarQuad::Direction(5.9, 7.4));
    EXPECT_EQ(m.uv()[0], StarQuad::AtlasCorner(StarQuad::ColorIndexFromBV(1.85), 0));
    EXPECT_FLOAT_EQ(m.uv2()[3].x, StarQuad::MagnitudeIndex(0.45f) * 0.5f);
    star->SetCurrentStar(StarEntry{9, 5.9, 7.4, 7.5f, 1.85f});
    EXPECT_EQ(m.uv()[3], Engine::Vector2(1, 1));
    EXPECT_EQ(m.uv2()[0], Engine::Vector2(-1, -1));
}

} // namespace
