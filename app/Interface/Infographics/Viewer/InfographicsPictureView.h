#pragma once
#include <string>

#include "app/Interface/PictureView/PictureView.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class InfographicsFullscreenPicture;

// What sharing a slide hands to the share panel.
struct InfographicsShare {
    std::string message, subject, url;
};

// The slides of an infographic full screen: the title and the share and close
// buttons in the bar, the background opaque while the bar is hidden, the
// pager's arrows and dots following the bar. Back closes into the grid; the
// close button leaves the screen. Main thread.
class InfographicsPictureView : public PictureView {
public:
    float defaultBackgroundAlpha = 0.6f;
    Interface::Button* shareButton = nullptr;
    std::function<void()> ExitDelegate;

    void OnLayout() override;
    void InitNavigationBar() override;

    InfographicsFullscreenPicture* FullscreenPicture() const;
    void Share();
    float BackgroundAlpha() const;
    Interface::Button* CloseButton() const { return closeButton_; }
    Interface::SpriteText* Title() const { return title_; }

    // The share texts of a slide; the subject names it, or nothing when it has no name.
    static InfographicsShare ShareOf(const Service::Media::ImageMediaItemPtr& item);

private:
    Interface::Button* closeButton_ = nullptr;
    Interface::SpriteText* title_ = nullptr;
};

} // namespace Morvane::Noctilo
