/*
 * Builds a satellite's mesh from boxes when the component wakes: one box for the body and a thin
 * one for each solar panel. A builder collects the faces, which then go into a new mesh on the
 * object's own filter and renderer. The proportions are read once in Awake, so changing them later
 * does not alter the mesh.
 */
#include "sky/Objects/Satellites/Scene/ProceduralSatelliteModel.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"

#include <memory>
#include <vector>

namespace Morvane::Sky {

namespace {

// Vertices and normals grow in step and triangles index into both. Faces share no corners, so each
// keeps its own flat normal; a box takes 24 vertices and 36 indices.
struct Builder {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<int> triangles;

    // One face: four corners about a centre, spanned by u and v, facing n.
    void Face(const Engine::Vector3& centre, const Engine::Vector3& u, const Engine::Vector3& v,
              const Engine::Vector3& n) {
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            // Bit 0 of k picks the side along u and bit 1 the side along v: k = 0 to 3 gives
            // (-,-), (+,-), (-,+), (+,+).
            const float a = k & 1 ? 1.0f : -1.0f, b = k & 2 ? 1.0f : -1.0f;
            vertices.push_back(centre + u * a + v * b);
            normals.push_back(n);
        }
        // Two triangles share the edge between corners 1 and 2 and wind the same way, following u
        // cross v.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    void Box(const Engine::Vector3& centre, const Engine::Vector3& half) {
        // In each call below u cross v points along the normal, so all six faces wind alike.
        // Swapping u and v in one call would turn that face inside out.
        const Engine::Vector3 x(half.x, 0, 0), y(0, half.y, 0), z(0, 0, half.z);
        Face(centre + x, y, z, Engine::Vector3::right());
        Face(centre - x, z, y, Engine::Vector3::left());
        Face(centre + y, z, x, Engine::Vector3::up());
        Face(centre - y, x, z, Engine::Vector3::down());
        Face(centre + z, x, y, Engine::Vector3::forward());
        Face(centre - z, y, x, Engine::Vector3::back());
    }
};

} // namespace

void ProceduralSatelliteModel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProceduralSatelliteModel>("Morvane.Sky.ProceduralSatelliteModel")
        .Field("bodyLength", &ProceduralSatelliteModel::bodyLength)
        .Field("bodyWidth", &ProceduralSatelliteModel::bodyWidth)
        .Field("panelSpan", &ProceduralSatelliteModel::panelSpan)
        .Field("panelWidth", &ProceduralSatelliteModel::panelWidth)
        .Field("panelPairs", &ProceduralSatelliteModel::panelPairs);
}

void ProceduralSatelliteModel::Awake() {
    Builder b;
    const float w = bodyWidth / 2;
    b.Box(Engine::Vector3(0, 0, 0), Engine::Vector3(w, w, bodyLength / 2));
    // Panels are thin boxes, so both of their sides catch the light.
    const int pairs = panelPairs < 1 ? 1 : panelPairs;
    // Reach is the distance from the axis to a panel's centre. The defaults give 0.06 + 0.45 =
    // 0.51, so a panel runs from the body's side at 0.06 out to 0.96.
    const float reach = w + panelSpan / 2, step = bodyLength / static_cast<float>(pairs);
    for (int i = 0; i < pairs; ++i) {
        // Each pair sits in the middle of an equal slice of the body: one pair lands at z = 0, two
        // pairs on the default length at -0.0875 and 0.0875.
        const float z = -bodyLength / 2 + step * (static_cast<float>(i) + 0.5f);
        for (float side : {1.0f, -1.0f})
            b.Box(Engine::Vector3(side * reach, 0, z), Engine::Vector3(panelSpan / 2, 0.005f, panelWidth / 2));
    }
    auto mesh = std::make_shared<Engine::Mesh>("ProceduralSatellite");
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetTriangles(b.triangles);
    GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = GetOrAddComponent<Engine::MeshRenderer>();
    // A material already set on the renderer is kept.
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(Engine::Resources::Load<Engine::Material>(kMaterial));
}

} // namespace Morvane::Sky
