#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {
class Mesh;
}

namespace Morvane::Noctilo {

// Unit quads and quads laid on the sky: a quad towards a direction whose far
// corners lie on the sphere of radius 2048 around the camera and whose half
// width has the tangent scale / 8.
class MeshHelper {
public:
    static constexpr float kSkyRadius = 2048.0f;

    // (-0.5, -0.5, 0), (0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0).
    static std::vector<Engine::Vector3> CreateVertices();
    // (u, v + h), (u + w, v + h), (u, v), (u + w, v).
    static std::vector<Engine::Vector2> CreateUVs(float u, float v, float width, float height);
    static std::vector<Engine::Vector2> CreateUVs() { return CreateUVs(0, 0, 1, 1); }
    // 0, 2, 1 and 1, 2, 3.
    static std::vector<int> CreateIndices();
    // angle in degrees about the direction.
    static std::shared_ptr<Engine::Mesh> CreateSkyMesh(Engine::Vector3 direction, float scale, float angle,
                                                       Engine::Vector2 uvOrigin, Engine::Vector2 uvSize);
    static std::shared_ptr<Engine::Mesh> CreateSkyMesh(Engine::Vector3 direction, float scale, float angle) {
        return CreateSkyMesh(direction, scale, angle, {0, 0}, {1, 1});
    }
};

} // namespace Morvane::Noctilo
