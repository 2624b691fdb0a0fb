/*
 * Runs the slide pager's controls on top of the base FullscreenPicture. A new centre index is
 * clamped, stored and then shown through the dots and arrows, while each layout pass starts or
 * advances the arrows' fade. Dots and arrows exclude each other by screen shape. All control
 * pointers may be null.
 */
#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/Infographics/Viewer/ProgressControl.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

namespace {

// A square screen counts as portrait and so gets dots.
bool Portrait() { return Engine::Screen::height() >= Engine::Screen::width(); }

void SetShown(Interface::Control* control, bool shown) {
    if (control && control->sceneObject()->activeSelf() != shown) control->sceneObject()->SetActive(shown);
}

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

void InfographicsFullscreenPicture::Start() { EnsureSubscribed(); }

// Called from both Start and Init, whichever comes first. The flag prevents a second subscription,
// which would move two slides per tap. Arrows must be assigned before the first call, since later
// calls return at once.
void InfographicsFullscreenPicture::EnsureSubscribed() {
    if (subscribed_) return;
    subscribed_ = true;
    if (leftArrow)
        leftArrow->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            MoveToTarget(-1);
        });
    if (rightArrow)
        rightArrow->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            MoveToTarget(1);
        });
}

int InfographicsFullscreenPicture::SlideCount() const { return imagesManager ? imagesManager->ImageCount() : 0; }

void InfographicsFullscreenPicture::Init(int imageIndex) {
    EnsureSubscribed();
    // The dots are counted before the base Init, so a CenterIndex call made from there finds them
    // ready to select.
    if (progress) progress->Init(SlideCount());
    FullscreenPicture::Init(imageIndex);
}

void InfographicsFullscreenPicture::CenterIndex(int value) {
    const int count = SlideCount();
    // Without slides the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow. With 5 slides, 7 becomes 4 and -1 becomes 0.
    if (count == 0) return;
    // Stored and shown also when unchanged: every step of a drag refreshes the arrows and dots.
    centerIndex = std::clamp(value, 0, count - 1);
    ShowControls(true);
    if (progress) progress->Select(centerIndex);
}

// In landscape with 3 slides, index 0 shows only the right arrow, 1 shows both and 2 only the
// left. A single slide shows neither.
void InfographicsFullscreenPicture::ShowControls(bool show) {
    const bool portrait = Portrait();
    const int index = CenterIndex(), count = SlideCount();
    SetShown(progress, show && portrait);
    SetShown(leftArrow, show && !portrait && index > 0);
    SetShown(rightArrow, show && !portrait && index < count - 1);
}

void InfographicsFullscreenPicture::CustomLayout() {
    ResetPictures();
    ShowControls(true);
    // Shorter side of the pager in design units: a size of 1000 by 600 at pixel scale 2 gives 300.
    const float m = std::min(size.x, size.y) / PixelScale();
    // The dots hang below the square of the slide, measured from the pager's top.
    if (progress) progress->BorderMax.y = EvenSize(m + progressUpperOffset);
    // Each arrow fills half of the width left beside the square: (500 - 300) / 2 = 100 in that
    // example, before rounding.
    const float arrowWidth = WholePixel((size.x / PixelScale() - m) / 2);
    for (Interface::Button* arrow : {leftArrow, rightArrow})
        if (arrow) arrow->DesignSize.x = arrowWidth;
}

float InfographicsFullscreenPicture::ControlsAlpha() const { return controls ? controls->alpha : 0; }

void InfographicsFullscreenPicture::ControlsAlpha(float value) {
    if (controls) controls->alpha = value;
}

float InfographicsFullscreenPicture::ArrowsAlpha() const {
    if (leftArrow) return leftArrow->alpha;
    return rightArrow ? rightArrow->alpha : 0;
}

void InfographicsFullscreenPicture::SetArrowsAlpha(float value) {
    for (Interface::Button* arrow : {leftArrow, rightArrow})
        if (arrow) arrow->alpha = value;
}

void InfographicsFullscreenPicture::OnLayout() {
    FullscreenPicture::OnLayout();
    // The exact comparison holds only at a full end of the fade. Halfway, neither branch below
    // starts anything, so a running fade finishes before the opposite one can begin.
    auto either = [this](float value) {
        return (leftArrow && leftArrow->alpha == value) || (rightArrow && rightArrow->alpha == value);
    };
    if (IsTouched() || IsTargeted()) {
        // The end value comes first: this fades from 1 down to 0.
        if (either(1)) arrowsAlphaAnimation.StartAnimation(0, 1, MathLib::Curve::Linear, animationDuration);
    } else if (!ProcessingAnimation() && either(0)) {
        arrowsAlphaAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animationDuration);
    }
    if (arrowsAlphaAnimation.Processing()) SetArrowsAlpha(arrowsAlphaAnimation.Update(Engine::Time::deltaTime()));
}

} // namespace Morvane::Noctilo
