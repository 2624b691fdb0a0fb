#pragma once
#include <functional>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Services/Media/MediaItem.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface {
class FullscreenPicture;
class ImagesManager_MediaItem;
class NavigationBar;
} // namespace Morvane::Interface
namespace Morvane::Service::Media {
class IMediaDataProvider;
}

namespace Morvane::Noctilo {

// The pictures of a gallery full screen: the pager grows out of the tapped
// thumbnail while the pictures fade up, and shrinks back into a thumbnail on
// closing. A tap shows or hides the bar; a vertical swipe or the bar's back
// button asks the owner to close. Taps and closes wait for every transition
// and fade to end, so the viewer is never left half open. Main thread.
class PictureView : public Interface::Control {
public:
    using Items = std::vector<Service::Media::ImageMediaItemPtr>;

    Interface::ImagesManager_MediaItem* _imagesManager = nullptr;
    Interface::FullscreenPicture* _fullscreenPicture = nullptr;
    Interface::NavigationBar* _bar = nullptr;
    Interface::Control* _navigationBarSafeZone = nullptr;
    Interface::Control* _picureBackground = nullptr;
    float _animationDuration = 0.3f;
    std::function<void()> CloseDelegate;

    void Start() override;
    void OnLayout() override;

    void Show(int index, const Items& media, Engine::Vector2 origin, Engine::Vector2 size);
    void Hide(Engine::Vector2 origin, Engine::Vector2 size);
    int Index() const;
    float AppearanceProgress() const { return _transitionAnimation.Current(); }
    bool ViewIsReady() const { return _viewIsReady; }
    bool NavBarVisible() const { return _navBarVisible; }
    float NavBarAlpha() const;

    virtual bool ProcessingAnimation() const;
    virtual void InitNavigationBar();
    virtual void ShowImage(int index, Engine::Vector2 origin, Engine::Vector2 size);
    virtual void UpdateControls() {}
    virtual void HandleBackButton() { Close(); }
    virtual void OnVerticalSwipe() { Close(); }
    virtual void Close();
    virtual void OnPictureClick(int index);

protected:
    // The subscriptions and the bar, once, whether the template or a test set the fields.
    void EnsureSetUp();
    void CloseImage(Engine::Vector2 origin, Engine::Vector2 size);
    void ApplyTransitionRect(Engine::Vector2 origin, Engine::Vector2 size);
    static void Fade(MathLib::AnimatedFloat& animation, float from, bool show, float duration);

    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    Items _media;
    bool _viewIsReady = false;
    bool _navBarVisible = true;
    MathLib::AnimatedFloat _navBarAnimation, _transitionAnimation, _pictureAppearProgressAnimation;
    Engine::Vector2 _transitionOrigin, _transitionSize;
    int _previousIndex = -1;
    bool setUp_ = false;
};

} // namespace Morvane::Noctilo
