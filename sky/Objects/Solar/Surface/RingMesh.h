#pragma once
#include <memory>

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// A flat ring in the body's equator plane (y = 0) between two radii in body
// radii; u runs from the inner (0) to the outer edge (1). Its front faces look
// north (+y).
class RingMesh {
public:
    static std::shared_ptr<Engine::Mesh> Build(float innerRadius, float outerRadius, int segments);
};

} // namespace Morvane::Sky
