/*
 * Checks the vertex data that two line builders produce. Each sample becomes four vertices at the
 * same place, which carry the sample before it in the normal, the one after it in the tangent's
 * xyz, and an index in the tangent's w. Positions are stored relative to the current point.
 * LineMesh is fed an indexed deque, PlainLineMesh a ring buffer held in a map.
 */
#include "sky/Objects/Lines/LineMesh.h"

#include "platform/Rendering/Mesh.h"
#include "sky/Objects/Lines/PlainLineMesh.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"

using namespace LinesFixture;
using Engine::Vector3;
using Engine::Vector4;

namespace {

struct Lines : LinesTest {
    template <class T = LineMesh>
    T* Make() {
        return Engine::SceneObject::Create("Line")->AddComponent<T>();
    }
};

// Three samples whose first index is −1, stored about the current point.
TEST_F(Lines, EachSampleIsAQuadWithItsNeighboursAndItsAbsoluteIndex) {
    auto* line = Make();
    Morvane::MathLib::IndexedDeque<Vector3D> points;
    points.AddLast({11, 0, 0});
    points.AddLast({12, 1, 0});
    // Adding at the front leaves the other two at 0 and 1 and gives this one index -1.
    points.AddFirst({10, 0, 0});
    const Vector3D current(10, 0, 0);
    line->GenerateMesh(0, points, 0, 0, 1, current, {});
    const auto mesh = line->mesh();
    ASSERT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(line->FirstVertexIndex(), -1);
    EXPECT_EQ(line->BasePosition().x, 10);
    struct Expect {
        Vector3 vertex, prev, next;
        float index;
    };
    // A missing neighbour is the sample's other neighbour reflected through it: for the first, 2 *
    // 0 - 1 = -1; for the last, 2 * (2, 1) - (1, 0) = (3, 2).
    const Expect expect[] = {
        {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, -1}, // the first sample mirrors its next neighbour
        {{1, 0, 0}, {0, 0, 0}, {2, 1, 0}, 0},
        {{2, 1, 0}, {1, 0, 0}, {3, 2, 0}, 1}, // the last mirrors its previous one
    };
    for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 4; ++c) {
            const int k = 4 * j + c;
            EXPECT_EQ(mesh->vertices()[k], expect[j].vertex) << k;
            EXPECT_EQ(mesh->normals()[k], expect[j].prev) << k;
            EXPECT_EQ(mesh->tangents()[k],
                      Vector4(expect[j].next.x, expect[j].next.y, expect[j].next.z, expect[j].index))
                << k;
        }
    EXPECT_EQ(mesh->uv()[1], Engine::Vector2(-1, 1));
    EXPECT_EQ(mesh->uv()[2], Engine::Vector2(1, -1));
    // Two triangles per sample, each set offset by 4, so no triangle joins the vertices of two
    // samples.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11}));

    // The same component is used again, and the mesh pointer taken earlier must show that the old
    // 12 vertices are gone.
    Morvane::MathLib::IndexedDeque<Vector3D> one;
    one.AddLast({1, 2, 3});
    line->GenerateMesh(0, one, 0, 0, 0, {1, 2, 3}, {});
    EXPECT_EQ(mesh->vertexCount(), 0) << "one point draws nothing";
    EXPECT_TRUE(mesh->triangles().empty());
}

TEST_F(Lines, ARingStartsAtItsOldestPointAndEndsAtTheCurrentOne) {
    auto* ring = Make<PlainLineMesh>();
    const std::map<int32_t, Vector3D> points = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}};
    // Starts at key 2 and wraps round after 3 to 0. The current point takes the fourth place, so
    // key 1 is not drawn.
    ring->GenerateMesh(points, 2, 4, Vector3D(5, 0, 0));
    const auto mesh = ring->mesh();
    ASSERT_EQ(mesh->vertexCount(), 16);
    const float x[] = {-3, -2, -5, 0}; // keys 2, 3, 0, then the current point, about the current point
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh->vertices()[4 * i], Vector3(x[i], 0, 0)) << i;
        // w counts along the drawn order from 0 and is not the key in the map.
        EXPECT_EQ(mesh->tangents()[4 * i + 3].w, float(i)) << i;
    }
    EXPECT_EQ(ring->RealPosition().x, 5);

    auto* single = Make<PlainLineMesh>();
    // Unlike LineMesh, a single point still gives one quad here, with zero vectors for both
    // neighbours.
    single->GenerateMesh({{0, {1, 1, 1}}}, 0, 1, Vector3D(1, 1, 1));
    ASSERT_EQ(single->mesh()->vertexCount(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(single->mesh()->normals()[c], Vector3(0, 0, 0)) << "no neighbours for one point";
        EXPECT_EQ(single->mesh()->tangents()[c], Vector4(0, 0, 0, 0));
    }
}

} // namespace
