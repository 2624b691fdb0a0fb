#include "common/EngineLib/GLExt.h"

#include "platform/Rendering/Camera.h"
#include "platform/SystemInfo.h"
#include "platform/Transform.h"

namespace Morvane::EngineLib {

std::shared_ptr<Engine::Mesh> GLExt::CreateQuadMesh(const Engine::Rect& r) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{r.x, r.y, 0.1f}, {r.x, r.y + r.height, 0.1f}, {r.x + r.width, r.y, 0.1f},
                       {r.x + r.width, r.y + r.height, 0.1f}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    return mesh;
}

std::shared_ptr<Engine::Mesh> GLExt::CreateIdentityQuadMesh() { return CreateQuadMesh(Engine::Rect(0, 0, 1, 1)); }

Engine::Matrix4x4 GLExt::MVP(const Engine::Camera& camera, const Engine::Transform& transform) {
    return MVP(camera, transform, Engine::SystemInfo::Current().graphicsDeviceVersion);
}

Engine::Matrix4x4 GLExt::MVP(const Engine::Camera& camera, const Engine::Transform& transform,
                             const std::string& version) {
    Engine::Matrix4x4 p = camera.projectionMatrix();
    if (version.find("Direct3D") != std::string::npos) {
        // Flip y and map depth from -1..1 to 0..1.
        for (int c = 0; c < 4; ++c) {
            p(1, c) = -p(1, c);
            p(2, c) = p(2, c) * 0.5f + p(3, c) * 0.5f;
        }
    }
    return p * camera.worldToCameraMatrix() * transform.localToWorldMatrix();
}

} // namespace Morvane::EngineLib
