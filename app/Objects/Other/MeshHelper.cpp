/*
 * Builds quad data and places one quad on the sky: the unit quad is pushed forward, scaled, turned
 * and finally shrunk to the sky radius.
 */
#include "app/Objects/Other/MeshHelper.h"

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Rendering/Mesh.h"

#include <algorithm>

namespace Morvane::Noctilo {

namespace {

constexpr float kForwardShift = 16384.0f, kScaleUnit = 4096.0f;

} // namespace

std::vector<Engine::Vector3> MeshHelper::CreateVertices() {
    return {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
}

std::vector<Engine::Vector2> MeshHelper::CreateUVs(float u, float v, float w, float h) {
    return {{u, v + h}, {u + w, v + h}, {u, v}, {u + w, v}};
}

std::vector<int> MeshHelper::CreateIndices() { return {0, 2, 1, 1, 2, 3}; }

std::shared_ptr<Engine::Mesh> MeshHelper::CreateSkyMesh(Engine::Vector3 direction, float scale, float angle,
                                                        Engine::Vector2 uvOrigin, Engine::Vector2 uvSize) {
    // The right factor acts first: the quad rolls about its own forward axis, then turns to the
    // direction.
    const Engine::Quaternion rotation =
        Engine::Quaternion::LookRotation(direction) * Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward());
    std::vector<Engine::Vector3> vertices = CreateVertices();
    float farthest = kSkyRadius;
    // At scale 1 the upper right corner is (2048, 2048, 16384) before turning, about 16638 long,
    // and half width over distance is 2048 / 16384 = 1/8.
    for (Engine::Vector3& v : vertices) {
        v.z += kForwardShift;
        v.x *= kScaleUnit * scale;
        v.y *= kScaleUnit * scale;
        v = rotation * v;
        farthest = std::max(farthest, v.magnitude());
    }
    // One common factor, about 0.123 at scale 1, brings the corners to the radius and keeps the
    // angles seen from the centre.
    for (Engine::Vector3& v : vertices) v = v * (kSkyRadius / farthest);
    auto mesh = std::make_shared<Engine::Mesh>("SkyQuad");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(CreateUVs(uvOrigin.x, uvOrigin.y, uvSize.x, uvSize.y));
    mesh->SetTriangles(CreateIndices());
    return mesh;
}

} // namespace Morvane::Noctilo
