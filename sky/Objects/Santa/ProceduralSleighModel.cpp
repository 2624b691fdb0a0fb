/*
 * Turns a table of boxes into a single mesh when the component wakes, and places the two particle
 * children behind the runners. Everything is laid out in the path's axes and turned by the inverse
 * of the sleigh's default model rotation, so applying that rotation later brings it back. A
 * missing mesh filter or child is skipped.
 */
#include "sky/Objects/Santa/ProceduralSleighModel.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Santa/Santa.h"

#include <memory>
#include <vector>

namespace Morvane::Sky {

namespace {

using Box = ProceduralSleighModel::Box;

// clang-format off
const Box kBoxes[] = {
    {{0.0f, 0.10f, 0.0f}, {0.20f, 0.12f, 0.32f}},      // body
    {{0.0f, 0.32f, -0.26f}, {0.20f, 0.12f, 0.06f}},    // back
    {{-0.17f, -0.09f, 0.04f}, {0.025f, 0.02f, 0.42f}}, // runners
    {{0.17f, -0.09f, 0.04f}, {0.025f, 0.02f, 0.42f}},
    {{-0.11f, 0.06f, 0.72f}, {0.045f, 0.07f, 0.12f}},  // reindeer, near pair
    {{0.11f, 0.06f, 0.72f}, {0.045f, 0.07f, 0.12f}},
    {{-0.11f, 0.06f, 1.02f}, {0.045f, 0.07f, 0.12f}},  // far pair
    {{0.11f, 0.06f, 1.02f}, {0.045f, 0.07f, 0.12f}},
};
// clang-format on

// Where the trails start, behind the runners, in the path's axes.
constexpr float kTrailX = 0.17f, kTrailY = -0.09f, kTrailZ = -0.4f;

// Each of the six faces gets four vertices of its own, since a shared corner could carry only one
// normal. A box adds 24 vertices and 36 indices, so the eight boxes give 192 and 288.
void AddBox(const Box& box, const Engine::Quaternion& toModel, std::vector<Engine::Vector3>& vertices,
            std::vector<Engine::Vector3>& normals, std::vector<int>& triangles) {
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            Engine::Vector3 n;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = static_cast<float>(sign);
            const Engine::Vector3 u = axis == 0 ? Engine::Vector3(0, 1, 0) : Engine::Vector3(1, 0, 0);
            // v flips with n while u stays, so all six faces wind the same way as seen from
            // outside.
            const Engine::Vector3 v = Engine::Vector3::Cross(n, u);
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                const float a = k & 1 ? 1.0f : -1.0f, b = k & 2 ? 1.0f : -1.0f;
                // A corner of the cube from -1 to 1, scaled and moved to the box below. For the
                // body's top face, k = 0 gives (-1, 1, 1) and so (-0.20, 0.22, 0.32).
                const Engine::Vector3 corner = n + u * a + v * b;
                const Engine::Vector3 p(box.centre.x + corner.x * box.half.x, box.centre.y + corner.y * box.half.y,
                                        box.centre.z + corner.z * box.half.z);
                vertices.push_back(toModel * p);
                normals.push_back(toModel * n);
            }
            // Corners 1 and 2 are diagonally opposite and form the edge the two triangles share.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
}

} // namespace

void ProceduralSleighModel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProceduralSleighModel>("Morvane.Sky.ProceduralSleighModel");
}

std::shared_ptr<Engine::Mesh> ProceduralSleighModel::BoxesMesh(std::span<const Box> boxes,
                                                               const Engine::Quaternion& toModel) {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<int> triangles;
    for (const Box& box : boxes) AddBox(box, toModel, vertices, normals, triangles);
    auto mesh = std::make_shared<Engine::Mesh>("Sleigh");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(triangles);
    return mesh;
}

void ProceduralSleighModel::Awake() {
    // Uses the default turn, not a sleigh's own modelRotation, so changing that field turns the
    // model without rebuilding the mesh.
    const Engine::Quaternion toModel = Engine::Quaternion::Inverse(Santa::DefaultModelRotation());
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(BoxesMesh(kBoxes, toModel));
    for (int side = 0; side < 2; ++side) {
        Engine::SceneObject* trail = sceneObject()->Find(side ? "Particle System Right" : "Particle System Left");
        if (!trail) continue;
        trail->transform()->SetLocalPosition(toModel * Engine::Vector3(side ? kTrailX : -kTrailX, kTrailY, kTrailZ));
        // Once the model turn is applied, the child's forward axis points against the flight.
        trail->transform()->SetLocalRotation(toModel * Engine::Quaternion::LookRotation(Engine::Vector3::back()));
    }
}

} // namespace Morvane::Sky
