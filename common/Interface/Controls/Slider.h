#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

// A one-thumb slider with a progress from 0 to 1 along x (or y). The thumb
// travels between the track's borders; touches anywhere on the control (and
// half a thumb beyond its ends) set the progress. Main thread only.
class Slider : public Control {
public:
    using OnSliderDelegate = Event<Slider*, double, bool>; // who, progress, moving
    using OnSlideEndDelegate = Event<Slider*>;

    OnSliderDelegate OnChanged;
    OnSlideEndDelegate OnSlideEnd;
    double Progress = 0.5;
    Control* normal = nullptr;
    Control* pressed = nullptr;
    Control* track = nullptr;
    bool horizontal = true;
    Engine::Vector2 TrackBorderMax, TrackBorderMin; // points

    void Awake() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() const override { return !horizontal; }
    bool HasHorizontalRespond() const override { return horizontal; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) const override;

    // Sets the progress from a touch in screen pixels from the bottom-left.
    void SetProgressFromPosition(Engine::Vector2 pos);

private:
    int Axis() const { return horizontal ? 0 : 1; }
    float UsableLength();
    void ShowPressed(bool on);
};

} // namespace Morvane::Interface
