/*
 * Turns drags, button clicks and running animations into one slider position, Progress, and
 * reports the changes it makes through RaiseChanged. Positions are fractions of the control's
 * height, while the owner deals in signed progress; two mappings join the scales around a dead
 * zone at the pause button. Update advances the animations first and then fades the icons and the
 * thumb by where the thumb stands. The click handler reads those icon alphas to choose between a
 * step and the optimal speed, so it depends on Update having run.
 */
#include "app/Interface/SpeedControl.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Utils/IAudio.h"
#include "platform/Time/Time.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Helioro {

namespace {

template <class T>
T* Child(Engine::SceneObject* node, std::string_view path) {
    auto* c = node->Find(path);
    return c ? c->GetComponent<T>() : nullptr;
}

// Moves a value towards a target at a fixed rate per second, never past it.
float Towards(float value, float target, float ratePerSecond) {
    const float step = ratePerSecond * Engine::Time::deltaTime();
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// At 4 per second a full fade takes a quarter of a second: with frames of 0.05 s alpha goes 1,
// 0.8, 0.6.
void FadeIcon(Interface::Control* icon, bool covered) {
    if (icon) icon->alpha = Towards(icon->alpha, covered ? 0.0f : 1.0f, 4);
}

// Half-way counts as faded, about an eighth of a second after the thumb arrives. A missing icon
// never counts, so its button keeps its plain action.
bool IconFaded(const Interface::Control* icon) { return icon && icon->alpha < 0.5f; }

} // namespace

// Children are found by name and may be absent, so the pointers are tested before use here and in
// the methods below.
void SpeedControl::Awake() {
    Slider::Awake();
    horizontal = false;
    auto* self = sceneObject();
    upperButton = Child<Interface::Button>(self, "upperButton");
    lowerButton = Child<Interface::Button>(self, "lowerButton");
    pauseButton = Child<Interface::Button>(self, "pauseButton");
    upperButtonIcon = Child<Interface::Control>(self, "upperButton/icon");
    lowerButtonIcon = Child<Interface::Control>(self, "lowerButton/icon");
    pauseButtonIcon = Child<Interface::Control>(self, "pauseButton/icon");
    upperTrack = Child<Interface::Control>(self, "upperTrack");
    lowerTrack = Child<Interface::Control>(self, "lowerTrack");
    playIcon = Child<Interface::Control>(self, "playIcon");
    for (auto* b : {upperButton, lowerButton, pauseButton}) {
        if (!b) continue;
        b->OnButtonClick.Subscribe([this](Interface::Button* who) { OnButtonClick(who); });
        b->MoveSensitivity(10);
    }
    alphaAnimation.current = alphaAnimation.target = alpha;
}

// Zero while the control has no height or no track, which keeps the division defined.
float SpeedControl::PositiveSize() const { return size.y > 0 && upperTrack ? upperTrack->size.y / size.y : 0; }

float SpeedControl::NegativeSize() const { return size.y > 0 && lowerTrack ? lowerTrack->size.y / size.y : 0; }

float SpeedControl::progressByPosition(float x) const {
    if (x >= PositiveOne()) return 1;
    if (x <= NegativeOne()) return -1;
    if (x > PositiveZero()) return (x - PositiveZero()) / PositiveSize();
    if (x < NegativeZero()) return (x - NegativeZero()) / NegativeSize();
    return 0;
}

// Full speed maps to the very ends, 1 and 0, not to the ends of the tracks, so the thumb comes to
// rest over the step button.
float SpeedControl::positionByProgress(float g) const {
    if (g >= 1) return 1;
    if (g <= -1) return 0;
    if (g > 0) return PositiveZero() + PositiveSize() * g;
    if (g < 0) return NegativeZero() + NegativeSize() * g;
    return SliderZero;
}

// Goes to the next multiple of SliderStep, skipping one less than a tenth of a step away. Progress
// 0.5 over the float 0.1 gives just under 5, so the first candidate is 5 again; the tolerance
// rejects it and the result is 0.6, not a step that goes nowhere.
float SpeedControl::nextProgress() const {
    const double s = SliderStep, b = Progress / s, c = std::floor(b) + 1;
    return static_cast<float>(c > b + 0.1 ? s * c : s * (c + 1));
}

// The mirror of nextProgress: 0.45 goes to 0.4, but 0.405 is too close to 0.4 and goes to 0.3.
float SpeedControl::prevProgress() const {
    const double s = SliderStep, b = Progress / s, c = std::ceil(b) - 1;
    return static_cast<float>(c < b - 0.1 ? s * c : s * (c - 1));
}

void SpeedControl::IsSliderVisible(bool value) {
    for (auto* thumb : {normal, pressed}) {
        if (thumb) thumb->alpha = value ? 1.0f : 0.0f;
    }
}

// The time grows with the square root of the distance, so short moves are not abrupt: 0.36 takes
// 0.6 * 0.25 = 0.15 s.
void SpeedControl::SetProgressWithAnimation(float p) {
    const float from = static_cast<float>(Progress);
    progressAnimation.StartAnimation(p, from, MathLib::Curve::Linear, std::sqrt(std::abs(p - from)) * 0.25f);
}

void SpeedControl::Show(bool) {
    SetActive(true);
    // Drops the callback of an earlier Hide, which would otherwise deactivate the control at the
    // end of this fade-in.
    alphaAnimation.OnFinish = nullptr;
    alphaAnimation.StartAnimation(1, alpha, MathLib::Curve::Linear, std::sqrt(std::max(0.0f, 1 - alpha)) * 0.5f);
}

void SpeedControl::Hide(bool) {
    // Deactivation waits for the end of the fade, because Update is what advances it.
    alphaAnimation.OnFinish = [this] { SetActive(false); };
    alphaAnimation.StartAnimation(0, alpha, MathLib::Curve::Linear, std::sqrt(std::max(0.0f, alpha)) * 0.5f);
}

void SpeedControl::Stop() {
    Progress = std::clamp(SliderZero, 0.0f, 1.0f);
    // This alpha of 0 lasts, since Update keeps a hidden thumb hidden while it lies over a button.
    IsSliderVisible(false);
    RaiseChanged(false);
}

Interface::Button* SpeedControl::HitButton(Engine::Vector2 pos) const {
    for (auto* b : {upperButton, lowerButton, pauseButton}) {
        if (b && b->HitTest(pos)) return b;
    }
    return nullptr;
}

float SpeedControl::GetY(const Interface::Control* control, float t) {
    return control->position.y + (t - 0.5f) * control->size.y;
}

bool SpeedControl::UpperCovered() const { return upperTrack && ThumbY() > GetUpperY(upperTrack); }
bool SpeedControl::LowerCovered() const { return lowerTrack && ThumbY() < GetLowerY(lowerTrack); }
// The pause button's area is the gap between the tracks, so both must exist.
bool SpeedControl::PauseCovered() const {
    return upperTrack && lowerTrack && ThumbY() < GetLowerY(upperTrack) && ThumbY() > GetUpperY(lowerTrack);
}

bool SpeedControl::ThumbVisible() const { return normal && normal->alpha > 0; }

void SpeedControl::Update() {
    Slider::Update();
    const float dt = Engine::Time::deltaTime();
    if (alphaAnimation.Processing()) alpha = alphaAnimation.Update(dt);
    if (progressAnimation.Processing()) {
        Progress = progressAnimation.Update(dt);
        RaiseChanged(false);
    }
    // Tested in a chain, so covered ends up true if the thumb lies over any of the three buttons.
    bool covered = UpperCovered();
    FadeIcon(upperButtonIcon, covered);
    if (!covered) {
        covered = LowerCovered();
        FadeIcon(lowerButtonIcon, covered);
    }
    if (!covered) {
        covered = PauseCovered();
        FadeIcon(pauseButtonIcon, covered);
    }
    if (playIcon) playIcon->alpha = Towards(playIcon->alpha, covered ? 1.0f : 0.0f, 4);
    // Off the buttons the thumb is fully shown. Over one it gives way to the play icon as that
    // fades in, but a thumb already at 0 stays there and does not flash up.
    const float thumb = !covered ? 1.0f : (!ThumbVisible() ? 0.0f : 1 - (playIcon ? playIcon->alpha : 1.0f));
    for (auto* t : {normal, pressed}) {
        if (t) t->alpha = thumb;
    }
    if (playIcon && normal) playIcon->BorderMin.y = normal->BorderMin.y;
}

void SpeedControl::OnLayout() {
    Slider::OnLayout();
    // Example: height 200, SliderZero 0.4 and insets of 20 put the upper track from 100 to 180 and
    // the lower one from 20 to 60. The gap next to the pause button thus equals the gap at the
    // end, which ButtonRadius relies on.
    const float height = DesignSize.y;
    if (pauseButton) pauseButton->BorderMin.y = SliderZero * height - pauseButton->DesignSize.y / 2;
    if (upperTrack) upperTrack->BorderMin.y = SliderZero * height + upperTrack->BorderMax.y;
    if (lowerTrack) lowerTrack->BorderMax.y = (1 - SliderZero) * height + lowerTrack->BorderMin.y;
}

void SpeedControl::OnButtonClick(Interface::Button* who) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    const float optimal = positionByProgress(OptimalProgress());
    float taken = static_cast<float>(Progress);
    // A faded icon means the thumb already sits on this button, so the click returns to the
    // optimal speed. Otherwise it steps, and the thumb is hidden once it reaches the button's own
    // end.
    auto stepTo = [&](Interface::Control* icon, float stepped, float hiddenAt) {
        if (IconFaded(icon)) {
            IsSliderVisible(true);
            taken = optimal;
            return;
        }
        taken = std::clamp(stepped, 0.0f, 1.0f);
        IsSliderVisible(taken != hiddenAt);
    };
    if (who == upperButton) stepTo(upperButtonIcon, nextProgress(), 1);
    else if (who == lowerButton) stepTo(lowerButtonIcon, prevProgress(), 0);
    else if (who == pauseButton) {
        if (IconFaded(pauseButtonIcon)) {
            IsSliderVisible(true);
            taken = optimal;
        } else {
            IsSliderVisible(false);
            taken = std::clamp(SliderZero, 0.0f, 1.0f);
        }
    }
    // Progress still holds the old position while this callback runs.
    if (OnOptimalSpeedSelected) OnOptimalSpeedSelected();
    Progress = taken;
    RaiseChanged(false);
}

void SpeedControl::OnBegin(Engine::Vector2 pos) {
    canMove_ = true;
    // A press on a button starts no drag unless the thumb is over that button, within half its
    // height; then the thumb can be pulled off it.
    if (auto* b = HitButton(pos); b && !(std::abs(ThumbY() - b->position.y) < b->size.y / 2)) {
        canMove_ = false;
        return;
    }
    Slider::OnBegin(pos);
}

void SpeedControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    if (canMove_) Slider::OnMove(pos, deltaPos);
}

void SpeedControl::OnEnd() {
    canMove_ = false;
    // A thumb released over a button glides to that button's exact position; released on a track,
    // it stays where it is.
    if (UpperCovered()) SetProgressWithAnimation(1);
    else if (LowerCovered()) SetProgressWithAnimation(0);
    else if (PauseCovered()) SetProgressWithAnimation(SliderZero);
}

} // namespace Morvane::Helioro
