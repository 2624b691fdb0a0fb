/*
 * Works out which window of a texture to show and at what size, then writes both to a sprite.
 * Compute is pure arithmetic in pixels; Scale checks its input, applies the result in design units
 * and rebuilds the mesh.
 */
#include "common/Interface/Controls/ScalerHelper.h"

#include <algorithm>

#include "common/Interface/Controls/SpriteBase.h"

namespace Morvane::Interface {

using Engine::Vector2;

namespace {

Vector2 Div(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Blend(Vector2 from, Vector2 to, float p) { return from + (to - from) * p; }

} // namespace

bool ScalerHelper::Compute(int mode, Vector2 texture, Vector2 control, float p, Fit& fit) {
    const Vector2 one(1, 1);
    // Texture pixels per control pixel on each axis. A 400x200 texture in a 100x100 control gives
    // r = (4, 2), lo = 2 and hi = 4; ASPECT_FILL then yields divisor (2, 1) and offset (0.5, 0),
    // ASPECT_FIT the size 100x50.
    const Vector2 r = Div(texture, control);
    const float lo = std::min(r.x, r.y), hi = std::max(r.x, r.y);
    // Runs from the control size at p = 0 to the ASPECT_FIT size at p = 1.
    const Vector2 toFit = Div(texture, Blend(r, Vector2(hi, hi), p));
    switch (mode) {
    case SCALE_FILL: fit = {one, {}, texture}; return true;
    case ASPECT_FILL: {
        Vector2 s = r / lo;
        fit = {s, (s - one) / 2, control};
        return true;
    }
    case ASPECT_FIT: fit = {one, {}, texture / hi}; return true;
    case ASPECT_FILL_TO_FIT:
    case ASPECT_FILL_TO_FIT_CALINFO: {
        Vector2 f = r / lo;
        // Adds a 10% zoom at p = 0 that fades out by p = 1.
        if (mode == ASPECT_FILL_TO_FIT_CALINFO) f = f * (1.1f - 0.1f * p);
        fit = {f + Mul(one - f, Vector2(p, p)), (f - one) / 2 * (1 - p), toFit};
        return true;
    }
    case ASPECT_FILLPIXELPERF: fit = {r, (r - one) / 2, control}; return true;
    case ASPECT_FILLPIXELPERF_TO_FIT: fit = {Blend(r, one, p), (r - one) / 2 * (1 - p), toFit}; return true;
    default: return false;
    }
}

void ScalerHelper::Scale(int mode, SpriteBase* sprite, Vector2 textureSize, Vector2 controlSize, float modeProgress,
                         float pixelScale) {
    if (!sprite || !sprite->ActualMaterial()) return;
    if (textureSize.sqrMagnitude() < 1e-10f || controlSize.sqrMagnitude() < 1e-10f) return;
    Fit fit;
    if (Compute(mode, textureSize, controlSize, modeProgress, fit)) {
        sprite->uv_size = fit.divisor;
        sprite->uv_left = fit.offset.x;
        sprite->uv_top = fit.offset.y;
        sprite->Anchor = {Control::CENTER, Control::CENTER};
        sprite->DesignSize = fit.size / pixelScale;
    }
    // Also reached for modes that Compute rejects, which rebuild the mesh with the sprite's
    // present values.
    sprite->UpdateMesh();
}

std::string ScalerHelper::DummyResourcePath(float maxSize) {
    // Each limit belongs to the larger picture: 157 gives 142, while 158 gives 210.
    const int side = maxSize < 158 ? 142 : maxSize < 320 ? 210 : maxSize < 768 ? 480 : 1024;
    return "Textures/Gallery/dummy_" + std::to_string(side);
}

} // namespace Morvane::Interface
