/*
 * Builds a 6 by 6 vertex grid with lines at both the sprite's and the mask's borders, so one mesh
 * carries two nine-slices with different borders. UpdateMesh chooses between this grid and the
 * base class's mesh by whether the shared material has "_MaskTex", while SetMaskTexture goes
 * straight to the grid. UpdateMasked measures border distances in points, scales them by
 * PixelScale for positions, and maps the same distances through Side for texture coordinates.
 */
#include "common/Interface/Controls/MaskedSprite.h"

#include <algorithm>

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface {

namespace {

// One side of a nine-slice seen from an edge: the edge's atlas coordinate, the
// unstretched border, the atlas extent and the control's extent in points.
struct Side {
    float edge, border, otherBorder, atlasExtent, extent;
    float direction; // +1 when atlas coordinates grow away from the edge

    // Atlas coordinate of a line at a distance d (points) from the edge.
    float Map(float d) const {
        // Inside the border one point is one atlas unit; beyond it the middle is stretched.
        // Example: edge 10, both borders 8, atlasExtent 32, extent 48, direction 1: d = 8 gives
        // 18, and d = 20 gives 10 + 8 + 12 * 0.5 = 24.
        if (d <= border) return edge + direction * d;
        float stretch = extent - border - otherBorder;
        // With no room between the borders k is 0, which avoids a division by zero and holds lines
        // past the border at the border's coordinate.
        float k = stretch != 0 ? (atlasExtent - border - otherBorder) / stretch : 0;
        return edge + direction * (border + (d - border) * k);
    }
};

} // namespace

// Built once and shared by all masked sprites. The indices rely on the vertex order of
// UpdateMasked: column by column, six per column from the bottom, so c + 1 is the vertex above c
// and c + 6 the one to its right.
const std::vector<int>& MaskedSprite::Triangles() {
    static const std::vector<int> list = [] {
        std::vector<int> t;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 5; ++row) {
                int c = 6 * col + row;
                t.insert(t.end(), {c, c + 1, c + 7, c, c + 7, c + 6});
            }
        return t;
    }();
    return list;
}

void MaskedSprite::UpdateMesh() {
    if (!meshRenderer) return;
    auto mat = meshRenderer->sharedMaterial();
    if (!mat) return;
    Engine::Mesh* m = mesh();
    // 25 cells of 6 indices against 9 cells of 6; the index count also tells which kind the
    // present mesh is.
    const size_t wanted = mat->HasProperty("_MaskTex") ? 150 : 54;
    // Switching kinds empties the mesh once; a rebuild of the same kind does not.
    if (m && m->GetIndices(0).size() != wanted) m->Clear(false);
    if (wanted == 150) UpdateMasked();
    else Sprite9::UpdateMesh();
}

Engine::Vector2 MaskedSprite::ScaledUVMaskSize() {
    // A size set by hand is scaled by uvScale, the texture's own size is not. A zero result makes
    // UpdateMasked leave the mesh as it is.
    if (mask_uv_size.sqrMagnitude() >= 1e-10f) return mask_uv_size * uvScale;
    if (meshRenderer)
        if (auto mat = meshRenderer->sharedMaterial())
            if (auto t = mat->GetTexture("_MaskTex"))
                return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return {};
}

void MaskedSprite::SetMaskTexture(std::shared_ptr<Engine::Texture2D> texture) {
    // Null is ignored, so the present mask stays in place.
    if (!texture) return;
    sharedMaterialAvailable = false;
    CheckMesh();
    if (!meshRenderer->sharedMaterial()) return;
    meshRenderer->material()->SetTexture("_MaskTex", std::move(texture));
    UpdateMasked();
    UpdateColors();
}

void MaskedSprite::UpdateMasked() {
    Engine::Vector2 ab = ScaledUVSize(), mab = ScaledUVMaskSize();
    Engine::Mesh* m = mesh();
    if (!m || ab.x == 0 || ab.y == 0 || mab.x == 0 || mab.y == 0) return;
    float p = PixelScale(), W = size.x, H = size.y;
    Engine::Vector2 pts = get_size(true);
    // Distances of the inner lines from their own edge, in points.
    const float left[3] = {0, std::min(BorderLeft, MaskBorderLeft), std::max(BorderLeft, MaskBorderLeft)};
    const float right[3] = {0, std::min(BorderRight, MaskBorderRight), std::max(BorderRight, MaskBorderRight)};
    const float bottom[3] = {0, std::min(BorderBottom, MaskBorderBottom), std::max(BorderBottom, MaskBorderBottom)};
    const float top[3] = {0, std::min(BorderTop, MaskBorderTop), std::max(BorderTop, MaskBorderTop)};

    const Side mainL{uv_left, BorderLeft, BorderRight, uv_width, pts.x, 1};
    const Side mainR{uv_left + uv_width, BorderRight, BorderLeft, uv_width, pts.x, -1};
    // Atlas y runs downwards from uv_top while ys runs upwards, so the bottom side starts at the
    // far atlas edge and counts back.
    const Side mainB{uv_top + uv_height, BorderBottom, BorderTop, uv_height, pts.y, -1};
    const Side mainT{uv_top, BorderTop, BorderBottom, uv_height, pts.y, 1};
    const Side maskL{mask_uv_left, MaskBorderLeft, MaskBorderRight, mask_uv_width, pts.x, 1};
    const Side maskR{mask_uv_left + mask_uv_width, MaskBorderRight, MaskBorderLeft, mask_uv_width, pts.x, -1};
    const Side maskB{mask_uv_top + mask_uv_height, MaskBorderBottom, MaskBorderTop, mask_uv_height, pts.y, -1};
    const Side maskT{mask_uv_top, MaskBorderTop, MaskBorderBottom, mask_uv_height, pts.y, 1};

    float xs[6], tx[6], mx[6], ys[6], ty[6], my[6];
    for (int i = 0; i < 3; ++i) {
        xs[i] = -W / 2 + left[i] * p;
        tx[i] = mainL.Map(left[i]);
        mx[i] = maskL.Map(left[i]);
        xs[5 - i] = W / 2 - right[i] * p;
        tx[5 - i] = mainR.Map(right[i]);
        mx[5 - i] = maskR.Map(right[i]);
        ys[i] = -H / 2 + bottom[i] * p;
        ty[i] = mainB.Map(bottom[i]);
        my[i] = maskB.Map(bottom[i]);
        ys[5 - i] = H / 2 - top[i] * p;
        ty[5 - i] = mainT.Map(top[i]);
        my[5 - i] = maskT.Map(top[i]);
    }
    std::vector<Engine::Vector3> v;
    std::vector<Engine::Vector2> uv, uv2;
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 6; ++row) {
            v.emplace_back(xs[col], ys[row], 0);
            uv.push_back(UV(tx[col], ty[row], ab));
            uv2.push_back(UV(mx[col], my[row], mab));
        }
    ApplyMesh(*m, std::move(v), std::move(uv), Triangles(), std::move(uv2));
}

} // namespace Morvane::Interface
