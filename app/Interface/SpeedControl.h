/*
 * Holds the slider's parts and derives its geometry from SliderZero and the measured track
 * heights, so the mappings follow a change of layout without stored copies. Progress, inherited
 * from the slider, is the position; the signed speed is computed from it on demand. The two
 * animations are started by the methods and advanced in Update.
 */
#pragma once
#include <functional>

#include "common/Interface/Controls/Slider.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Helioro {

// A vertical clock-speed slider: forward track above a pause button, backward
// track below it, step buttons at both ends. It reports a position and a signed
// speed fraction in [-1, 1]; what speed that means is the owner's business.
// Main thread only.
class SpeedControl : public Interface::Slider {
public:
    // Centre of the pause button and the position of speed 0, with 0 at the bottom of the control
    // and 1 at the top.
    float SliderZero = 0.4f;
    // Spacing of the button steps, in position units and not in signed speed.
    float SliderStep = 0.1f;
    Interface::Button* upperButton = nullptr;
    Interface::Button* lowerButton = nullptr;
    Interface::Button* pauseButton = nullptr;
    Interface::Control* upperButtonIcon = nullptr;
    Interface::Control* lowerButtonIcon = nullptr;
    Interface::Control* pauseButtonIcon = nullptr;
    Interface::Control* upperTrack = nullptr;
    Interface::Control* lowerTrack = nullptr;
    Interface::Control* playIcon = nullptr;
    std::function<void()> OnOptimalSpeedSelected;
    // Returns a signed progress, which a click converts to a position.
    std::function<float()> GetOptimalProgress;
    MathLib::AnimatedFloat alphaAnimation;
    MathLib::AnimatedFloat progressAnimation;

    void Awake() override;
    void Update() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnLayout() override;

    // Fractions of the control's height.
    float PositiveSize() const;
    float NegativeSize() const;
    // Half of the height left above SliderZero by the track: (1 - 0.4 - 0.4) / 2 = 0.1, so the
    // forward track runs from 0.5 to 0.9. The backward side uses the same radius.
    float ButtonRadius() const { return (1 - SliderZero - PositiveSize()) / 2; }
    float PositiveZero() const { return SliderZero + ButtonRadius(); }
    float PositiveOne() const { return PositiveZero() + PositiveSize(); }
    float NegativeZero() const { return SliderZero - ButtonRadius(); }
    float NegativeOne() const { return NegativeZero() - NegativeSize(); }

    float progressByPosition(float x) const;
    float positionByProgress(float g) const;
    float ProgressWithSign() const { return progressByPosition(static_cast<float>(Progress)); }
    // Raises no OnChanged, unlike the buttons and the animation.
    void ProgressWithSign(float value) { Progress = positionByProgress(value); }
    float OptimalProgress() const { return GetOptimalProgress ? GetOptimalProgress() : SliderZero; }
    float nextProgress() const;
    float prevProgress() const;
    void IsSliderVisible(bool value);
    void SetProgressWithAnimation(float p);
    void Show(bool animated);
    void Hide(bool animated);
    void Stop();
    Interface::Button* HitButton(Engine::Vector2 pos) const;
    static float GetY(const Interface::Control* control, float t);
    static float GetUpperY(const Interface::Control* control) { return GetY(control, 1); }
    static float GetLowerY(const Interface::Control* control) { return GetY(control, 0); }

    void OnButtonClick(Interface::Button* who);

private:
    // In the same coordinates as GetUpperY and GetLowerY of the tracks, so they can be compared
    // directly.
    float ThumbY() const { return GetY(this, static_cast<float>(Progress)); }
    bool UpperCovered() const;
    bool LowerCovered() const;
    bool PauseCovered() const;
    bool ThumbVisible() const;
    void RaiseChanged(bool moving) { OnChanged.Raise(this, Progress, moving); }

    // True from a press that may drag the thumb until its end; false while the press belongs to a
    // button.
    bool canMove_ = false;
};

} // namespace Morvane::Helioro
