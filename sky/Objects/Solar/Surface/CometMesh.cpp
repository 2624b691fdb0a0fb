/*
 * Builds a tail strip in memory and uploads it to the mesh filter's mesh. Awake lays out a
 * straight strip and uploads it with uv and triangles; after that Rebuild, run from Update,
 * recomputes the positions from the shape values and uploads vertices alone. Awake has to come
 * first, as Rebuild writes into the vertex array sized there.
 */
#include "sky/Objects/Solar/Surface/CometMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void CometMesh::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CometMesh>("Morvane.Sky.CometMesh")
        .Field("material", &CometMesh::material)
        .Field("head1", &CometMesh::head1)
        .Field("head2", &CometMesh::head2)
        .Field("yhead", &CometMesh::yhead);
}

// The tolerance follows the smaller value: 1 and 1.0005 count as equal, 1 and 1.002 differ. Next
// to 0 it shrinks to nothing, so a curve leaving 0 counts at once.
bool CometMesh::Differ(float a, float b) { return std::min(std::fabs(a), std::fabs(b)) * 0.001f < std::fabs(a - b); }

void CometMesh::Awake() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        renderer = AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
    }
    meshRenderer = renderer;
    meshFilter = GetOrAddComponent<Engine::MeshFilter>();
    if (!meshFilter->sharedMesh()) meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>());

    vertices_.assign(kVertexCount, Engine::Vector3());
    for (int i = 0; i < N; ++i) {
        const float y = 2.0f * i / 1024;
        vertices_[3 * i] = Engine::Vector3(-0.5f, y, 0);
        vertices_[3 * i + 1] = Engine::Vector3(0.5f, y, 0);
        if (i < N - 1) vertices_[3 * i + 2] = Engine::Vector3(0, 2.0f * (i + 0.5f) / 1024, 0);
    }
    // yhead is a vertex index, not a row: 120 is the left end of row 40, which moves to y = 0.
    const float anchor = vertices_[yhead].y;
    for (auto& v : vertices_) v.y -= anchor;
    Upload(true);
}

void CometMesh::Upload(bool withTopology) {
    auto mesh = meshFilter ? meshFilter->sharedMesh() : nullptr;
    if (!mesh) return;
    if (withTopology) {
        std::vector<Engine::Vector2> uv(kVertexCount);
        std::vector<int> triangles;
        triangles.reserve((N - 1) * 12);
        for (int i = 0; i < N; ++i) {
            uv[3 * i] = Engine::Vector2(0, i / 1024.0f);
            uv[3 * i + 1] = Engine::Vector2(1, i / 1024.0f);
            if (i < N - 1) uv[3 * i + 2] = Engine::Vector2(0.5f, (i + 0.5f) / 1024);
            if (i == 0) continue;
            const int l0 = 3 * (i - 1), r0 = l0 + 1, c = l0 + 2, l = 3 * i, r = 3 * i + 1;
            triangles.insert(triangles.end(), {l0, l, c, l, r, c, r, r0, c, r0, l0, c});
        }
        mesh->SetVertices(vertices_);
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(triangles);
    } else {
        mesh->SetVertices(vertices_);
    }
    mesh->RecalculateBounds();
}

bool CometMesh::Rebuild() {
    if (!Differ(values.x, yscale) && !Differ(values.y, xscale) && !Differ(values.z, xshift) && !Differ(values.w, curve))
        return false;
    values = Engine::Vector4(yscale, xscale, xshift, curve);
    ++rebuilds_;

    std::vector<float> rowY(N);
    float y = 0;
    for (int i = 0; i < N; ++i) {
        // t blends the row spacing from head to tail: with head1 30 and head2 60, row 60 has t =
        // 0.5, and for yscale 20 its step is (10 + 0.6) x 2 / 1024 = 0.0207.
        float t;
        if (head2 > 0) t = std::clamp((i - head1) / head2, 0.0f, 1.0f);
        else t = i >= head1 ? 1.0f : 0.0f;
        const float step = (t * yscale + (1 - t) * std::clamp(yscale, 1.0f, 1.2f)) * 2 / 1024;
        rowY[i] = y;
        vertices_[3 * i] = Engine::Vector3(-0.5f, y, 0);
        vertices_[3 * i + 1] = Engine::Vector3(0.5f, y, 0);
        if (i < N - 1) vertices_[3 * i + 2] = Engine::Vector3(0, y + step / 2, 0);
        y += step;
    }
    const float total = y;
    for (auto& v : vertices_) {
        // c is the fraction of the length, so it has to be taken before the anchor shift below.
        // With xscale 3 and xshift 2, at c = 0.5 the edges -0.5 and 0.5 go to -0.5 and 1.5.
        const float c = total > 0 ? v.y / total : 0.0f;
        v.x = xshift * c * c + v.x * (1 + (xscale - 1) * c);
    }
    const float anchor = vertices_[yhead].y;
    for (auto& v : vertices_) v.y -= anchor;
    // Bends the strip about a centre at x = radius. The anchor row has y = 0, so theta is 0 and
    // its points keep their place; a curve of 0 would divide by zero.
    if (curve != 0) {
        const float radius = 1 / curve, g = curve > 0 ? 1.0f : -1.0f;
        for (auto& v : vertices_) {
            const float theta = v.y / std::fabs(radius), r = std::fabs(radius) - g * v.x;
            v = Engine::Vector3(radius - g * r * std::cos(theta), r * std::sin(theta), 0);
        }
    }
    Upload(false);
    return true;
}

} // namespace Morvane::Sky
