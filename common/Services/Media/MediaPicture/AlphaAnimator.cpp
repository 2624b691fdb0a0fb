/*
 * Runs one fade at a time: Animate either starts it through Display or queues the picture, Update
 * moves it on, and Finished reports the results. The next queued picture starts in an Update after
 * the fade has ended, so back_ is free again by then.
 */
#include "common/Services/Media/MediaPicture/AlphaAnimator.h"

#include "platform/Time/Time.h"

namespace Morvane::Service::Media {

void AlphaAnimator::Awake() {
    alphaAnimation_.OnFinish = [this] { Finished(); };
    if (!view) return;
    sizeSubscription_ = view->SizeChanged().Subscribe([this](Engine::Vector2 s) { viewSizeChanged_.Raise(s); });
    viewSizeChanged_.Raise(view->size);
}

void AlphaAnimator::OnDestroy() {
    if (view) view->SizeChanged().Unsubscribe(sizeSubscription_);
}

void AlphaAnimator::Animate(const MaterialPtr& material, const TexturePtr& texture) {
    if (alphaAnimation_.processing) exposition_.emplace_back(material, texture);
    else Display(material, texture);
}

void AlphaAnimator::Display(const MaterialPtr& material, const TexturePtr& texture) {
    back_ = front_;
    front_ = texture;
    if (view) {
        view->ShowInFront(material, texture);
        if (view->Front()) view->Front()->alpha = 0;
    }
    // Without a previous picture there is nothing to fade over, so the first one gets zero
    // duration.
    float time = alphaEffect && back_ ? effectTime : 0.0f;
    alphaAnimation_.StartAnimation(1.0f, 0.0f, MathLib::Curve::Linear, time);
}

void AlphaAnimator::Update() {
    if (permission && !permission->AnimationAllowed()) return;
    if (alphaAnimation_.processing) {
        float a = alphaAnimation_.Update(Engine::Time::deltaTime());
        // Checked again after the step: once the fade has ended, the final alpha set by Finished
        // must not be overwritten.
        if (view && view->Front() && alphaAnimation_.processing) view->Front()->alpha = a;
    } else if (!exposition_.empty()) {
        auto [material, texture] = exposition_.front();
        exposition_.pop_front();
        Display(material, texture);
    }
}

void AlphaAnimator::Finished() {
    if (view) {
        if (view->Front()) view->Front()->alpha = 1;
        if (view->Back()) view->Back()->alpha = 0;
    }
    if (back_) pictureHid_.Raise(back_);
    back_.reset();
    pictureReady_.Raise(front_);
}

void AlphaAnimator::ResetView() {
    exposition_.clear();
    // Detached while stopping, so that an abandoned fade cannot report its pictures as hidden or
    // ready.
    alphaAnimation_.OnFinish = nullptr;
    alphaAnimation_.StopAnimation();
    alphaAnimation_.OnFinish = [this] { Finished(); };
    front_.reset();
    back_.reset();
    if (view)
        for (auto* s : {view->sprite1, view->sprite2})
            if (s) s->alpha = 0;
}

} // namespace Morvane::Service::Media
