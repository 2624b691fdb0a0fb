/*
 * Fills a control with copies of one atlas rectangle by rebuilding a single mesh of quads.
 * TileCount decides how many tiles go on each axis, and UpdateMesh lays them out from the
 * bottom-left corner, with the mesh origin at the control's centre.
 */
#include "common/Interface/Controls/SpriteRepeat.h"

#include <cmath>

#include "platform/Rendering/Mesh.h"

namespace Morvane::Interface {

namespace {

// Counts whole tiles, since the last one needs no gap after it. With tile 30 and pitch 40, an
// extent of 100 leaves 20 and gives 2, while 110 leaves 30 and gives 3.
int TileCount(float extent, float tile, float pitch) {
    if (pitch <= 0 || tile <= 0) return 0;
    int n = static_cast<int>(std::floor(extent / pitch));
    if (extent - n * pitch >= tile) ++n;
    return n < 0 ? 0 : n;
}

} // namespace

void SpriteRepeat::UpdateMesh() {
    Engine::Vector2 ab;
    Engine::Mesh* m = BuildTarget(ab);
    if (!m) return;
    Engine::Vector2 t(uv_width * uvScale, uv_height * uvScale);
    Engine::Vector2 e = t + space * uvScale;
    int nx = TileCount(size.x, t.x, e.x), ny = TileCount(size.y, t.y, e.y);
    float right = uv_left + uv_width, bottom = uv_top + uv_height;
    std::vector<Engine::Vector3> v;
    std::vector<Engine::Vector2> uv;
    std::vector<int> tris;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < ny; ++k) {
            float x0 = e.x * i - size.x / 2, y0 = e.y * k - size.y / 2;
            int first = static_cast<int>(v.size());
            v.insert(v.end(), {{x0, y0, 0}, {x0, y0 + t.y, 0}, {x0 + t.x, y0, 0}, {x0 + t.x, y0 + t.y, 0}});
            uv.insert(uv.end(),
                      {UV(uv_left, bottom, ab), UV(uv_left, uv_top, ab), UV(right, bottom, ab), UV(right, uv_top, ab)});
            tris.insert(tris.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
    m->SetTriangles({});
    ApplyMesh(*m, std::move(v), std::move(uv), tris);
}

} // namespace Morvane::Interface
