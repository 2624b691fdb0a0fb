/*
 * Takes a panel off screen by running its entrance backwards. The manager passes the panel as the
 * target, with no source, because it stays on top of the stack. WillClose comes before the
 * movement and DidClose after the last step.
 */
#pragma once
#include "app/Interface/Navigation/AnimationScenario.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"

namespace Morvane::Noctilo::Navigation {

// The top panel leaves the screen but stays on top of the stack, closed.
class MinimizeScenario : public AnimationScenario {
public:
    static constexpr float DefaultTime = 0.5f;
    MinimizeScenario() { Time = DefaultTime; }

    void UpdateInitialState(Interface::Control* from, Interface::Control* to) override {
        AnimationScenario::UpdateInitialState(from, to);
        _animationType = ScenarioAnimation::TypeOf(to);
    }
    void UpdateRightBeforeAnimation(Interface::Control*, Interface::Control*) override {
        if (ToPanel) ToPanel->WillClose();
    }
    // The shown part is the complement of progress: at 0.25 the panel is still 0.75 in.
    void Update(float progress) override { ScenarioAnimation::ShowAnimation(_animationType, ToPanel, 1 - progress); }
    void UpdateRightAfterAnimation(Interface::Control*, Interface::Control*, bool) override {
        Update(1);
        if (ToPanel) ToPanel->DidClose();
    }

private:
    AnimationType _animationType = AnimationType::Alpha;
};

} // namespace Morvane::Noctilo::Navigation
