#pragma once
#include <memory>
#include <string>

#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Rendering/Mesh.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Morvane::EngineLib {

// Immediate-mode quads, quad meshes and the model-view-projection matrix for
// the compositing passes.
class GLExt {
public:
    // One GL quad at depth 0.1 over the destination, corners from (x, y + h)
    // clockwise to (x, y), with the matching corners of the texture rectangle.
    static void DrawQuad(const Engine::Rect& texture, const Engine::Rect& destination);
    // As above with texture unit 0 fed from the first rectangle, unit 1 from the second.
    static void DrawQuad(const Engine::Rect& texture0, const Engine::Rect& texture1, const Engine::Rect& destination);
    // As above over the whole texture.
    static void DrawQuad(const Engine::Rect& destination);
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
