#pragma once
#include <optional>

#include "common/FloatRange.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

// A two-thumb slider whose progress is an interval inside 0..1. A touch moves
// the nearer thumb; dragging one thumb across the other hands the drag over.
// Main thread only.
class RangeSlider : public Control {
public:
    enum class Bounds { Low = 0, High = 1 };
    using OnSliderDelegate = Event<RangeSlider*, FloatRange, bool>; // who, progress, moving
    using OnSlideEndDelegate = Event<RangeSlider*>;

    OnSliderDelegate OnChanged;
    OnSlideEndDelegate OnSlideEnd;
    FloatRange Progress{0.25f, 0.5f};
    Control* normalLow = nullptr;
    Control* pressedLow = nullptr;
    Control* normalHigh = nullptr;
    Control* pressedHigh = nullptr;
    Control* track = nullptr;
    bool horizontal = true;
    std::optional<Bounds> _lastNearest;

    void Awake() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() const override { return false; }
    bool HasHorizontalRespond() const override { return true; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) const override;

    // 0..1 along the control, none when it has no length.
    std::optional<float> Coordinate(Engine::Vector2 pos) const;
    std::optional<Bounds> Nearest(Engine::Vector2 pos) const;

private:
    int Axis() const { return horizontal ? 0 : 1; }
    void SetProgress(Engine::Vector2 pos, Bounds thumb);
    void ShowPressed(std::optional<Bounds> thumb);
};

} // namespace Morvane::Interface
