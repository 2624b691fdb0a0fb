#pragma once
#include <memory>
#include <string>

#include "platform/Matrix4x4.h"
#include "platform/Rect.h"
#include "platform/Rendering/Mesh.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Morvane::EngineLib {

// Quad meshes and the model-view-projection matrix for the compositing passes.
class GLExt {
public:
    // Vertices (x, y), (x, y+h), (x+w, y), (x+w, y+h) at depth 0.1; triangles
    // (0, 1, 2) and (2, 1, 3); texture coordinates at the matching corners.
    static std::shared_ptr<Engine::Mesh> CreateQuadMesh(const Engine::Rect& destination);
    static std::shared_ptr<Engine::Mesh> CreateIdentityQuadMesh();
    // P x V x M, with P in the Direct3D device's conventions when the device
    // version names it.
    static Engine::Matrix4x4 MVP(const Engine::Camera& camera, const Engine::Transform& transform);
    static Engine::Matrix4x4 MVP(const Engine::Camera& camera, const Engine::Transform& transform,
                                 const std::string& graphicsDeviceVersion);
};

} // namespace Morvane::EngineLib
