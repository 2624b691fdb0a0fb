#pragma once
#include <array>
#include <vector>

#include "common/Interface/Alerts/IPanelAnimation.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface::Alerts {

// Grows an alert's box out of a point and fades its content in over the
// alert's appearance progress: a faint backdrop first, then the box's width,
// its height, and last the content. Sizes in points. Main thread.
class AlertAnimation : public Engine::Component, public IPanelAnimation {
public:
    enum class AnimationState : int32_t {
        Hide = 0,
        BlurFade = 1,
        BoxWidth = 2,
        BoxHeigh = 3,
        TimePickFade = 4,
        Complete = 5
    };

    static constexpr float _finishSizeAlphaBackgroundWithShader = 0.0015f;

    float _startSizeWidth = 10, _startSizeHeight = 10;
    float _finishSizeWidth = 0, _finishSizeHeight = 0;
    std::vector<Engine::Ref<Control>> _background;
    Engine::Ref<Control> _box;
    Engine::Ref<Control> _boxBackground;
    std::vector<Engine::Ref<Control>> _boxAlertContent;
    std::array<float, 6> _animationStatesOrder{0, 0.001f, 0.1f, 0.3f, 0.6f, 1};

    void Init(Engine::Vector2 boxSize) override;
    void UpdateAnimationState(float progress) override;
    bool IsInitComplete() const override { return _initComplete; }
    bool IsAnimationComplete() const override { return _currentAnimationState == AnimationState::Complete; }
    AnimationState CurrentAnimationState() const { return _currentAnimationState; }

    // What the last progress gave; for checks.
    Engine::Vector2 BoxSize() const { return boxSize_; }
    float AlphaBackground() const { return alphaBackground_; }
    float AlphaMessageBox() const { return alphaMessageBox_; }

private:
    float _coefAWidth = 0, _coefBWidth = 0, _coefAHeight = 0, _coefBHeight = 0;
    float _coefAAlphaBox = 0, _coefBAlphaBox = 0, _coefAAlphaBack = 0, _coefBAlphaBack = 0;
    AnimationState _currentAnimationState = AnimationState::Hide;
    bool _initComplete = false;
    Engine::Vector2 boxSize_;
    float alphaBackground_ = 0, alphaMessageBox_ = 0;
};

} // namespace Morvane::Interface::Alerts
