#pragma once
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/IAlertProgressProvider.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface::Alerts {

// An alert with a progress bar under its message, fed by a provider on every
// layout pass. When the provider stops wanting a bar, the bar and its track
// fade out over a second and the box shrinks to the caption. Sizes in points.
// Main thread.
class AlertProgress : public Alert {
public:
    static constexpr float kHideTime = 1.0f; // seconds

    Engine::Ref<Control> _progressControl;
    Engine::Ref<Control> _progressBar;
    Engine::Ref<SpriteText> _progressText;
    Engine::Ref<Control> _progressBackground;
    // Not owned; the caller keeps it alive while the alert shows.
    IAlertProgressProvider* AlertProgressProvider = nullptr;

    void OnLayout() override;
    void UpdateLayout() override;

    void SetProgress();
    void SetProgressBar(float progress);
    // The bar's width in points for a progress, in whole percents, before even sizing.
    float ProgressBarWidth(float progress);
    void HideProgressBar();
    bool IsProgressHidden() const { return _isProgressHiden; }
    bool IsHidingProgress() const { return _hideProgressAnimation.processing; }

private:
    void SetBarAlpha(float value);
    void FinishHiding();

    MathLib::AnimatedFloat _hideProgressAnimation;
    bool _isProgressHiden = false;
};

} // namespace Morvane::Interface::Alerts
