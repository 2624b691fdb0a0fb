/*
 * Drives a static mesh builder from pushed vertices to finished meshes. Positions and attributes
 * gather in shared buffers, a split call cuts them into meshes of at most 65000 vertices and
 * writes the indices, and Pop hands the meshes back newest first. Since the buffers and the stack
 * of finished meshes outlive a test, the fixture empties both on each side of it. The tests pin
 * the vertex counts, the index patterns, and what happens to leftover meshes and to short
 * attribute buffers.
 */
#include "common/EngineLib/ProceduralMesh.h"

#include "platform/Core/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Morvane::EngineLib::ProceduralMesh;

namespace {
// The builder's buffers are shared: every test starts and ends empty.
class ProceduralMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Both calls are needed: Clear empties the pushed vertices but leaves finished meshes on the
    // stack, and Discard drops those. Passing false keeps it from logging a warning.
    static void Reset() {
        ProceduralMesh::Clear();
        ProceduralMesh::Discard(false);
    }
    // Each x equals the push index, so a vertex in a finished mesh tells which source position it
    // came from.
    static void PushQuadVertices(int count) {
        for (int i = 0; i < count; ++i) ProceduralMesh::PushPosition(static_cast<float>(i), 0, 0);
    }
};

std::vector<int> Expected(std::initializer_list<int> l) { return l; }
} // namespace

TEST_F(ProceduralMeshTest, ExactlyOneFullMesh) {
    PushQuadVertices(65000);
    ProceduralMesh::SplitQuads(52);
    ASSERT_EQ(ProceduralMesh::Count(), 1);
    auto mesh = ProceduralMesh::Pop();
    EXPECT_EQ(mesh->vertexCount(), 65000);
    // 65000 vertices make 16250 quads of two triangles each, so 32500 triangles with three indices
    // apiece.
    EXPECT_EQ(mesh->triangles().size(), 32500u * 3);
    EXPECT_EQ(mesh->hideFlags, 52);
    EXPECT_EQ(ProceduralMesh::Pop(), nullptr);
}

TEST_F(ProceduralMeshTest, SplitsAt65000Vertices) {
    PushQuadVertices(65004);
    ProceduralMesh::SplitQuads(52);
    ASSERT_EQ(ProceduralMesh::Count(), 2);
    // The last mesh made comes off first, so the remainder is popped before the full mesh.
    auto second = ProceduralMesh::Pop();
    auto first = ProceduralMesh::Pop();
    EXPECT_EQ(first->vertexCount(), 65000);
    EXPECT_EQ(second->vertexCount(), 4);
    // Positions carry on from source vertex 65000, while the indices start again at 0 because they
    // count within their own mesh.
    EXPECT_EQ(second->vertices()[0].x, 65000.0f);
    EXPECT_EQ(second->triangles(), Expected({0, 1, 2, 3, 2, 1}));
}

TEST_F(ProceduralMeshTest, VertexCountsOfPartialSteps) {
    // Only whole quads are kept: 6 positions give 4 vertices, and 65001 give a full mesh plus an
    // empty one for the odd vertex. Three positions still yield one empty mesh, but none yield no
    // mesh at all.
    struct Case {
        int positions;
        std::vector<int> counts; // in the order Pop returns them
    } cases[] = {
        {65001, {0, 65000}}, {6, {4}}, {3, {0}}, {70000, {5000, 65000}}, {0, {}},
    };
    for (const auto& c : cases) {
        Reset();
        PushQuadVertices(c.positions);
        ProceduralMesh::SplitQuads(0);
        std::vector<int> counts;
        while (auto m = ProceduralMesh::Pop()) {
            counts.push_back(m->vertexCount());
            if (m->vertexCount() < 4) {
                EXPECT_TRUE(m->triangles().empty());
            }
        }
        EXPECT_EQ(counts, c.counts) << c.positions;
    }
}

TEST_F(ProceduralMeshTest, StripIsALadderOfPairs) {
    PushQuadVertices(6);
    ProceduralMesh::SplitStrip(0);
    auto mesh = ProceduralMesh::Pop();
    // Each pair after the first adds two triangles with the pair before it, so 6 vertices are 3
    // pairs, 2 steps and 12 indices.
    EXPECT_EQ(mesh->triangles(), Expected({0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3}));
}

TEST_F(ProceduralMeshTest, OnlyFilledAttributesReachTheMesh) {
    for (int i = 0; i < 4; ++i) {
        ProceduralMesh::PushPosition({1, 2, 3});
        ProceduralMesh::PushCoord2(0.5f, 0.25f);
        ProceduralMesh::PushNormal(Engine::Vector2(0, 1), 0);
    }
    // The last argument is a repeat count, so one call covers all four vertices.
    ProceduralMesh::PushTangent(1, 0, 0, 1, 4);
    ProceduralMesh::SplitQuads(52);
    auto mesh = ProceduralMesh::Pop();
    EXPECT_TRUE(mesh->colors().empty());
    EXPECT_TRUE(mesh->uv().empty());
    ASSERT_EQ(mesh->uv2().size(), 4u);
    EXPECT_EQ(mesh->uv2()[3].y, 0.25f);
    EXPECT_EQ(mesh->normals()[0].y, 1.0f);
    EXPECT_EQ(mesh->tangents()[2].w, 1.0f);
}

TEST_F(ProceduralMeshTest, ColoursAndRepeatedPushes) {
    ProceduralMesh::PushPosition(0, 0, 0, 4);
    // A repeat count of zero or less adds nothing, which leaves the four positions of the first
    // call.
    ProceduralMesh::PushPosition(0, 0, 0, 0);
    ProceduralMesh::PushPosition(0, 0, 0, -3);
    ProceduralMesh::PushColor(Engine::Color(1, 0, 0, 1), 4);
    EXPECT_EQ(ProceduralMesh::positions.size(), 4u);
    ProceduralMesh::SplitQuads(0);
    EXPECT_EQ(ProceduralMesh::Pop()->colors()[3].r, 1.0f);
}

TEST_F(ProceduralMeshTest, LeftoverMeshesAreTriangulatedAgainAndDiscarded) {
    PushQuadVertices(8);
    ProceduralMesh::SplitQuads(0);
    // The finished quad mesh survives this, so the next split finds it still on the stack.
    ProceduralMesh::Clear();
    PushQuadVertices(4);
    ProceduralMesh::SplitStrip(0);
    ASSERT_EQ(ProceduralMesh::Count(), 2);
    auto strip = ProceduralMesh::Pop();
    auto earlier = ProceduralMesh::Pop();
    EXPECT_EQ(strip->triangles(), Expected({0, 1, 2, 3, 2, 1}));
    // The 8-vertex quad mesh was re-triangulated as a strip.
    EXPECT_EQ(earlier->triangles().size(), 3u * 3 * 2);

    std::vector<std::string> warnings;
    int id = Engine::Debug::AddListener([&](const std::string& m, const std::string&, Engine::LogType t) {
        if (t == Engine::LogType::Warning) warnings.push_back(m);
    });
    ProceduralMesh::Discard(true); // empty: nothing
    PushQuadVertices(4);
    ProceduralMesh::SplitQuads(0);
    // A mesh is left this time, so true logs the single warning expected below; the later call
    // with false stays silent.
    ProceduralMesh::Discard(true);
    ProceduralMesh::SplitQuads(0);
    ProceduralMesh::Discard(false);
    Engine::Debug::RemoveListener(id);
    EXPECT_EQ(warnings, std::vector<std::string>{"SgtProceduralMesh generated too many meshes!"});
    EXPECT_EQ(ProceduralMesh::Count(), 0);
}

TEST_F(ProceduralMeshTest, ShortAttributeBufferIsTheCallersError) {
    PushQuadVertices(8);
    ProceduralMesh::PushColor(Engine::Color(1, 1, 1, 1), 3);
    EXPECT_THROW(ProceduralMesh::SplitQuads(0), std::out_of_range);
    // The mesh is already on the stack when copying the three colours for eight vertices throws,
    // so one remains for TearDown to discard.
    EXPECT_EQ(ProceduralMesh::Count(), 1);
}

TEST_F(ProceduralMeshTest, RangesAndIndexPatterns) {
    std::vector<Engine::Vector2> v{{0, 0}, {1, 1}, {2, 2}};
    auto r = ProceduralMesh::GetRange(v, 1, 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].x, 2.0f);
    // Two elements from index 2 would need a fourth element, and the range is refused rather than
    // shortened.
    EXPECT_THROW(ProceduralMesh::GetRange(v, 2, 2), std::out_of_range);
    // The pattern is repeated twice, the second time shifted by the step of 4; zero repeats give
    // no indices.
    EXPECT_EQ(ProceduralMesh::CalculateIndices({0, 1, 2}, 4, 2), Expected({0, 1, 2, 4, 5, 6}));
    EXPECT_TRUE(ProceduralMesh::CalculateIndices({0, 1, 2}, 4, 0).empty());
}
