#pragma once
#include <memory>

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// The unit globe every default body shares: a latitude-longitude sphere with
// normals and texture coordinates (u east from longitude -180, v north), the
// seam duplicated so the texture wraps cleanly.
class SphereMesh {
public:
    // rings >= 2 latitude bands, segments >= 3 longitude steps.
    static std::shared_ptr<Engine::Mesh> Build(int rings, int segments);
    // The detail of a level of detail: 16 x 32 at level 0, then 24 x 48, 32 x 64, 48 x 96 and 128 x 256.
    static std::shared_ptr<Engine::Mesh> ForLevel(int lod);
};

} // namespace Morvane::Sky
