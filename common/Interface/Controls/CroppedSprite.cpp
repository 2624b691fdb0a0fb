/*
 * Fits a texture into a control by choosing the sprite's size and the centred part of the texture
 * it shows. Setting a texture only raises cropRequired; the work waits for OnLayout, which also
 * notices a changed size or mode. Crop does the arithmetic without touching any object, and DoCrop
 * turns its result into texture coordinates and rebuilds the mesh.
 */
#include "common/Interface/Controls/CroppedSprite.h"

#include <algorithm>

#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface {

void CroppedSprite::Awake() {
    Control::Awake();
    _sprite = ControlExtensions::GetChild<SpriteBase>(this, "Sprite");
    if (_sprite) _sprite->uv_size = {1, 1};
}

bool CroppedSprite::SetTexture(const std::string& folder, const std::string& name) {
    cropRequired = true;
    return _sprite && _sprite->SetTexture(folder, name);
}

bool CroppedSprite::SetTexture(std::shared_ptr<Engine::Texture2D> texture) {
    cropRequired = true;
    return _sprite && _sprite->SetTexture(std::move(texture));
}

Engine::Vector2 CroppedSprite::ImageSize() const { return _sprite ? _sprite->DesignSize : Engine::Vector2(); }

void CroppedSprite::OnLayout() {
    Engine::Vector2 s = get_size(true);
    Engine::Vector2 d = s - _prevSize;
    if (!(d.x * d.x + d.y * d.y < 1e-10f && CropMode == LastCropMode)) {
        cropRequired = true;
        _prevSize = s;
    }
    if (!cropRequired) return;
    auto tex = _sprite ? _sprite->RealTex() : nullptr;
    // Leaving with cropRequired still set makes the next layout try again, until the sprite has a
    // texture.
    if (!tex || textureAspect == 0) return;
    // The stored width is divided by the aspect: 1024 texels at aspect 2 count as 512.
    _tWidth = static_cast<float>(tex->width()) / textureAspect;
    _tHeight = static_cast<float>(tex->height());
    DoCrop();
    cropRequired = false;
    LastCropMode = CropMode;
}

void CroppedSprite::Crop(int mode, float w, float h, float ps, Engine::Vector2 T, Engine::Vector2& D,
                         Engine::Vector2& c) {
    D = {};
    c = {};
    if (T.x <= 0 || T.y <= 0 || w <= 0 || h <= 0) return;
    switch (mode) {
    case CropAll: {
        D = {w, h};
        // Texels available per pixel needed. For 100 x 50 points at scale 2 and a 400 x 80 texture
        // they are 2 and 0.8; the height falls short, so the window becomes 160 x 80 and keeps the
        // control's 2:1 shape.
        float rx = T.x / (ps * w), ry = T.y / (ps * h);
        if (std::min(rx, ry) >= 1) c = {std::min(T.x, ps * w), std::min(T.y, ps * h)};
        else if (ry < rx) c = {ry * ps * w, T.y};
        else c = {T.x, rx * ps * h};
        break;
    }
    case CropX:
        D = {std::min(w, T.x / T.y * h), h};
        c = {T.y * D.x / D.y, T.y};
        break;
    case CropY:
        D = {w, std::min(h, w / (T.x / T.y))};
        c = {T.x, T.x * D.y / D.x};
        break;
    case HorizontalBanner: {
        D = {w, h};
        // The larger ratio covers both sides: 100 x 80 over a 200 x 100 texture gives k = 0.8 and
        // a window of 125 x 100.
        float k = std::max(h / T.y, w / T.x);
        c = {w / k, h / k};
        break;
    }
    default: break;
    }
}

void CroppedSprite::DoCrop() {
    Engine::Vector2 s = get_size(true), D, c;
    const Engine::Vector2 T(_tWidth, _tHeight);
    Crop(CropMode, s.x, s.y, PixelScale(), T, D, c);
    // Half of the unseen part lies on each side: 160 of 400 texels give a left edge of 0.3 and a
    // width of 0.4.
    _sprite->uv_left = (T.x - c.x) / (2 * T.x);
    _sprite->uv_top = (T.y - c.y) / (2 * T.y);
    _sprite->uv_width = c.x / T.x;
    _sprite->uv_height = c.y / T.y;
    _sprite->DesignSize = D;
    _sprite->UpdateMesh();
}

} // namespace Morvane::Interface
