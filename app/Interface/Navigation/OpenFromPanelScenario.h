/*
 * Drives two panels from one progress value, which Update turns into a hide and a show share. The
 * start state must come first, since it reads both animation types and notes whether either side
 * is an intro. WillClose and WillOpen run before the motion, DidClose and DidOpen after it.
 */
#pragma once
#include <algorithm>

#include "app/Interface/Navigation/AnimationScenario.h"
#include "app/Interface/Navigation/IInfoCameraPanel.h"
#include "app/Interface/Navigation/IIntroPanel.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"

namespace Morvane::Noctilo::Navigation {

// One panel replaces another, forwards or back: the old one leaves during the
// first half of the time, the new one enters during the second.
class OpenFromPanelScenario : public AnimationScenario {
public:
    static constexpr float DefaultTime = 1.0f;
    OpenFromPanelScenario() { Time = DefaultTime; }

    void UpdateInitialState(Interface::Control* from, Interface::Control* to) override {
        AnimationScenario::UpdateInitialState(from, to);
        _animationFromType = ScenarioAnimation::TypeOf(from);
        _animationToType = ScenarioAnimation::TypeOf(to);
        if (ToPanel) ToPanel->alpha = 0;
        ScenarioAnimation::ShowAnimation(_animationToType, ToPanel, 0);
        fromIntro_ = FromPanel && IIntroPanel::Is(FromPanel);
        toIntro_ = ToPanel && IIntroPanel::Is(ToPanel);
        // With one intro only the other panel moves, so half the default time gives it as long as
        // in the usual split.
        if (fromIntro_ || toIntro_) Time = 0.5f;
    }
    void UpdateRightBeforeAnimation(Interface::Control*, Interface::Control*) override {
        if (FromPanel) FromPanel->WillClose();
        if (ToPanel) ToPanel->WillOpen();
        if (auto* card = IInfoCameraPanel::Of(ToPanel)) card->ShowSelectedObjectInInfoCamera();
    }
    void Update(float p) override {
        // The intro switches at once while the other panel moves over the whole time.
        const float hide = fromIntro_ ? 1.0f : toIntro_ ? p : std::clamp(2 * p, 0.0f, 1.0f);
        // Usual split: p = 0.25 gives hide 0.5 and show 0, p = 0.75 gives hide 1 and show 0.5. If
        // both are intros, the leaving one decides: hide 1, show p.
        const float show = fromIntro_ ? p : toIntro_ ? 1.0f : std::clamp(2 * p - 1, 0.0f, 1.0f);
        ScenarioAnimation::ShowAnimation(_animationFromType, FromPanel, 1 - hide);
        ScenarioAnimation::ShowAnimation(_animationToType, ToPanel, show);
        if (_animationToType == AnimationType::Alpha) return;
        // Here the entering panel does not fade, so alpha is an on-off switch: the old panel goes
        // at hide 1, the new one appears as soon as show leaves 0.
        if (FromPanel) FromPanel->alpha = hide >= 1 ? 0.0f : 1.0f;
        if (ToPanel) ToPanel->alpha = show > 0 ? 1.0f : 0.0f;
    }
    void UpdateRightAfterAnimation(Interface::Control*, Interface::Control*, bool) override {
        // The bool argument is ignored, so the end state and the calls below are the same whatever
        // it holds.
        Update(1);
        if (FromPanel) FromPanel->DidClose();
        if (ToPanel) ToPanel->DidOpen();
    }

private:
    AnimationType _animationFromType = AnimationType::Alpha;
    AnimationType _animationToType = AnimationType::Alpha;
    bool fromIntro_ = false, toIntro_ = false;
};

} // namespace Morvane::Noctilo::Navigation
