/*
 * Draws textured quads in immediate mode, builds a quad as a mesh, and multiplies a
 * model-view-projection matrix. The DrawQuad overloads all end in Quad, which takes texture and
 * destination corners from Corner by the same index, so they stay paired. Nothing here sets a
 * material pass or a matrix for drawing; that is left to the caller.
 */
#include "common/EngineLib/GLExt.h"

#include "platform/Core/SystemInfo.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/GL.h"
#include "platform/Scene/Transform.h"

namespace Morvane::EngineLib {

namespace {

// Corner i of the quad, in drawing order: top-left, top-right, bottom-right, bottom-left.
Engine::Vector2 Corner(const Engine::Rect& r, int i) {
    switch (i) {
    case 0: return {r.x, r.y + r.height};
    case 1: return {r.x + r.width, r.y + r.height};
    case 2: return {r.x + r.width, r.y};
    default: return {r.x, r.y};
    }
}

void Quad(const Engine::Rect& texture0, const Engine::Rect* texture1, const Engine::Rect& destination) {
    Engine::GL::Begin(Engine::GL::QUADS);
    for (int i = 0; i < 4; ++i) {
        Engine::Vector2 t0 = Corner(texture0, i);
        // A vertex takes the texture coordinates in force when it is emitted, so they are set
        // before Vertex3.
        Engine::GL::MultiTexCoord2(0, t0.x, t0.y);
        if (texture1) {
            Engine::Vector2 t1 = Corner(*texture1, i);
            Engine::GL::MultiTexCoord2(1, t1.x, t1.y);
        }
        Engine::Vector2 p = Corner(destination, i);
        Engine::GL::Vertex3(p.x, p.y, 0.1f);
    }
    Engine::GL::End();
}

} // namespace

void GLExt::DrawQuad(const Engine::Rect& texture, const Engine::Rect& destination) {
    Quad(texture, nullptr, destination);
}

void GLExt::DrawQuad(const Engine::Rect& texture0, const Engine::Rect& texture1, const Engine::Rect& destination) {
    Quad(texture0, &texture1, destination);
}

void GLExt::DrawQuad(const Engine::Rect& destination) { Quad(Engine::Rect(0, 0, 1, 1), nullptr, destination); }

std::shared_ptr<Engine::Mesh> GLExt::CreateQuadMesh(const Engine::Rect& r) {
    auto mesh = std::make_shared<Engine::Mesh>();
    // This order differs from the one in Corner; the texture coordinates and triangle indices
    // below refer to these positions and have to change with it.
    mesh->SetVertices({{r.x, r.y, 0.1f},
                       {r.x, r.y + r.height, 0.1f},
                       {r.x + r.width, r.y, 0.1f},
                       {r.x + r.width, r.y + r.height, 0.1f}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    // With positive width and height both triangles run clockwise when y points up, so they face
    // the same way.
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
            // Row 3 yields w, so the new z is (z + w) / 2: z = -w becomes 0 and z = w stays w,
            // which is 1 after the divide.
            p(2, c) = p(2, c) * 0.5f + p(3, c) * 0.5f;
        }
    }
    return p * camera.worldToCameraMatrix() * transform.localToWorldMatrix();
}

} // namespace Morvane::EngineLib
