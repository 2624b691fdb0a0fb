#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/SpriteBase.h"

namespace Morvane::Service::Media {

// A control that fits a texture into one of its sprites by its scale mode.
class Scaler : public Interface::Control {
public:
    int scaleMode = Interface::ASPECT_FILL;

    float ModeProgress() const { return modeProgress_; }
    void ModeProgress(float value) {
        if (value == modeProgress_) return;
        modeProgress_ = value;
        needScale_ = true;
    }
    virtual void Scale(Interface::SpriteBase* sprite, Engine::Vector2 textureSize) {
        Interface::ScalerHelper::Scale(scaleMode, sprite, textureSize, size, modeProgress_, PixelScale());
    }

protected:
    float modeProgress_ = 0;
    bool needScale_ = false;
};

} // namespace Morvane::Service::Media
