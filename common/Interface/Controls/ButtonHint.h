#pragma once
#include <functional>

#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Noctilo {

// The text bubble of the button hints: fades towards a target alpha, reports
// when a fade-out ends and when it is tapped, and sweeps a highlight across
// its text. Main thread only.
class ButtonHint : public Interface::SpriteText {
public:
    float currentCenter = 0; // pixels
    bool captionMaterialSet = false;
    std::function<void()> OnHide;
    std::function<void()> OnButtonClick;
    float targetAlpha = 0;
    float interfaceAnimationSpeed = 1; // alpha per second

    void Update() override;
    void OnClick(Engine::Vector2 pos) override;

    bool IsVisible() const { return targetAlpha == 1; }
    void IsVisible(bool value) { targetAlpha = value ? 1.0f : 0.0f; }
    void SetAlpha(float alphaValue, bool immediately);
    // One frame of the fade and the highlight over a time step.
    void Step(float dt);

private:
    void InstallHighlight();
};

} // namespace Morvane::Noctilo
