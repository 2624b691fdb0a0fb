/*
 * Checks the vertices of the comet tail's strip after setting its scale, shift and curve fields.
 * The fields take effect when the mesh is rebuilt, either by a direct Rebuild() or by a player
 * frame that finds a large enough change. The strip has 1025 rows with three vertices to a row,
 * save the last, which has two: left edge, right edge, and the centre of the quad that follows.
 */
#include "sky/Objects/Solar/Surface/CometMesh.h"

#include "platform/Host/Player.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

using Morvane::Sky::CometMesh;

namespace {

struct Comet : ::testing::Test {
    ~Comet() override { player.Quit(); }
    Engine::HeadlessPlayer player;
    CometMesh* tail = Engine::SceneObject::Create("Tail")->AddComponent<CometMesh>();
    float RowY(int i) const { return tail->Vertices()[3 * i].y; }
};

// Vertex 120 is the left edge of row 40. Rows are 2 / 1024 apart, so row 0 stands at -40 * 2 /
// 1024 = -0.078125 and row 1024 at 1.921875.
TEST_F(Comet, TheDefaultStripIsBuiltOnTheFirstFrameAnchoredAtVertex120) {
    EXPECT_TRUE(tail->Rebuild());
    EXPECT_FLOAT_EQ(RowY(0), -0.078125f);
    EXPECT_FLOAT_EQ(RowY(1024), 1.921875f);
    EXPECT_FLOAT_EQ(tail->Vertices()[120].y, 0.0f);
    EXPECT_FLOAT_EQ(tail->Vertices()[3 * 7].x, -0.5f);
    EXPECT_FLOAT_EQ(tail->Vertices()[3 * 7 + 1].x, 0.5f);
    const auto& mesh = *tail->meshFilter->sharedMesh();
    EXPECT_EQ(mesh.vertexCount(), 3074);
    // Four triangles meet at the centre of each quad, which makes 12 indices. Vertex 5 is the
    // centre between rows 1 and 2, hence its v of 1.5 / 1024.
    EXPECT_EQ(mesh.triangles().size(), 1024u * 12);
    EXPECT_EQ(mesh.uv()[3 * 1024 + 1], Engine::Vector2(1, 1));
    EXPECT_EQ(mesh.uv()[5], Engine::Vector2(0.5f, 1.5f / 1024));
}

TEST_F(Comet, OnlyAChangeOfMoreThanATenthOfAPercentRebuilds) {
    struct Case {
        float yscale;
        bool rebuilds;
    };
    // Built once beforehand, so that the first build is not counted in the loop. The cases build
    // on each other: the third repeats the second's scale and must find nothing to do.
    tail->Rebuild();
    for (const Case& c : {Case{1.0005f, false}, Case{1.002f, true}, Case{1.002f, false}}) {
        tail->yscale = c.yscale;
        const int before = tail->Rebuilds();
        player.Step();
        EXPECT_EQ(tail->Rebuilds() - before, c.rebuilds ? 1 : 0) << c.yscale;
    }
    // The test is relative, so any step away from zero counts as a change, however small.
    EXPECT_TRUE(CometMesh::Differ(0, 1e-9f));
    EXPECT_FALSE(CometMesh::Differ(0, 0));
}

TEST_F(Comet, TheHeadIsSpacedAsAtMostOnePointTwoAndTheTailAsItsScale) {
    tail->yscale = 3;
    tail->Rebuild();
    const float head = RowY(11) - RowY(10), end = RowY(1000) - RowY(999);
    EXPECT_NEAR(head, 1.2f * 2 / 1024, 1e-7f);
    EXPECT_NEAR(end, 3.0f * 2 / 1024, 1e-6f);
}

// With c the fraction of the length, the axis drifts by xshift * c * c and the width grows as 1 +
// (xscale - 1) * c. At the last row that gives a centre near 1.996 and a half width near 1.499, so
// edges near 0.497 and 3.495.
TEST_F(Comet, WideningDriftAndTheBendSide) {
    tail->xscale = 3;
    tail->xshift = 2;
    tail->Rebuild();
    const auto& v = tail->Vertices();
    // The last row stands one step short of the whole length.
    const float c = 1024.0f / 1025;
    EXPECT_NEAR(v[3 * 1024].x, 2 * c * c - 0.5f * (1 + 2 * c), 1e-4f);
    EXPECT_NEAR(v[3 * 1024 + 1].x, 2 * c * c + 0.5f * (1 + 2 * c), 1e-4f);
    const float h = 40.0f / 1025; // the anchor row, hardly wider
    EXPECT_NEAR(v[120].x, 2 * h * h - 0.5f * (1 + 2 * h), 1e-4f);

    for (float curve : {0.5f, -0.5f}) {
        tail->xscale = 1;
        tail->xshift = 0;
        tail->curve = curve;
        tail->Rebuild();
        // The mean of both edges is the axis point. It must lie on a circle through the anchor
        // with its centre at 1 / curve on the x axis: for 0.5 a radius of 2 about x = 2, for -0.5
        // the mirror image.
        const Engine::Vector3 end = (tail->Vertices()[3 * 1024] + tail->Vertices()[3 * 1024 + 1]) * 0.5f;
        EXPECT_EQ(end.x > 0, curve > 0) << curve;
        EXPECT_NEAR(tail->Vertices()[120].x, -0.5f, 1e-5f); // the anchor row stays put
        // The axis keeps its length along the arc.
        const float r = 1 / std::fabs(curve);
        EXPECT_NEAR((end - Engine::Vector3(1 / curve, 0, 0)).magnitude(), r, 1e-3f);
    }
}

} // namespace
