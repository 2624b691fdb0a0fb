/*
 * Builds a grid of 16 vertices whose outer rows and columns are as thick as the borders.
 * UpdateMesh pairs four screen positions with four atlas positions on each axis, and one shared
 * index list joins them into cells.
 */
#include "common/Interface/Controls/Sprite9.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Mesh.h"

namespace Morvane::Interface {

const std::vector<int>& Sprite9::Triangles() {
    static const std::vector<int> list = [] {
        std::vector<int> t;
        const int cells[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 1}};
        for (auto& c : cells) {
            // Vertices are numbered column by column, four to a column, so i + 1 is the one above
            // and i + 4 the one to the right.
            int i = 4 * c[0] + c[1];
            t.insert(t.end(), {i, i + 1, i + 4, i + 4, i + 1, i + 5});
        }
        return t;
    }();
    return list;
}

void Sprite9::UpdateMesh() {
    Engine::Vector2 ab = ScaledUVSize();
    if (ab.x == 0 || ab.y == 0) {
        Engine::Debug::Log("sprite9:" + sceneObject()->name() + " zero size texture");
        return;
    }
    Engine::Mesh* m = mesh();
    if (!m) return;
    float p = PixelScale(), W = size.x, H = size.y;
    // With W = 100, borders of 10 and a pixel scale of 2, the columns stand at -50, -30, 30 and
    // 50.
    const float xs[4] = {-W / 2, -W / 2 + BorderLeft * p, W / 2 - BorderRight * p, W / 2};
    const float tx[4] = {uv_left, uv_left + BorderLeft, uv_left + uv_width - BorderRight, uv_left + uv_width};
    const float ys[4] = {-H / 2, -H / 2 + BorderBottom * p, H / 2 - BorderTop * p, H / 2};
    const float ty[4] = {uv_top + uv_height, uv_top + uv_height - BorderBottom, uv_top + BorderTop, uv_top};
    std::vector<Engine::Vector3> v;
    std::vector<Engine::Vector2> uv;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            v.emplace_back(xs[col], ys[row], 0);
            uv.push_back(UV(tx[col], ty[row], ab));
        }
    ApplyMesh(*m, std::move(v), std::move(uv), Triangles());
}

} // namespace Morvane::Interface
