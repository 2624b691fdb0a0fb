#pragma once
#include "common/Services/Media/MediaPicture/IAnimator.h"
#include "common/Services/Media/MediaPicture/Scaler.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Media {

// Two stacked sprites: a new picture goes on the back one, which then comes to
// the front, so the previous picture stays visible behind while the new one
// fades in. A sprite without alpha or texture is switched off at layout.
class SequentialView : public Scaler {
public:
    static constexpr float zOffset = 0.1f;
    Interface::SpriteBase* sprite1 = nullptr;
    Interface::SpriteBase* sprite2 = nullptr;

    Interface::SpriteBase* Front() const { return firstInFront_ ? sprite1 : sprite2; }
    Interface::SpriteBase* Back() const { return firstInFront_ ? sprite2 : sprite1; }
    Event<Engine::Vector2>& SizeChanged() { return sizeChanged_; }

    virtual void ShowInFront(const MaterialPtr& material, const TexturePtr& texture);
    void OnLayout() override;

private:
    bool firstInFront_ = false;
    Engine::Vector2 textureSize1_{0, 0}, textureSize2_{0, 0};
    Event<Engine::Vector2> sizeChanged_;
    Engine::Vector2 prevSize_{0, 0};
};

} // namespace Morvane::Service::Media
