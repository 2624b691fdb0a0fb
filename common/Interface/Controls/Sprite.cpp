/*
 * Rebuilds a quad centred on the origin from the control's size, and leaves the existing mesh
 * alone when BuildTarget finds no mesh or texture size.
 */
#include "common/Interface/Controls/Sprite.h"

#include "platform/Rendering/Mesh.h"

namespace Morvane::Interface {

void Sprite::UpdateMesh() {
    Engine::Vector2 ab;
    Engine::Mesh* m = BuildTarget(ab);
    if (!m) return;
    float w = size.x / 2, h = size.y / 2;
    float right = uv_left + uv_width, bottom = uv_top + uv_height;
    // Vertices go up the left side, then up the right, and the texture corners follow the same
    // order.
    ApplyMesh(*m, {{-w, -h, 0}, {-w, h, 0}, {w, -h, 0}, {w, h, 0}},
              {UV(uv_left, bottom, ab), UV(uv_left, uv_top, ab), UV(right, bottom, ab), UV(right, uv_top, ab)},
              {0, 1, 2, 2, 1, 3});
}

} // namespace Morvane::Interface
