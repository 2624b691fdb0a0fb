/*
 * Turns touches into a progress and places the thumb and the track from it. The touch handlers
 * change Progress and raise the events, while OnLayout later reads Progress and converts it from
 * pixels to design units. Awake has to run first: it finds the children by name and saves the
 * track's borders, which both the touch and the layout calculations use.
 */
#include "common/Interface/Controls/Slider.h"

#include <algorithm>

#include "common/Interface/Controls/SliderAxis.h"

namespace Morvane::Interface {

namespace {

Control* ChildControl(Engine::SceneObject* node, const char* name, Control* given) {
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->name() == name)
            if (auto* c = node->GetChild(i)->GetComponent<Control>()) return c;
    return given;
}

} // namespace

void Slider::Awake() {
    Control::Awake();
    normal = ChildControl(sceneObject(), "normal", normal);
    pressed = ChildControl(sceneObject(), "pressed", pressed);
    track = ChildControl(sceneObject(), "track", track);
    ShowPressed(false);
    const auto axis = static_cast<size_t>(Axis());
    if (normal) normal->Anchor[axis] = MIN_SIDE;
    if (pressed) pressed->Anchor[axis] = MIN_SIDE;
    TrackBorderMax = track ? track->BorderMax : Engine::Vector2();
    TrackBorderMin = track ? track->BorderMin : Engine::Vector2();
    MouseControl(true);
}

void Slider::ShowPressed(bool on) {
    if (normal) normal->sceneObject()->SetActive(!on);
    if (pressed) pressed->sceneObject()->SetActive(on);
}

float Slider::UsableLength() {
    const int a = Axis();
    return SliderAxis::Get(size, a) -
           PixelScale() * (SliderAxis::Get(TrackBorderMin, a) + SliderAxis::Get(TrackBorderMax, a));
}

void Slider::SetProgressFromPosition(Engine::Vector2 pos) {
    if (SliderAxis::Get(size, Axis()) <= 0) return;
    const float u = UsableLength();
    if (u <= 0) return;
    // With 200 usable pixels, a touch 50 pixels from the start gives 0.25; touches past either end
    // are clamped to 0 or 1.
    Progress = std::clamp(SliderAxis::FromSpanStart(*this, pos, Axis(), u) / u, 0.0f, 1.0f);
}

void Slider::OnBegin(Engine::Vector2 pos) {
    ShowPressed(true);
    SetProgressFromPosition(pos);
    OnChanged.Raise(this, Progress, false);
}

void Slider::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    SetProgressFromPosition(pos);
    OnChanged.Raise(this, Progress, true);
}

void Slider::OnEnd() {
    ShowPressed(false);
    OnChanged.Raise(this, Progress, false);
    OnSlideEnd.Raise(this);
}

void Slider::OnLayout() {
    const int a = Axis();
    const float ps = PixelScale(), u = UsableLength();
    // With 200 usable pixels, a pixel scale of 2 and progress 0.5, this is 100 / 2 = 50 design
    // units.
    const float b = std::clamp(static_cast<float>(Progress) * u, 0.0f, std::max(u, 0.0f)) / ps;
    for (Control* thumb : {normal, pressed}) {
        if (!thumb) continue;
        // Half the thumb's size is taken off so that its centre, not its edge, stands at the
        // progress point.
        SliderAxis::Set(thumb->BorderMin, a,
                        b + SliderAxis::Get(TrackBorderMin, a) - SliderAxis::Get(thumb->DesignSize, a) / 2);
    }
    if (track) SliderAxis::Set(track->DesignSize, a, b);
}

bool Slider::HitTest(Engine::Vector2 pos) const {
    // One whole thumb is added because the rectangle grows around its centre, which leaves half a
    // thumb at each end.
    float extra = normal ? SliderAxis::Get(normal->DesignSize, Axis()) * const_cast<Slider*>(this)->PixelScale() : 0;
    return SliderAxis::HitLengthened(*this, pos, Axis(), extra);
}

} // namespace Morvane::Interface
