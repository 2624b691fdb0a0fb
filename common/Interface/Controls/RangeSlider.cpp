/*
 * Maps touch positions to an interval and draws two thumbs and a track from it. OnBegin and OnMove
 * follow the same path: pick the nearer thumb, show it pressed, write Progress, raise OnChanged.
 * _lastNearest carries the held thumb from one call to the next, which is how OnMove notices a
 * crossing. OnLayout only reads Progress, so the thumbs move on screen at the next layout and not
 * inside the touch handlers.
 */
#include "common/Interface/Controls/RangeSlider.h"

#include <algorithm>

#include "common/Interface/Controls/SliderAxis.h"

namespace Morvane::Interface {

namespace {

Control* Child(Engine::SceneObject* node, const char* name) {
    // Searches direct children only and stops at the first match; null tells OnLayout that the
    // template lacks this part.
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->name() == name) return node->GetChild(i)->GetComponent<Control>();
    return nullptr;
}

} // namespace

void RangeSlider::Awake() {
    Control::Awake();
    auto* node = sceneObject();
    normalLow = Child(node, "normalLow");
    pressedLow = Child(node, "pressedLow");
    normalHigh = Child(node, "normalHigh");
    pressedHigh = Child(node, "pressedHigh");
    track = Child(node, "track");
    const auto axis = static_cast<size_t>(Axis());
    // OnLayout places the thumbs through BorderMin alone, which needs them anchored to the minimum
    // side on the sliding axis.
    for (Control* c : {normalLow, pressedLow, normalHigh, pressedHigh})
        if (c) c->Anchor[axis] = MIN_SIDE;
    ShowPressed(std::nullopt);
    MouseControl(true);
}

void RangeSlider::ShowPressed(std::optional<Bounds> thumb) {
    // An empty optional is unequal to both bounds, so passing nullopt shows both thumbs in their
    // normal state.
    SliderAxis::SetActiveIfNeeded(normalLow, thumb != Bounds::Low);
    SliderAxis::SetActiveIfNeeded(pressedLow, thumb == Bounds::Low);
    SliderAxis::SetActiveIfNeeded(normalHigh, thumb != Bounds::High);
    SliderAxis::SetActiveIfNeeded(pressedHigh, thumb == Bounds::High);
}

std::optional<float> RangeSlider::Coordinate(Engine::Vector2 pos) const {
    const float L = SliderAxis::Get(size, Axis());
    if (L <= 0) return std::nullopt;
    return std::clamp(SliderAxis::FromSpanStart(*this, pos, Axis(), L) / L, 0.0f, 1.0f);
}

std::optional<RangeSlider::Bounds> RangeSlider::Nearest(Engine::Vector2 pos) const {
    auto t = Coordinate(pos);
    if (!t) return std::nullopt;
    // A tie goes to Low: with 0.25..0.5 the midpoint is 0.375, so 0.375 picks Low and 0.4 picks
    // High.
    return *t > (Progress.Low() + Progress.High()) / 2 ? Bounds::High : Bounds::Low;
}

void RangeSlider::SetProgress(Engine::Vector2 pos, Bounds thumb) {
    auto t = Coordinate(pos);
    if (!t) return;
    Progress = thumb == Bounds::Low ? FloatRange::CreateFromBounds(*t, Progress.High())
                                    : FloatRange::CreateFromBounds(Progress.Low(), *t);
}

void RangeSlider::OnBegin(Engine::Vector2 pos) {
    auto nearest = Nearest(pos);
    if (!nearest) return;
    _lastNearest = nearest;
    ShowPressed(nearest);
    SetProgress(pos, *nearest);
    OnChanged.Raise(this, Progress, false);
}

void RangeSlider::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    auto nearest = Nearest(pos);
    if (!nearest) return;
    if (_lastNearest && *_lastNearest != *nearest) {
        // The range collapses onto the bound being approached before the other thumb takes over.
        float b = *_lastNearest == Bounds::Low ? Progress.High() : Progress.Low();
        // With Low held at 0.48..0.5, a move to 0.52 gives 0.5..0.5 here and 0.5..0.52 after
        // SetProgress.
        Progress = FloatRange::CreateFromBounds(b, b);
    }
    _lastNearest = nearest;
    ShowPressed(nearest);
    SetProgress(pos, *nearest);
    OnChanged.Raise(this, Progress, true);
}

void RangeSlider::OnEnd() {
    _lastNearest.reset();
    ShowPressed(std::nullopt);
    OnChanged.Raise(this, Progress, false);
    OnSlideEnd.Raise(this);
}

void RangeSlider::OnLayout() {
    const int a = Axis();
    const float L = SliderAxis::Get(size, a), ps = PixelScale();
    // The inner max keeps the limits of clamp in order if L is negative. With L = 300, scale 2 and
    // bound 0.25 the centre is 37.5, and a thumb 20 long starts at 27.5.
    auto centre = [&](float bound) { return std::clamp(bound * L, 0.0f, std::max(L, 0.0f)) / ps; };
    const float lo = centre(Progress.Low()), hi = centre(Progress.High());
    auto place = [&](Control* normalThumb, Control* pressedThumb, float c) {
        if (!normalThumb) return;
        SliderAxis::Set(normalThumb->BorderMin, a, c - SliderAxis::Get(normalThumb->DesignSize, a) / 2);
        if (pressedThumb) SliderAxis::Set(pressedThumb->BorderMin, a, SliderAxis::Get(normalThumb->BorderMin, a));
    };
    place(normalLow, pressedLow, lo);
    place(normalHigh, pressedHigh, hi);
    if (track) {
        SliderAxis::Set(track->BorderMin, a, lo);
        SliderAxis::Set(track->DesignSize, a, hi - lo);
    }
}

bool RangeSlider::HitTest(Engine::Vector2 pos) const {
    // A thumb at either end hangs half its length outside the control, so the touch area grows by
    // a thumb length in pixels.
    float extra =
        normalLow ? SliderAxis::Get(normalLow->DesignSize, Axis()) * const_cast<RangeSlider*>(this)->PixelScale() : 0;
    return SliderAxis::HitLengthened(*this, pos, Axis(), extra);
}

} // namespace Morvane::Interface
