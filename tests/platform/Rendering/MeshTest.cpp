/*
 * Tests the mesh container on the CPU, without a graphics device. Most tests start from a fresh
 * four-vertex quad, make one change and check what was accepted. Setters return false for data
 * that doesn't fit and leave the mesh as it was, which the tests confirm by reading the old
 * content back.
 */
#include "platform/Rendering/Mesh.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A unit square at z = 0 with corners 0 to 3 running around it. The winding of both triangles
// makes them face -z, which the normals test depends on.
Mesh Quad() {
    Mesh m("quad");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m.SetTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

TEST(Mesh, StreamsMustMatchTheVertexCount) {
    Mesh m = Quad();
    EXPECT_TRUE(m.SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));
    EXPECT_TRUE(m.normals().empty());
    // Channels 8 and 9 are out of range: setting is refused, and reading gives an empty list.
    EXPECT_FALSE(m.SetUVs(8, {}));
    EXPECT_TRUE(m.GetUVs(9).empty());
    // Fewer vertices than the triangles use is refused; more pads the other streams.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}}));
    // The refused call left all four vertices in place.
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}}));
    ASSERT_EQ(m.uv().size(), 5u);
    // The added fifth vertex gets a zero coordinate, while the earlier ones keep theirs.
    EXPECT_EQ(m.uv()[4], Vector2(0, 0));
    EXPECT_EQ(m.uv()[2], Vector2(1, 1));
}

TEST(Mesh, TrianglesSubMeshesAndBadIndices) {
    Mesh m = Quad();
    uint64_t v = m.version();
    // With four vertices the valid indices are 0 to 3.
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}, 0)); // index past the vertices
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));    // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1)); // no such sub-mesh
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    m.SetSubMeshCount(2);
    EXPECT_TRUE(m.SetTriangles({1, 2, 3}, 1));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 2, 3}));
    // The combined list joins the sub-meshes: 6 indices from the first and 3 from the second.
    EXPECT_EQ(m.triangles().size(), 9u);
    EXPECT_TRUE(m.GetIndices(5).empty());
    EXPECT_GT(m.version(), v);
}

TEST(Mesh, BoundsAndNormals) {
    Mesh m;
    m.SetVertices({{-1, 2, 0}, {3, 2, 0}, {3, 5, 4}});
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().min(), Vector3(-1, 2, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 5, 4));
    // The centre is halfway between the corners, for example (2 + 5) / 2 = 3.5 in y.
    EXPECT_EQ(m.bounds().center, Vector3(1, 3.5f, 2));

    Mesh q = Quad();
    q.RecalculateNormals();
    // Triangles wound clockwise seen from -z face -z in this left-handed frame.
    ASSERT_EQ(q.normals().size(), 4u);
    for (const Vector3& n : q.normals()) EXPECT_EQ(n, Vector3::back());
    q.Clear();
    EXPECT_EQ(q.vertexCount(), 0);
    EXPECT_TRUE(q.triangles().empty());
    EXPECT_TRUE(q.normals().empty());
}

TEST(Mesh, SixteenBitIndicesLimitVertices) {
    Mesh m;
    // 16-bit indices reach 0 to 65535, so 65536 vertices fit and one more doesn't.
    std::vector<Vector3> many(65537);
    EXPECT_FALSE(m.SetVertices(many));
    m.SetIndexFormat(IndexFormat::UInt32);
    EXPECT_TRUE(m.SetVertices(many));
    m.SetIndexFormat(IndexFormat::UInt16); // refused: too many vertices
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt32);
    std::vector<Vector3> exact(65536);
    Mesh ok;
    EXPECT_TRUE(ok.SetVertices(exact));
}

TEST(Mesh, ColoursAsBytes) {
    Mesh m = Quad();
    EXPECT_TRUE(m.SetColors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {0, 0, 0, 0}}));
    EXPECT_EQ(m.colors()[0], Color::red());
    EXPECT_EQ(m.colors32()[2], Color32(0, 0, 255, 128));
}

TEST(Mesh, CombineAppliesMatricesAndOffsetsIndices) {
    Mesh a = Quad();
    // Only the first mesh gets normals, to show how a stream missing from one source is filled in.
    a.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    Mesh b = Quad();
    Mesh out;
    // Each entry names a mesh, one of its sub-meshes and a matrix. The meshes are passed by
    // pointer, so they must live through the call.
    out.CombineMeshes({{&a, 0, Matrix4x4::Translate({10, 0, 0})},
                       {&b, 0, Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::up()))}});
    ASSERT_EQ(out.vertexCount(), 8);
    EXPECT_EQ(out.vertices()[1], Vector3(11, 0, 0));
    EXPECT_EQ(out.vertices()[5], Vector3(0, 0, -1)); // right turned about up
    // The seventh index is the second mesh's first, 0, moved past the first mesh's four vertices.
    EXPECT_EQ(out.triangles()[6], 4);
    ASSERT_EQ(out.normals().size(), 8u);
    EXPECT_EQ(out.normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(out.normals()[4], Vector3::zero()); // b had none
    // The first quad spans x 10 to 11, and the turned one spans z -1 to 0, so the largest corner
    // is (11, 1, 0).
    EXPECT_EQ(out.bounds().max(), Vector3(11, 1, 0));
    Mesh separate;
    // Passing false gives each source its own sub-mesh.
    separate.CombineMeshes({{&a, 0, Matrix4x4::identity()}, {&b, 0, Matrix4x4::identity()}}, false);
    EXPECT_EQ(separate.subMeshCount(), 2);
}

} // namespace
