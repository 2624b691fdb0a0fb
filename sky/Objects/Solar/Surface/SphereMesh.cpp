#include "sky/Objects/Solar/Surface/SphereMesh.h"

#include "platform/Rendering/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Sky {

std::shared_ptr<Engine::Mesh> SphereMesh::Build(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    const double pi = std::numbers::pi;
    for (int r = 0; r <= rings; ++r) {
        const double lat = -pi / 2 + pi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const double lon = -pi + 2 * pi * s / segments;
            // Left-handed, y up: longitude 0 faces +x, as in the bodies' rotation models and the
            // atlas, and east turns towards +z.
            const Engine::Vector3 n(static_cast<float>(std::cos(lat) * std::cos(lon)),
                                    static_cast<float>(std::sin(lat)),
                                    static_cast<float>(std::cos(lat) * std::sin(lon)));
            vertices.push_back(n);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("Sphere");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Engine::Mesh> SphereMesh::ForLevel(int lod) {
    // A level serves discs up to twice the radius of the level below (48, 96, 192, 384 px);
    // its steps keep the outline within a quarter pixel of a circle there. Every triangle
    // costs the software renderer's calling thread, so finer steps are bought only where seen.
    static constexpr int kSegments[] = {32, 48, 64, 96, 256};
    const int segments = kSegments[std::clamp(lod, 0, 4)];
    return Build(segments / 2, segments);
}

} // namespace Morvane::Sky
