#pragma once
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Noctilo {

class ProgressControl;

// The slides' pager: page dots under the slide in portrait, arrow buttons
// beside it in landscape. The arrows fade out while the slides move and back
// in once they rest. Main thread.
class InfographicsFullscreenPicture : public Interface::FullscreenPicture {
public:
    Interface::Control* controls = nullptr;
    Interface::Button* leftArrow = nullptr;
    Interface::Button* rightArrow = nullptr;
    ProgressControl* progress = nullptr;
    float progressUpperOffset = 16;
    float animationDuration = 0.2f;

    void Start() override;
    void OnLayout() override;

    int CenterIndex() const override { return FullscreenPicture::CenterIndex(); }
    void CenterIndex(int value) override;
    void Init(int imageIndex) override;
    void ShowControls(bool show) override;
    void CustomLayout() override;

    float ControlsAlpha() const;
    void ControlsAlpha(float value);
    float ArrowsAlpha() const;
    bool ArrowsFading() const { return arrowsAlphaAnimation.Processing(); }

private:
    void EnsureSubscribed();
    int SlideCount() const;
    void SetArrowsAlpha(float value);

    MathLib::AnimatedFloat arrowsAlphaAnimation;
    bool subscribed_ = false;
};

} // namespace Morvane::Noctilo
