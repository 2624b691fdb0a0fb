/*
 * Passes every overridden hook through one chooser, Target, which picks the receiver from that
 * hook's flag bit. The choice is made anew on each call, so changing the destination or the flags
 * takes effect from the next hook, even in the middle of a touch. When no receiver is found, the
 * hook is dropped and the two queries answer with a fallback value.
 */
#include "common/Interface/Controls/BridgeControl.h"

namespace Morvane::Interface {

// A flagged hook still goes to the default control when there is no destination, and the result is
// null when both are missing. With _actionType 129 (1 + 128), begin and click reach the
// destination while end (2) goes to the default; 16383 sets all fourteen bits.
Control* BridgeControl::Target(int flag) const {
    if (Control* d = _destination.get(); d && (_actionType & flag)) return d;
    return _defaultDestination.get();
}

void BridgeControl::OnBegin(Engine::Vector2 pos) {
    if (Control* t = Target(OnBeginFlag)) t->OnBegin(pos);
}
void BridgeControl::OnEnd() {
    if (Control* t = Target(OnEndFlag)) t->OnEnd();
}
void BridgeControl::OnEnableImplMorvane() {
    if (Control* t = Target(EnableFlag)) t->OnEnableImplMorvane();
}
void BridgeControl::OnDisableImplMorvane() {
    if (Control* t = Target(DisableFlag)) t->OnDisableImplMorvane();
}
void BridgeControl::OnClick(Engine::Vector2 pos) {
    if (Control* t = Target(OnClickFlag)) t->OnClick(pos);
}
void BridgeControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (Control* t = Target(OnMoveFlag)) t->OnMove(pos, deltaPos);
}
void BridgeControl::OnMoveRight(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (Control* t = Target(OnMoveRightFlag)) t->OnMoveRight(pos, deltaPos);
}
void BridgeControl::OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& deltaPos) {
    if (Control* t = Target(OnMove2Flag)) t->OnMove2(pos, deltaPos);
}
void BridgeControl::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {
    if (Control* t = Target(OnSlideFlag)) t->OnSlide(pos, deltaPos, deltaTime);
}
void BridgeControl::OnSlide2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& speed) {
    if (Control* t = Target(OnSlide2Flag)) t->OnSlide2(pos, speed);
}
void BridgeControl::OnWheel(float wheel) {
    if (Control* t = Target(OnWheelFlag)) t->OnWheel(wheel);
}
void BridgeControl::OnLoseFocus() {
    if (Control* t = Target(OnLoseFocusFlag)) t->OnLoseFocus();
}
bool BridgeControl::ScrollMousePriority() {
    Control* t = Target(ScrollMousePriorityFlag);
    return t ? t->ScrollMousePriority() : false;
}
// With no receiver the base class limit applies, so an unconnected bridge behaves like a plain
// control.
float BridgeControl::ClickLimit() {
    Control* t = Target(ClickLimitFlag);
    return t ? t->ClickLimit() : Control::ClickLimit();
}

} // namespace Morvane::Interface
