/*
 * Keeps an alert's bar and caption in step with a provider it polls, and re-sizes the box around
 * them. Each layout pass runs the base layout, then SetProgress, then one step of any hide
 * animation. While a bar is wanted, the pass sets its width; otherwise it starts the hide, whose
 * end calls FinishHiding and lays the box out again. Hiding is one-way: _isProgressHiden is set
 * there and not cleared here.
 */
#include "common/Interface/Alerts/AlertProgress.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface::Alerts {

void AlertProgress::OnLayout() {
    Alert::OnLayout();
    if (AlertProgressProvider) SetProgress();
    if (_hideProgressAnimation.processing) SetBarAlpha(_hideProgressAnimation.Update(Engine::Time::deltaTime()));
}

// Polls rather than listens, so the caption goes on following the provider after the bar has gone.
// The processing check keeps later passes from restarting a hide under way.
void AlertProgress::SetProgress() {
    if (!AlertProgressProvider) return;
    if (_progressText) _progressText->Text(AlertProgressProvider->ProgressCaption());
    if (AlertProgressProvider->NeedProgress()) SetProgressBar(AlertProgressProvider->Progress());
    else if (!_hideProgressAnimation.processing) HideProgressBar();
}

// Whole percents, never narrower than the bar's own picture nor wider than the track.
float AlertProgress::ProgressBarWidth(float progress) {
    if (!_progressBackground) return 0;
    const float track = _progressBackground->DesignSize.x;
    float own = 0;
    if (auto* sprite = dynamic_cast<SpriteBase*>(_progressBar.get())) own = sprite->uv_width;
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    // The percent is floored, so a 200 point track at 0.456 gives 45 percent, or 90. With a
    // picture 20 wide, 0.05 gives 10 and is raised to 20.
    return std::max(own, std::min(track, std::floor(100 * clamped) * track / 100));
}

void AlertProgress::SetProgressBar(float progress) {
    if (_progressBar && _progressBackground)
        _progressBar->DesignSize.x = EvenSize(WholePixel(ProgressBarWidth(progress)));
}

void AlertProgress::HideProgressBar() {
    // SetProgress comes here on each pass once no bar is wanted, so a finished hide must not start
    // again.
    if (_isProgressHiden) return;
    _hideProgressAnimation.OnFinish = [this] { FinishHiding(); };
    _hideProgressAnimation.StartAnimation(0, 1, MathLib::Curve::Linear, kHideTime);
}

void AlertProgress::SetBarAlpha(float value) {
    if (_progressBar) _progressBar->alpha = value;
    if (_progressBackground) _progressBackground->alpha = value;
}

void AlertProgress::FinishHiding() {
    // The BorderMin.y subtraction below is relative, so a second run would shift the area twice.
    if (_isProgressHiden) return;
    if (_progressBar) _progressBar->SetActive(false);
    if (_progressBackground) _progressBackground->SetActive(false);
    // Zeroed before UpdateLayout, which counts both borders into the caption's height.
    if (_progressText) _progressText->BorderMin.y = _progressText->BorderMax.y = 0;
    UpdateLayout();
    if (_progressControl && _progressBackground) _progressControl->BorderMin.y -= _progressBackground->BorderMax.y;
    _isProgressHiden = true;
}

void AlertProgress::UpdateLayout() {
    if (!AwakeComplete()) return;
    if (!alertText || !boxControl) {
        Alert::UpdateLayout();
        return;
    }
    const bool noTitle = Title().empty();
    if (titleControl) titleControl->SetActive(!noTitle);
    const float titleHeight = noTitle || !titleControl ? 0 : titleControl->DesignSize.y;
    SpriteText* label = alertText.get();
    // The label gets what the initial box leaves: 300 high with a title of 50 and a top border of
    // 20 gives 230. Starting from the initial size keeps repeated layouts from building on their
    // own result.
    const float h = WholePixel(initialBoxDesignSize.y - titleHeight - label->BorderMin.y);
    label->BorderMax.y = initialTextBorderMax.y;
    label->SetExpectedWidthAndHeight(WholePixel(boxControl->DesignSize.x - label->BorderMin.x - label->BorderMax.x), h);
    const float areaMin = _progressControl ? _progressControl->BorderMin.y : 0;
    float caption = 0;
    if (_progressText) caption = _progressText->BorderMax.y + _progressText->BorderMin.y + _progressText->DesignSize.y;
    // Title 50, label 230, area border 10 and caption 30 make a box of 320.
    boxControl->DesignSize.y = WholePixel(titleHeight + label->DesignSize.y + areaMin + caption);
    // The animation is given the box size, so it must be told of each new height.
    if (auto* animation = Animation()) animation->Init(boxControl->DesignSize);
}

} // namespace Morvane::Interface::Alerts
