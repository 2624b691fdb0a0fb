/*
 * Builds a line's mesh from its points and sets its colour and width each frame. Awake creates the
 * renderer and an empty mesh, GenerateMesh fills that mesh, and ShowFaded touches the material
 * alone, so a fade costs no rebuild. Until Awake has run, both calls return without effect.
 */
#include "app/Objects/Lines/StaticLine.h"

#include "app/Objects/Lines/EclipticLine.h"
#include "app/Objects/Lines/HorizonLine.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"

#include <algorithm>

namespace Morvane::Noctilo {

void StaticLine::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StaticLine>("Morvane.Noctilo.StaticLine")
        .Field("material", &StaticLine::material)
        .Field("lineWidth", &StaticLine::lineWidth)
        .Field("lineColors", &StaticLine::lineColors)
        .Field("cyclic", &StaticLine::cyclic);
    Engine::ComponentRegistry::Register<EclipticLine>("Morvane.Noctilo.EclipticLine")
        .Inherit<StaticLine>()
        .Field("eclipticPoints", &EclipticLine::eclipticPoints);
    Engine::ComponentRegistry::Register<HorizonLine>("Morvane.Noctilo.HorizonLine")
        .Inherit<StaticLine>()
        .Field("alpha", &HorizonLine::alpha);
}

void StaticLine::Awake() {
    meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
    if (material) meshRenderer->SetSharedMaterial(material);
    meshFilter = GetOrAddComponent<Engine::MeshFilter>();
    // A new mesh for each component, so that lines never overwrite one another's points.
    meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>());
}

void StaticLine::ShowFaded(float infoFade, float lineAlpha, float width) {
    if (!meshRenderer) return;
    const float fade = std::clamp(infoFade, 0.0f, 1.0f);
    // Squaring makes the line fade faster than the view: an infoFade of 0.5 passes on 0.25.
    const Engine::Color color = EclipticLine::LineColor(fade * fade, false, lineAlpha);
    const auto& shared = meshRenderer->sharedMaterial();
    // This runs before the material check, so a line without a material is switched off too.
    meshRenderer->SetEnabled(shared != nullptr && color.a > 0.0f);
    if (!shared) return;
    shared->SetColor("_Color", color);
    shared->SetFloat("_LineWidth", width);
}

std::shared_ptr<Engine::Mesh> StaticLine::mesh() const { return meshFilter ? meshFilter->sharedMesh() : nullptr; }

void StaticLine::GenerateMesh(const std::vector<Engine::Vector3>& points) {
    auto m = mesh();
    if (points.empty() || !m) return;
    const size_t n = points.size(), v = 4 * n;
    // The arrays only grow; a shorter line reuses their front part.
    if (vertices_.size() < v) {
        vertices_.assign(v, {});
        normals_.assign(v, {});
        tangents_.assign(v, {});
    }
    for (size_t j = 0; j < n; ++j)
        for (size_t c = 0; c < 4; ++c) vertices_[4 * j + c] = points[j];
    if (n >= 2) {
        for (size_t j = 0; j < n; ++j) {
            Engine::Vector3 prev, next;
            float w = 0.0f;
            // An open line has no neighbour beyond its ends, so one is mirrored: points at x = 0
            // and 1 give a previous point at -1, which keeps the end in line with its first
            // segment.
            if (j > 0) prev = points[j - 1];
            else prev = cyclic ? points[n - 1] : points[0] * 2.0f - points[1];
            if (j + 1 < n) next = points[j + 1];
            else next = cyclic ? points[0] : points[n - 1] * 2.0f - points[n - 2];
            if (!cyclic) w = j == 0 ? 1.0f : j + 1 == n ? -1.0f : 0.0f;
            for (size_t c = 0; c < 4; ++c) {
                normals_[4 * j + c] = prev;
                tangents_[4 * j + c] = Engine::Vector4(next.x, next.y, next.z, w);
            }
        }
    }
    // The kept arrays may be longer than this line: the mesh takes exactly its own part.
    auto part = [v](const auto& a) { return std::vector(a.begin(), a.begin() + static_cast<long>(v)); };
    // Old triangles go first, since after a shorter line they could point past the new vertices.
    m->SetIndices({}, Engine::MeshTopology::Triangles, 0, false);
    m->SetVertices(part(vertices_));
    m->SetNormals(part(normals_));
    m->SetTangents(part(tangents_));
    if (colors_.size() != v) {
        colors_.resize(v);
        // Colours repeat along the points: with two colours, points 0, 2 and 4 take the first, and
        // 1 and 3 the second.
        for (size_t j = 0; j < n; ++j)
            for (size_t c = 0; c < 4; ++c)
                colors_[4 * j + c] = lineColors.empty() ? Engine::Color(1, 1, 1, 1) : lineColors[j % lineColors.size()];
        m->SetColors(colors_);
    }
    if (uv_.size() < v) {
        static const Engine::Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        uv_.resize(v);
        for (size_t i = 0; i < v; ++i) uv_[i] = corners[i % 4];
        m->SetUV(part(uv_));
    }
    if (indices_.size() != 6 * n) {
        indices_.resize(6 * n);
        for (size_t j = 0; j < n; ++j) {
            const int b = static_cast<int>(4 * j);
            // Two triangles share the diagonal b + 1 to b + 2 and wind the same way. Point 1 gives
            // 4, 5, 6 and 6, 5, 7. All four vertices lie on the same point, so the quad has no
            // area until the shader spreads its corners.
            const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            for (int k = 0; k < 6; ++k) indices_[6 * j + size_t(k)] = quad[k];
        }
    }
    m->SetTriangles(indices_, 0, true);
}

} // namespace Morvane::Noctilo
