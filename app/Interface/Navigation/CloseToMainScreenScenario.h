#pragma once
#include "app/Interface/Navigation/AnimationScenario.h"
#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"

namespace Morvane::Noctilo::Navigation {

// The top panel leaves for the main screen. A panel that is minimised (already
// closed) or inactive goes in no time and is not closed a second time.
class CloseToMainScreenScenario : public AnimationScenario {
public:
    static constexpr float DefaultTime = 0.5f;
    CloseToMainScreenScenario() { Time = DefaultTime; }

    void UpdateInitialState(Interface::Control* from, Interface::Control* to) override {
        AnimationScenario::UpdateInitialState(from, to);
        _animationType = ScenarioAnimation::TypeOf(from);
        auto* nav = dynamic_cast<INavigationPanel*>(from);
        _isFromMinimized = nav && nav->IsMinimized();
        wasLive_ = FromPanel && FromPanel->isActiveAndEnabled() && !_isFromMinimized;
        if (!wasLive_) Time = 0;
        // The controller is about to show it again for the length of the transition.
        if (_isFromMinimized && FromPanel) FromPanel->alpha = 0;
    }
    void UpdateRightBeforeAnimation(Interface::Control*, Interface::Control*) override {
        if (wasLive_) FromPanel->WillClose();
    }
    void Update(float progress) override { ScenarioAnimation::ShowAnimation(_animationType, FromPanel, 1 - progress); }
    void UpdateRightAfterAnimation(Interface::Control*, Interface::Control*, bool) override {
        Update(1);
        if (wasLive_) FromPanel->DidClose();
    }

private:
    AnimationType _animationType = AnimationType::Alpha;
    bool _isFromMinimized = false;
    bool wasLive_ = false;
};

} // namespace Morvane::Noctilo::Navigation
