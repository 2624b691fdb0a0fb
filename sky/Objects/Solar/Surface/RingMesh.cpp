/*
 * Builds a flat ring from two concentric rows of vertices, joined by quads and sharing one upward
 * normal.
 */
#include "sky/Objects/Solar/Surface/RingMesh.h"

#include "platform/Rendering/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Sky {

std::shared_ptr<Engine::Mesh> RingMesh::Build(float innerRadius, float outerRadius, int segments) {
    // Three is the fewest segments that enclose an area, so smaller or negative counts are raised
    // to it.
    segments = std::max(segments, 3);
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    // Row 0 is the outer edge, row 1 the inner one: with the globe's winding
    // (rows towards the pole) the front faces then look north.
    for (int row = 0; row < 2; ++row) {
        const float r = row == 0 ? outerRadius : innerRadius;
        // The first and last columns lie at the same place but carry v = 0 and v = 1; without the
        // extra column the texture would run backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            // Starting at -pi puts the seam on +z.
            const double lon = -std::numbers::pi + 2 * std::numbers::pi * s / segments;
            vertices.emplace_back(static_cast<float>(r * std::sin(lon)), 0.0f, static_cast<float>(-r * std::cos(lon)));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uv.emplace_back(row == 0 ? 1.0f : 0.0f, static_cast<float>(s) / segments);
        }
    }
    const int rowSize = segments + 1;
    for (int s = 0; s < segments; ++s) {
        // With 4 segments a row has 5 vertices, so the first quad takes 0 and 1 from the outer
        // edge and 5 and 6 from the inner one.
        const int a = s, b = s + 1, c = s + rowSize, d = c + 1;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("Rings");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Morvane::Sky
