#pragma once
#include "common/Services/Media/MediaPicture/IAnimator.h"
#include "common/Services/Media/MediaPicture/Scaler.h"

namespace Morvane::Service::Media {

// Swaps the texture of one sprite at once; the replaced picture is reported
// hidden in the same call. Main thread.
class SimpleAnimator : public Scaler, public IAnimator {
public:
    Interface::SpriteBase* sprite = nullptr;
    bool BlockViewSizeChanged = false;

    void Awake() override;
    void OnLayout() override;
    Event<TexturePtr>& PictureHid() override { return pictureHid_; }
    Event<TexturePtr>& PictureReady() override { return pictureReady_; }
    Event<Engine::Vector2>& ViewSizeChanged() override { return viewSizeChanged_; }
    void ResetView() override;
    void Animate(const MaterialPtr& material, const TexturePtr& texture) override;
    const TexturePtr& Shown() const { return previous_; }

private:
    Event<TexturePtr> pictureHid_, pictureReady_;
    Event<Engine::Vector2> viewSizeChanged_;
    Engine::Vector2 currentTextureSize_{0, 0};
    TexturePtr previous_;
    Engine::Vector2 prevSize_{0, 0};
};

} // namespace Morvane::Service::Media
