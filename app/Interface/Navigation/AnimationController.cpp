/*
 * Takes a transition through its stages: Play sets the initial state and shows both controls,
 * WaitForLayouts lets them lay out, Continue starts the easing, Update passes the progress to the
 * scenario, and Finish hides the control being left. The scenario is held from Play to Finish, and
 * IsPlaying depends on it.
 */
#include "app/Interface/Navigation/AnimationController.h"

#include "platform/Time/Time.h"

namespace Morvane::Noctilo::Navigation {

void AnimationController::Play(Interface::Control* from, Interface::Control* to,
                               std::shared_ptr<AnimationScenario> scenario) {
    scenario_ = std::move(scenario);
    from_ = from;
    to_ = to;
    scenario_->UpdateInitialState(from, to);
    if (from) from->SetActive(true);
    if (to) to->SetActive(true);
    _layoutCounter = 0;
    _continueHandler = [this] { Continue(); };
    StartRoutine(WaitForLayouts());
}

// Both controls get two layout passes in their initial state before anything moves.
Engine::Routine AnimationController::WaitForLayouts() {
    if (!_continueHandler) co_return;
    while (++_layoutCounter < MaxLayouts) co_await Engine::NextFrame;
    // With MaxLayouts at 2 the loop waits one frame: 1 is below 2, then 2 stops it.
    co_await Engine::EndOfFrame;
    auto handler = std::move(_continueHandler);
    // Cleared before the call, so a Play started from inside the handler keeps the new handler it
    // sets.
    _continueHandler = nullptr;
    if (handler) handler();
}

void AnimationController::Continue() {
    AnimationStarted.Raise(from_.get(), to_.get());
    scenario_->UpdateRightBeforeAnimation(from_.get(), to_.get());
    auto scenario = scenario_;
    _updateHandler = [scenario](float progress) { scenario->Update(progress); };
    _updateHandler(0);
    _animated.OnFinish = [this] { Finish(); };
    _animated.StartAnimation(1, 0, scenario->Curve, scenario->Time);
}

void AnimationController::Finish() {
    // Taken out first, so a listener of AnimationFinished already sees IsPlaying as false and can
    // start the next transition.
    auto scenario = std::move(scenario_);
    scenario_ = nullptr;
    _updateHandler = nullptr;
    if (!scenario) return;
    Interface::Control* from = from_.get();
    Interface::Control* to = to_.get();
    scenario->UpdateRightAfterAnimation(from, to, _recalcFinishUpdate);
    _recalcFinishUpdate = false;
    if (to) to->Layout(to->get_parent());
    if (from) from->SetActive(false);
    AnimationFinished.Raise(from, to);
}

void AnimationController::Update() {
    Engine::Vector2 d = size - _prevSize;
    // Kept up to date while idle too, so a size change between transitions does not cut the next
    // one short.
    _prevSize = size;
    if (!_animated.Processing()) return;
    if (d.sqrMagnitude() >= 1e-10f) {
        // Set before the stop, so Finish can tell the scenario that the size changed on the way.
        _recalcFinishUpdate = true;
        _animated.StopAnimation();
        return;
    }
    float progress = _animated.Update(Engine::Time::deltaTime());
    if (_updateHandler) _updateHandler(progress);
}

} // namespace Morvane::Noctilo::Navigation
