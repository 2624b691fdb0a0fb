#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {

class SpriteBase;

// Shows the centre of a texture in its child sprite "Sprite", cropped to the
// control: one texel per pixel (CropAll), full height (CropX), full width
// (CropY) or filling the control (HorizontalBanner).
class CroppedSprite : public Control {
public:
    enum CropModeType { CropAll = 0, CropX = 1, CropY = 2, HorizontalBanner = 3 };

    float textureAspect = 1;
    int CropMode = CropAll;
    int LastCropMode = CropAll;
    float _tWidth = 0, _tHeight = 0;
    bool cropRequired = true;
    Engine::Vector2 _prevSize;
    SpriteBase* _sprite = nullptr;

    void Awake() override;
    void OnLayout() override;

    float TextureAspect() const { return textureAspect; }
    void TextureAspect(float value) { textureAspect = value; }
    bool SetTexture(const std::string& folder, const std::string& name);
    bool SetTexture(std::shared_ptr<Engine::Texture2D> texture);
    Engine::Vector2 ImageSize() const;

    // The sprite's design size and the visible window in texels for a
    // control of w x h points at pixel scale ps over a texture of T texels.
    static void Crop(int mode, float w, float h, float ps, Engine::Vector2 T, Engine::Vector2& D, Engine::Vector2& c);

private:
    void DoCrop();
};

} // namespace Morvane::Interface
