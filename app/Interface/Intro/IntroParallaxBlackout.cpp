/*
 * Drives the alpha of a full cover through one animated float that LateUpdate advances. Finishing
 * is handled in a callback, which fixes the final alpha and tells listeners only when the cover
 * ended up opaque.
 */
#include "app/Interface/Intro/IntroParallaxBlackout.h"

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

void IntroParallaxBlackout::Apply(float alpha) {
    if (!_control) return;
    // Kept active while clear: this component rides on the same object and must go on fading.
    _control->alpha = alpha;
}

void IntroParallaxBlackout::StartAnimation(BlackoutType kind) {
    const bool toBlack = kind == BlackoutType::Appearance;
    // The starting alpha is applied right away, so no frame shows the cover as the previous fade
    // left it.
    Apply(toBlack ? 0.0f : 1.0f);
    _animatedFloat.OnFinish = [this] { Finished(); };
    // The target comes first and the starting value second.
    _animatedFloat.StartAnimation(toBlack ? 1.0f : 0.0f, toBlack ? 0.0f : 1.0f, MathLib::Curve::NonLinear,
                                  _animationTime);
}

void IntroParallaxBlackout::StopAnimation() {
    if (!_animatedFloat.Processing()) return;
    _animatedFloat.current = _animatedFloat.target;
    Apply(_animatedFloat.target);
    _animatedFloat.StopAnimation();
}

void IntroParallaxBlackout::Finished() {
    const float alpha = _animatedFloat.target;
    Apply(alpha);
    // The exact comparison holds because targets are only ever set to 0.0f or 1.0f above.
    if (alpha == 1.0f) EndDisappearance.Raise();
}

void IntroParallaxBlackout::LateUpdate() {
    if (!_animatedFloat.Processing()) return;
    Apply(_animatedFloat.Update(Engine::Time::deltaTime()));
}

} // namespace Morvane::Noctilo
