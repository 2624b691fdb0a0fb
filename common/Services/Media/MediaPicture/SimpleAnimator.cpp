/*
 * Shows one texture at a time on a single sprite, reporting the old one as hidden before the new
 * one as ready. The last texture and its size stay behind for the next swap and for layout.
 */
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"

namespace Morvane::Service::Media {

void SimpleAnimator::Awake() {
    Scaler::Awake();
    if (sprite) sprite->sceneObject()->SetActive(false);
}

void SimpleAnimator::Animate(const MaterialPtr& material, const TexturePtr& texture) {
    if (sprite) {
        sprite->SetMaterial(material, true);
        sprite->SetTexture(texture, true);
        sprite->sceneObject()->SetActive(true);
    }
    currentTextureSize_ =
        texture ? Engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                : Engine::Vector2(0, 0);
    if (previous_) pictureHid_.Raise(previous_);
    previous_ = texture;
    pictureReady_.Raise(texture);
}

void SimpleAnimator::OnLayout() {
    // While blocked, prevSize_ is left alone, so a size change made meanwhile is reported by the
    // first layout after unblocking.
    if (!BlockViewSizeChanged) {
        Engine::Vector2 d(size.x - prevSize_.x, size.y - prevSize_.y);
        if (d.x * d.x + d.y * d.y >= 1e-10f) {
            prevSize_ = size;
            viewSizeChanged_.Raise(size);
        }
    }
    Scale(sprite, currentTextureSize_);
}

void SimpleAnimator::ResetView() {
    if (sprite) sprite->sceneObject()->SetActive(false);
    previous_.reset();
    currentTextureSize_ = {0, 0};
}

} // namespace Morvane::Service::Media
