#pragma once
#include <deque>
#include <utility>

#include "common/Services/Media/MediaPicture/AnimationPermission.h"
#include "common/Services/Media/MediaPicture/IAnimator.h"
#include "common/Services/Media/MediaPicture/SequentialView.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Component.h"

namespace Morvane::Service::Media {

// Cross-fades each new picture over the previous one on a SequentialView;
// pictures arriving during a fade wait their turn. Every picture replaced is
// reported hidden once, every picture fully shown once. Main thread.
class AlphaAnimator : public Engine::Component, public IAnimator {
public:
    SequentialView* view = nullptr;
    bool alphaEffect = true;
    float effectTime = 0.3f; // seconds
    AnimationPermission* permission = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    Event<TexturePtr>& PictureHid() override { return pictureHid_; }
    Event<TexturePtr>& PictureReady() override { return pictureReady_; }
    Event<Engine::Vector2>& ViewSizeChanged() override { return viewSizeChanged_; }
    void ResetView() override;
    void Animate(const MaterialPtr& material, const TexturePtr& texture) override;

    bool Fading() const { return alphaAnimation_.processing; }
    std::size_t Waiting() const { return exposition_.size(); }

private:
    void Display(const MaterialPtr& material, const TexturePtr& texture);
    void Finished();

    std::deque<std::pair<MaterialPtr, TexturePtr>> exposition_;
    MathLib::AnimatedFloat alphaAnimation_;
    TexturePtr front_, back_;
    Event<TexturePtr> pictureHid_, pictureReady_;
    Event<Engine::Vector2> viewSizeChanged_;
    int sizeSubscription_ = 0;
};

} // namespace Morvane::Service::Media
