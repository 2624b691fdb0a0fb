/*
 * Plays the entry of a single panel: the start state hides it and sets it at progress 0, WillOpen
 * comes just before the motion, Update drives it, and DidOpen follows the final step.
 */
#pragma once
#include "app/Interface/Navigation/AnimationScenario.h"
#include "app/Interface/Navigation/IIntroPanel.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"

namespace Morvane::Noctilo::Navigation {

// A panel enters over the main screen, which has no panel object of its own.
class OpenFromMainScreenScenario : public AnimationScenario {
public:
    static constexpr float DefaultTime = 0.5f;
    OpenFromMainScreenScenario() { Time = DefaultTime; }

    void UpdateInitialState(Interface::Control* from, Interface::Control* to) override {
        AnimationScenario::UpdateInitialState(from, to);
        _animationType = ScenarioAnimation::TypeOf(to);
        // Invisible through the two layout frames; the intro shows at once.
        if (ToPanel) ToPanel->alpha = 0;
        if (ToPanel && IIntroPanel::Is(ToPanel)) {
            Time = 0;
            ToPanel->alpha = 1;
        }
        ScenarioAnimation::ShowAnimation(_animationType, ToPanel, 0);
    }
    void UpdateRightBeforeAnimation(Interface::Control*, Interface::Control*) override {
        if (!ToPanel) return;
        ToPanel->WillOpen();
        // Alpha was 0 for the layout frames. A panel that moves must be made visible here, while a
        // fading one gets its opacity from ShowAnimation and would flash at 1.
        if (_animationType != AnimationType::Alpha) ToPanel->alpha = 1;
    }
    void Update(float progress) override { ScenarioAnimation::ShowAnimation(_animationType, ToPanel, progress); }
    void UpdateRightAfterAnimation(Interface::Control*, Interface::Control*, bool) override {
        // Sets the end state whatever the last progress was, so DidOpen comes after the panel is
        // in place.
        Update(1);
        if (ToPanel) ToPanel->DidOpen();
    }

protected:
    AnimationType _animationType = AnimationType::Alpha;
};

} // namespace Morvane::Noctilo::Navigation
