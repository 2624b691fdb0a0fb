#pragma once
#include <vector>

#include "app/Interface/PictureView/PictureView.h"
#include "common/Services/Media/MediaLink.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

namespace InfoView {
class InfoLinksControl;
}

// The card's picture viewer: the picture's title in the bar, a share button,
// and an info button that fades in the picture's description, credits and
// links. Links leave the app only through the link opener (http, https and
// mailto; the app's own links to its link handling). Main thread.
class InfoPictureView : public PictureView {
public:
    InfoView::InfoLinksControl* _infoLinks = nullptr;
    Interface::Control* _infoTextHolder = nullptr;

    void OnLayout() override;
    void OnDestroy() override;

    bool ProcessingAnimation() const override;
    void InitNavigationBar() override;
    void ShowImage(int index, Engine::Vector2 origin, Engine::Vector2 size) override;
    void UpdateControls() override;
    void HandleBackButton() override;
    void OnPictureClick(int index) override;

    void OpenInfo();
    void Share();
    bool InfoTextVisible() const { return _infoTextVisible; }
    float InfoTextAlpha() const;
    Interface::Button* InfoButton() const { return _infoButton; }
    Interface::Button* ShareButton() const { return _shareButton; }
    Interface::SpriteText* Title() const { return _title; }
    int UpdateCount() const { return updates_; }

    // The credits of an item as author links.
    static std::vector<Service::Media::MediaLink> CreditLinks(const Service::Media::ImageContent& content);

private:
    void UpdateInfoLinks(const Service::Media::ImageContent& content);
    Service::Media::ImageMediaItemPtr Shown() const;
    void OnLinkClick(const std::string& href);

    Interface::SpriteText* _title = nullptr;
    Interface::Button *_infoButton = nullptr, *_shareButton = nullptr;
    bool _infoTextVisible = true;
    MathLib::AnimatedFloat _infoTextAnimation;
    int linkSubscription_ = 0;
    Engine::Ref<InfoView::InfoLinksControl> subscribedLinks_; // may go first at teardown
    int updates_ = 0;
};

} // namespace Morvane::Noctilo
