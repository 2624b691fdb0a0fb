#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Morvane::Noctilo {

// Builds flat fields of random squares (star specks, coloured stars, comets)
// centred on the origin, in pixels. One field at a time; main thread.
class MeshBuilder {
public:
    static inline std::vector<Engine::Vector3> _vertices, _normals;
    static inline std::vector<Engine::Vector2> _uv;
    static inline std::vector<int> _triangles;
    static inline std::vector<Engine::Color> _colors;
    static inline Engine::Vector2 _fieldSize{10, 10};

    // `count` squares with sides in [minSize, maxSize], each wholly inside the field.
    static std::shared_ptr<Engine::Mesh> CreateField(float width, float height, int count, float minSize, float maxSize,
                                                     bool isStar);
    // Refuses, with a warning, a square reaching beyond the field; false then.
    static bool AddQuad(float x, float y, std::optional<Engine::Color> color, float height, float width);
    static std::shared_ptr<Engine::Mesh> CreateMesh();
    static void Clear();
};

} // namespace Morvane::Noctilo
