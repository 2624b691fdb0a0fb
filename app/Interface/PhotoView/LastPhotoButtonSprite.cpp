/*
 * Builds the sixteen-vertex mesh of a nine-slice frame with a second set of texture coordinates
 * for the photo. SetTexture2 puts the photo into the material and then has UpdateMesh rebuild the
 * geometry. UpdateMesh asks ScaledUVSizeMasked for the atlas size it divides by, and leaves the
 * mesh as it was when either side of that size is zero.
 */
#include "app/Interface/PhotoView/LastPhotoButtonSprite.h"

#include <vector>

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void LastPhotoButtonSprite::RegisterComponentType() {
    Engine::ComponentRegistry::Register<LastPhotoButtonSprite>("Morvane.Noctilo.LastPhotoButtonSprite")
        .Inherit<Interface::Sprite9>()
        .Field("uv2_left", &LastPhotoButtonSprite::uv2_left)
        .Field("uv2_top", &LastPhotoButtonSprite::uv2_top)
        .Field("uv2_width", &LastPhotoButtonSprite::uv2_width)
        .Field("uv2_height", &LastPhotoButtonSprite::uv2_height)
        .Field("uv2_size", &LastPhotoButtonSprite::uv2_size);
}

Engine::Vector2 LastPhotoButtonSprite::ScaledUVSizeMasked() {
    // A practically zero uv_size falls back to the main texture's own pixel size, which is
    // returned without uvScale.
    if (uv_size.sqrMagnitude() >= 1e-10f) return uv_size * uvScale;
    if (meshRenderer)
        if (auto m = meshRenderer->sharedMaterial())
            if (auto t = m->mainTexture()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return uv_size * uvScale;
}

void LastPhotoButtonSprite::UpdateMesh() {
    const Engine::Vector2 ab = ScaledUVSizeMasked();
    if (ab.x == 0 || ab.y == 0) return;
    CheckMesh();
    Engine::Mesh* m = mesh();
    if (!m) return;
    const float p = PixelScale(), w = size.x, h = size.y, s = uvScale;
    const float xs[4] = {-w / 2, -w / 2 + BorderLeft * p, w / 2 - BorderRight * p, w / 2};
    const float ys[4] = {-h / 2, -h / 2 + BorderBottom * p, h / 2 - BorderTop * p, h / 2};
    // uvScale cancels out when uv_size is set: with uv_left 50, uv_size.x 200 and a scale of 2
    // this is 100 / 400 = 0.25.
    const float us[4] = {s * uv_left / ab.x, s * (uv_left + BorderLeft) / ab.x,
                         s * (uv_left + uv_width - BorderRight) / ab.x, s * (uv_left + uv_width) / ab.x};
    // Atlas tops are counted downwards while v grows upwards, so the bottom row comes first and
    // gets 1 minus the rectangle's lower edge.
    const float vs[4] = {1 - s * (uv_top + uv_height) / ab.y, 1 - s * (uv_top + uv_height - BorderBottom) / ab.y,
                         1 - s * (uv_top + BorderTop) / ab.y, 1 - s * uv_top / ab.y};
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv, uv2;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            vertices.emplace_back(xs[col], ys[row], 0);
            uv.emplace_back(us[col], vs[row]);
            // A sprite of no width or height has no inside to spread the photo over.
            const float fx = w != 0 ? (xs[col] + w / 2) / w : 0, fy = h != 0 ? (ys[row] + h / 2) / h : 0;
            // Follows the vertex position, not the slice: at width 100, a left border of 10 and
            // pixel scale 1, the second column lies at fx = 0.1, so the slicing doesn't stretch
            // the photo.
            uv2.emplace_back((uv2_left + fx * uv2_width) / uv2_size.x, (uv2_top + fy * uv2_height) / uv2_size.y);
        }
    ApplyMesh(*m, std::move(vertices), std::move(uv), Triangles(), std::move(uv2));
}

bool LastPhotoButtonSprite::SetTexture2(std::shared_ptr<Engine::Texture2D> texture) {
    CheckMesh();
    // A sprite not laid out yet still waits for its template's frame material.
    if (meshRenderer && !meshRenderer->sharedMaterial() && material) SetMaterialSync(material);
    if (!meshRenderer || !meshRenderer->sharedMaterial()) {
        Engine::Debug::LogError("LastPhotoButtonSprite.SetTexture2: no mesh renderer");
        return false;
    }
    if (!texture) {
        Engine::Debug::LogError("LastPhotoButtonSprite.SetTexture2: texture is null");
        return false;
    }
    // The photo is this sprite's own, so the frame's material is copied first.
    sharedMaterialAvailable = false;
    meshRenderer->material()->SetTexture(kPhotoProperty, std::move(texture));
    // Has to follow the material change, since the atlas size may be read from the renderer's
    // material.
    UpdateMesh();
    UpdateColors();
    return true;
}

} // namespace Morvane::Noctilo
