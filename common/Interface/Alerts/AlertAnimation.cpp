/*
 * Turns one progress value into a box size and two opacities. Init must run first and again
 * whenever the box's final size changes, since it prepares the straight lines, value = A *
 * progress + B, that UpdateAnimationState evaluates. The results are kept for the getters and
 * written to whichever controls are set.
 */
#include "common/Interface/Alerts/AlertAnimation.h"

#include <algorithm>

#include "common/Interface/Controls/Sprite9.h"

namespace Morvane::Interface::Alerts {

void AlertAnimation::Init(Engine::Vector2 boxSize) {
    const auto& o = _animationStatesOrder;
    if (auto* frame = dynamic_cast<Sprite9*>(_boxBackground.get())) {
        // The box never starts smaller than its frame's fixed borders, nor below 10.
        _startSizeWidth = std::max(frame->BorderLeft + frame->BorderRight, 10.0f);
        _startSizeHeight = std::max(frame->BorderTop + frame->BorderBottom, 10.0f);
    }
    _finishSizeWidth = boxSize.x;
    _finishSizeHeight = boxSize.y;
    // With the default stops, a width going from 10 to 210 gives A = 200 / 0.2 = 1000 and B = 10 -
    // 0.1 * 1000 = -90, so progress 0.2 yields 110. The stops used as divisors here and below must
    // differ from their neighbours.
    _coefAWidth = (_finishSizeWidth - _startSizeWidth) / (o[3] - o[2]);
    _coefBWidth = _startSizeWidth - o[2] * _coefAWidth;
    _coefAHeight = (_finishSizeHeight - _startSizeHeight) / (o[4] - o[3]);
    _coefBHeight = _startSizeHeight - o[3] * _coefAHeight;
    _coefAAlphaBox = 1 / (o[5] - o[4]);
    _coefBAlphaBox = -o[4] * _coefAAlphaBox;
    _coefAAlphaBack = _finishSizeAlphaBackgroundWithShader / (o[1] - o[0]);
    _coefBAlphaBack = -o[0] * _coefAAlphaBack;
    _initComplete = true;
}

void AlertAnimation::UpdateAnimationState(float p) {
    const auto& o = _animationStatesOrder;
    // A progress that no interval holds, 1 included, counts as Complete. Each interval contains
    // its lower stop but not its upper one, so 0.3 already belongs to the height phase.
    _currentAnimationState = AnimationState::Complete;
    for (int k = 0; k < 5; ++k) {
        if (o[static_cast<size_t>(k)] <= p && p < o[static_cast<size_t>(k) + 1]) {
            _currentAnimationState = static_cast<AnimationState>(k);
            break;
        }
    }
    const Engine::Vector2 start(_startSizeWidth, _startSizeHeight), finish(_finishSizeWidth, _finishSizeHeight);
    switch (_currentAnimationState) {
    case AnimationState::BlurFade: boxSize_ = start; break;
    case AnimationState::BoxWidth: boxSize_ = {_coefAWidth * p + _coefBWidth, _startSizeHeight}; break;
    case AnimationState::BoxHeigh: boxSize_ = {_finishSizeWidth, _coefAHeight * p + _coefBHeight}; break;
    default: boxSize_ = finish; break;
    }
    switch (_currentAnimationState) {
    case AnimationState::Hide: alphaBackground_ = 0; break;
    case AnimationState::BlurFade: alphaBackground_ = _coefAAlphaBack * p + _coefBAlphaBack; break;
    default: alphaBackground_ = 1; break;
    }
    switch (_currentAnimationState) {
    case AnimationState::TimePickFade: alphaMessageBox_ = _coefAAlphaBox * p + _coefBAlphaBox; break;
    case AnimationState::Complete: alphaMessageBox_ = 1; break;
    default: alphaMessageBox_ = 0; break;
    }
    if (auto* box = _box.get()) {
        box->DesignSize = boxSize_;
        box->alpha = alphaBackground_;
    }
    for (auto& c : _background)
        if (c) c->alpha = alphaBackground_;
    for (auto& c : _boxAlertContent)
        if (c) c->alpha = alphaMessageBox_;
}

} // namespace Morvane::Interface::Alerts
