#pragma once
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo {

enum class BlackoutType { Disappearance = 0, Appearance = 1 };

// The black screen in front of the intro: fades from black to clear before the
// first page and from clear to black after the last. A fade to black that ends
// (or is stopped) at alpha 1 raises EndDisappearance. Main thread.
class IntroParallaxBlackout : public Engine::Component {
public:
    Event<> EndDisappearance;
    float _animationTime = 0.6f;
    Engine::Ref<Interface::Control> _control;
    MathLib::AnimatedFloat _animatedFloat;

    void StartAnimation(BlackoutType kind);
    void StopAnimation();
    float AnimationTime() const { return _animationTime; }
    bool IsAnimating() const { return _animatedFloat.Processing(); }

    void LateUpdate() override;

private:
    void Apply(float alpha);
    void Finished();
};

} // namespace Morvane::Noctilo
