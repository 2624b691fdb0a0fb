#pragma once
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo {

// Moves one element of the intro (a text, a button, a picture, a star layer)
// down by `_offset` design units along the in-out cubic curve, fading it when
// `_alphaAnimTime` is set: in during the second half of the motion, out during
// the first. A start may wait a delay first. Main thread.
class IntroParallaxComponent : public Engine::Component {
public:
    MathLib::AnimatedFloat _animatedFloat;
    float _offset = 0;
    float _startBorder = 0;
    float _alphaAnimTime = -1;
    Event<IntroParallaxComponent*> EndAnimation;
    bool IsStarted = true;
    bool Appearance = true;

    Interface::Control* Container();
    void StartAnimation(float time);
    // Marks the element not started, waits `delay` seconds, then starts it.
    void StartAnimationAfter(float delay, float time);
    void StopAnimation();
    void UpdateStartBorder();
    bool IsAnimating() const { return _animatedFloat.Processing() || waiting_; }
    bool IsMoving() const { return _animatedFloat.Processing(); }

    // The alpha of an element at motion progress p (alpha span `span`, -1 for none).
    static float AlphaAt(float p, bool appearance, float span);

    void Update() override;
    void LateUpdate() override;

private:
    Engine::Ref<Interface::Control> container_;
    bool looked_ = false;
    bool waiting_ = false;
    float delayLeft_ = 0, pendingTime_ = 0;
};

} // namespace Morvane::Noctilo
