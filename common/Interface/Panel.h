#pragma once
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "math/Curve.h"

namespace Morvane::Interface {

// A screen that slides in from a side or fades in over the whole screen. Runs a
// four-state life cycle and an appearance progress from 0 (closed) to 1 (opened)
// that it turns into a border offset or an alpha. Main thread only; widths in
// points unless a name says pixels.
class Panel : public Control {
public:
    enum class PanelState : int32_t { Closed = 0, Opened = 1, Closing = 2, Opening = 3 };
    enum class PanelAnchorType : int32_t { Left = 0, Right = 1, Full = 2, Custom = 3 };

    static constexpr float CLOSED = 0;
    static constexpr float OPENED = 1;
    static constexpr float fullScreenKoef = 2.0f / 3.0f;
    static constexpr float MaxWidth = 1.0f;

    MathLib::Curve animationCurve = MathLib::Curve::NonLinear;
    Event<Panel*> OnWillOpen, OnDidOpen, OnWillClose, OnDidClose;
    float _openingTime = 0.25f;
    std::string panelTag;

    void Open();
    virtual void Close();
    virtual void OnBackButtonPressed() { Close(); }
    virtual void WillOpen();
    virtual void DidOpen();
    virtual void WillClose();
    virtual void DidClose();
    virtual std::string PanelTag() const { return panelTag; }
    virtual bool ShouldSkipTouch() { return PanelAnchorX() == PanelAnchorType::Full; }
    virtual PanelAnchorType PanelAnchorX() const;
    virtual void InitSize();
    virtual void UpdateAppearanceProgress(float progress);
    virtual bool NeedRedraw(float progress);
    virtual void InitAppearance() { UpdateAppearanceProgress(0); }
    virtual bool SupportPanelAnimation() const { return supportPanelAnimation_; }
    void SupportPanelAnimation(bool value) { supportPanelAnimation_ = value; }

    bool IsOpened() const { return state_ == PanelState::Opened; }
    bool IsClosed() const { return state_ == PanelState::Closed; }
    bool IsOpening() const { return state_ == PanelState::Opening; }
    bool IsClosing() const { return state_ == PanelState::Closing; }
    bool IsAnimating() const { return IsOpening() || IsClosing(); }
    PanelState State() const { return state_; }
    void State(PanelState s) { state_ = s; }

    float PanelWidth();
    float PanelWidthSafeZones();
    float MaxPanelWidth() const { return maxPanelWidth_.value_or(MaxWidth); }
    void MaxPanelWidth(float fraction) { maxPanelWidth_ = fraction; }
    // 400 points on a tablet, 320 otherwise; computed once.
    static float defaultSize();
    static void ResetDefaultSizeForTests();

    // The appearance animation, for subclasses and checks.
    const MathLib::AnimatedFloat& Animation() const { return animation_; }

    void Update() override;

private:
    void Animate(float target);

    PanelState state_ = PanelState::Closed;
    std::optional<float> maxPanelWidth_;
    MathLib::AnimatedFloat animation_;
    bool supportPanelAnimation_ = true;
};

} // namespace Morvane::Interface
