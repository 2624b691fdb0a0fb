/*
 * Builds the boundary net once as a single mesh and then keeps its material in step with the sky.
 * At start, one line object generates the geometry path after path, and the results are gathered
 * into shared buffers before the joined mesh is put on its filter. Later frames switch the line
 * node on or off and, while it is shown, refresh matrix, width and colour. Points are laid out at
 * kRadius, and the frame update divides by the same constant, so the two must change together.
 */
#include "app/Objects/Constellations/ConstellationBoundaryLines.h"

#include "app/Objects/Lines/StaticLine.h"
#include "app/Objects/Sky/States.h"
#include "common/Utils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"
#include "sky/Objects/Constellations/ConstellationColors.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

void ConstellationBoundaryLines::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ConstellationBoundaryLines>("Morvane.Noctilo.ConstellationBoundaryLines")
        .Field("material", &ConstellationBoundaryLines::material)
        .Field("lineWidth", &ConstellationBoundaryLines::lineWidth);
}

std::vector<Engine::Vector3> ConstellationBoundaryLines::PathPoints(const std::vector<Engine::Vector2>& path) {
    std::vector<Engine::Vector3> points;
    auto add = [&](double ra, double dec) {
        points.push_back(static_cast<Engine::Vector3>(Sky::SkyUtils::RaDecToWorld(ra, dec) * double(kRadius)));
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // From 23.5 h to 0.5 h the span below is fmod(13, 24) - 12 = 1, so the edge runs one hour
        // forward and not 23 back. Interpolated hours can therefore pass 24 or fall below 0.
        const double ra = path[i].x, dec = path[i].y;
        // The short way round in right ascension, as the lookup reads an edge.
        const double span = std::fmod(double(path[i + 1].x) - ra + 36.0, 24.0) - 12.0;
        const double rise = double(path[i + 1].y) - dec;
        // An hour of right ascension is 15 degrees on the equator and shrinks with the cosine of
        // the declination, taken here at the end farther from the equator. At declination 60, one
        // hour is 7.5 degrees and gives 8 steps.
        const double cosDec =
            std::cos(std::max(std::abs(dec), std::abs(double(path[i + 1].y))) * std::numbers::pi / 180);
        const double arc = std::hypot(span * 15.0 * cosDec, rise);
        const int steps = std::max(1, static_cast<int>(std::ceil(arc / kMaxStepDegrees)));
        // The end of an edge is left out because the next edge starts with it; only the path's
        // last point is added after the loop. An edge of no length still gives its start, as steps
        // is at least 1.
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            add(ra + span * t, dec + rise * t);
        }
    }
    if (!path.empty()) add(path.back().x, path.back().y);
    return points;
}

void ConstellationBoundaryLines::Start() {
    Sky::ConstellationBoundaryCollection collection;
    collection.Prepare(true, false);
    // Without paths line_ stays null, which the frame update allows for.
    if (!collection.Paths()) return;
    auto* node = Engine::SceneObject::Create("Lines");
    node->transform()->SetParent(transform(), false);
    line_ = node->AddComponent<StaticLine>();
    line_->cyclic = false;
    line_->material = material;
    if (line_->meshRenderer) line_->meshRenderer->SetSharedMaterial(material);
    // Every path is laid out as its own open line, then all go into one mesh:
    // one draw for the whole sky instead of one per path.
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<int> indices;
    for (const auto& path : *collection.Paths()) {
        // A single point has no edge to draw, and such a path is not counted in pathCount_.
        if (path.points.size() < 2) continue;
        line_->GenerateMesh(PathPoints(path.points));
        const auto& m = *line_->mesh();
        // Taken before the vertices are appended, because the path's indices count from 0. If 8
        // vertices are already gathered, its index 3 becomes 11.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), m.vertices().begin(), m.vertices().end());
        normals.insert(normals.end(), m.normals().begin(), m.normals().end());
        tangents.insert(tangents.end(), m.tangents().begin(), m.tangents().end());
        for (int i : m.GetTriangles(0)) indices.push_back(base + i);
        ++pathCount_;
    }
    static const Engine::Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    std::vector<Engine::Vector2> uv(vertices.size());
    // Corners go by position in the joined buffer, so vertex 5 gets corners[1]. This fits only
    // while each path brings a multiple of four vertices; otherwise the paths after it would be
    // shifted.
    for (std::size_t i = 0; i < uv.size(); ++i) uv[i] = corners[i % 4];
    auto mesh = std::make_shared<Engine::Mesh>("ConstellationBoundaries");
    // With 16-bit indices the joined mesh could address no more than 65536 vertices.
    mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    // Read before the move below, which leaves the vector's size unspecified.
    const std::size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::vector<Engine::Color>(count, Engine::Color(1, 1, 1, 1)));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(indices, 0, false);
    // Drawn with the sky's own matrix: the engine's culling would see far arcs
    // beyond the star camera's range.
    mesh->SetBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(2e30f, 2e30f, 2e30f)));
    line_->meshFilter->SetSharedMesh(mesh);
}

void ConstellationBoundaryLines::LateUpdate() {
    const bool show = States::isConstellationLinesVisible;
    // shown_ starts out true like the new node's active state, so a first frame with the lines off
    // does switch the node off.
    if (show != shown_) {
        if (line_) line_->sceneObject()->SetActive(show);
        shown_ = show;
    }
    if (!show || !material) return;
    // Brings points at 1024 units back to length 1 before the sky's matrix is applied.
    Engine::Matrix4x4 scale = Engine::Matrix4x4::identity();
    for (int i = 0; i < 3; ++i) scale(i, i) = 1.0f / kRadius;
    // One material for every line: they share the sky's frame.
    material->SetMatrix("mvp1", Sky::StarsScript::mvp1 * scale);
    material->SetFloat("_ProjectionQuality", 1.0f);
    material->SetFloat("_LineWidth", lineWidth * Utils::PixelScale(1));
    material->SetColor("_Color", Sky::ConstellationColors::ByKey("objectConstellationBoundaries"));
}

} // namespace Morvane::Noctilo
