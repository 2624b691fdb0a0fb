/*
 * Moves a control by writing its vertical borders each LateUpdate, from a start border recorded
 * when the motion begins. Update handles only the optional delay and then hands over to
 * StartAnimation.
 */
#include "app/Interface/Intro/IntroParallaxComponent.h"

#include <algorithm>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

Interface::Control* IntroParallaxComponent::Container() {
    // The lookup happens once and a miss is remembered too, so the control must be on the object
    // before the first call.
    if (!looked_) {
        looked_ = true;
        container_ = sceneObject()->GetComponent<Interface::Control>();
    }
    return container_.get();
}

float IntroParallaxComponent::AlphaAt(float p, bool appearance, float span) {
    if (span == -1) return 1;
    // With span 0.25, p = 0.6 gives 0.1 / 0.25 = 0.4, and full alpha is reached at p = 0.75.
    if (appearance) return span > 0 ? std::min(1.0f, (p - 0.5f) / span) : (p >= 0.5f ? 1.0f : 0.0f);
    // Leaving ignores the size of the span: p = 0.25 gives 0.5, and from p = 0.5 on the element is
    // invisible.
    return std::max(0.0f, 1 - 2 * p);
}

void IntroParallaxComponent::UpdateStartBorder() {
    if (auto* c = Container()) _startBorder = c->BorderMax.y;
}

void IntroParallaxComponent::StartAnimation(float time) {
    waiting_ = false;
    IsStarted = true;
    // The motion is relative to where the control is now, so it must be laid out before this call.
    UpdateStartBorder();
    _animatedFloat.OnFinish = [this] { EndAnimation.Raise(this); };
    _animatedFloat.StartAnimation(1, 0, MathLib::Curve::InOutCubic, time);
}

void IntroParallaxComponent::StartAnimationAfter(float delay, float time) {
    IsStarted = false;
    if (delay <= 0) {
        StopAnimation();
        StartAnimation(time);
        return;
    }
    waiting_ = true;
    delayLeft_ = delay;
    pendingTime_ = time;
}

void IntroParallaxComponent::StopAnimation() {
    waiting_ = false;
    _animatedFloat.StopAnimation();
}

void IntroParallaxComponent::Update() {
    if (!waiting_) return;
    delayLeft_ -= Engine::Time::deltaTime();
    if (delayLeft_ > 0) return;
    waiting_ = false;
    IsStarted = true;
    _animatedFloat.StopAnimation();
    StartAnimation(pendingTime_);
}

void IntroParallaxComponent::LateUpdate() {
    if (!_animatedFloat.Processing()) return;
    const float p = _animatedFloat.Update(Engine::Time::deltaTime());
    auto* c = Container();
    if (!c) return;
    // With a start border of -500 and an offset of 800, the element comes to rest at 300.
    c->BorderMax.y = p * _offset + _startBorder;
    c->BorderMin.y = -c->BorderMax.y;
    if (_alphaAnimTime != -1) c->alpha = AlphaAt(p, Appearance, _alphaAnimTime);
}

} // namespace Morvane::Noctilo
