/*
 * Drives the opening and closing motion of a full-screen picture pager. Show stores the items and
 * starts two animations, one for geometry and one for picture appearance; OnLayout advances them
 * and places the pager between the given rectangle and the full size. Hide runs both backwards and
 * then switches the scene object off. Close only passes the request to CloseDelegate, so the owner
 * is the one to call Hide with the rectangle to shrink into.
 */
#include "app/Interface/PictureView/PictureView.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

using MathLib::Curve;

void PictureView::Start() { EnsureSetUp(); }

void PictureView::EnsureSetUp() {
    // Both Start and Show come through here, in either order; a second run would subscribe the
    // handlers again.
    if (setUp_) return;
    setUp_ = true;
    _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    // A provider that was set on the images manager beforehand is kept.
    if (_imagesManager && !_imagesManager->mediaDataProvider) _imagesManager->mediaDataProvider = _mediaDataProvider;
    if (_fullscreenPicture) {
        _fullscreenPicture->VerticalSwipe.Subscribe([this] { OnVerticalSwipe(); });
        _fullscreenPicture->PictureClick.Subscribe([this](int index) { OnPictureClick(index); });
        _fullscreenPicture->ImageReady.Subscribe([this] { UpdateControls(); });
    }
    InitNavigationBar();
    // Colours and sizes from the style table, the bar's slot controls included.
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

void PictureView::InitNavigationBar() {
    if (!_bar) return;
    // The bar is initialised before its slot controls are looked up and moved under the safe zone.
    _bar->ForceInit();
    _bar->sceneObject()->SetLayerRecursively(_bar->sceneObject()->layer());
    if (auto* back = _bar->GetLeftControl<Interface::Button>("BackButton"))
        back->OnButtonClick.Subscribe([this](Interface::Button*) { HandleBackButton(); });
    if (_navigationBarSafeZone) _bar->SetParentForControls(_navigationBarSafeZone);
}

int PictureView::Index() const { return _fullscreenPicture ? _fullscreenPicture->CenterIndex() : 0; }

float PictureView::NavBarAlpha() const { return _bar ? _bar->alpha : 0; }

bool PictureView::ProcessingAnimation() const {
    return _transitionAnimation.Processing() || _pictureAppearProgressAnimation.Processing() ||
           _navBarAnimation.Processing();
}

void PictureView::Show(int index, const Items& media, Engine::Vector2 origin, Engine::Vector2 size) {
    EnsureSetUp();
    _media = media;
    ShowImage(index, origin, size);
}

void PictureView::Hide(Engine::Vector2 origin, Engine::Vector2 size) { CloseImage(origin, size); }

void PictureView::ApplyTransitionRect(Engine::Vector2 origin, Engine::Vector2 size) {
    _transitionSize = size;
    _transitionOrigin = origin;
    if (!_fullscreenPicture) return;
    _fullscreenPicture->DesignSize = size;
    _fullscreenPicture->BorderMin = origin;
}

void PictureView::ShowImage(int index, Engine::Vector2 origin, Engine::Vector2 size) {
    // The starting rectangle is stored first, because OnLayout interpolates from it as soon as the
    // animation runs.
    ApplyTransitionRect(origin, size);
    if (_imagesManager) _imagesManager->Init(_media);
    if (_fullscreenPicture) _fullscreenPicture->Init(index);
    // A new list at the index last shown still needs its controls.
    _previousIndex = -1;
    _viewIsReady = false;
    // Opening and closing share this animation, so each sets its own OnFinish before starting; the
    // one left by a close would switch the object off after the next opening.
    _transitionAnimation.OnFinish = [this] {
        if (_fullscreenPicture) _fullscreenPicture->NeedCustomLayout = true;
        _viewIsReady = true;
        if (_bar) _bar->alpha = 1;
    };
    // The target comes first, then the start: progress runs from 0 at the thumbnail to 1 at full
    // size.
    _transitionAnimation.StartAnimation(1, 0, Curve::Linear, _animationDuration);
    _pictureAppearProgressAnimation.StartAnimation(1, 0, Curve::OutQuad, _animationDuration);
}

void PictureView::CloseImage(Engine::Vector2 origin, Engine::Vector2 size) {
    // A Hide during a transition or a bar fade is dropped, not queued, so the caller has to ask
    // again.
    if (ProcessingAnimation()) return;
    _viewIsReady = false;
    // At progress 1 OnLayout gives this rectangle no weight, so the target can differ from the one
    // used for opening, for example after paging to another picture.
    ApplyTransitionRect(origin, size);
    if (_fullscreenPicture) _fullscreenPicture->ShowControls(false);
    _transitionAnimation.OnFinish = [this] { sceneObject()->SetActive(false); };
    _transitionAnimation.StartAnimation(0, 1, Curve::Linear, _animationDuration);
    _pictureAppearProgressAnimation.StartAnimation(0, 1, Curve::InQuad, _animationDuration);
}

void PictureView::OnLayout() {
    if (_bar && _navigationBarSafeZone)
        _bar->DesignSize.y = _navigationBarSafeZone->DesignSize.y + _navigationBarSafeZone->BorderMin.y;
    const float dt = Engine::Time::deltaTime();
    // Alpha is written only during a fade; an idle animation would otherwise overwrite the 1 set
    // when the opening ends.
    if (_navBarAnimation.Processing()) {
        float value = _navBarAnimation.Update(dt);
        if (_bar) _bar->alpha = value;
    }
    if (_transitionAnimation.Processing()) _transitionAnimation.Update(dt);
    if (_pictureAppearProgressAnimation.Processing()) _pictureAppearProgressAnimation.Update(dt);
    if (!_fullscreenPicture) return;
    // With a thumbnail 100 wide at x 40 and a full width of 400, t = 0.25 gives a width of 175 and
    // x 30. The control's size is divided by the pixel scale to bring it to design units.
    const float t = _transitionAnimation.Current();
    const Engine::Vector2 full = size / PixelScale();
    _fullscreenPicture->DesignSize = _transitionSize + (full - _transitionSize) * t;
    _fullscreenPicture->BorderMin = _transitionOrigin * (1 - t);
    _fullscreenPicture->AppearanceProgress(_pictureAppearProgressAnimation.Current());
    // Read after the updates above, so the pager unlocks in the same pass in which the last
    // animation ends.
    _fullscreenPicture->IsLocked = ProcessingAnimation();
    // Paging is noticed by comparing the centre index with that of the last pass.
    if (_fullscreenPicture->CenterIndex() != _previousIndex) {
        UpdateControls();
        _previousIndex = _fullscreenPicture->CenterIndex();
    }
}

void PictureView::Fade(MathLib::AnimatedFloat& animation, float from, bool show, float duration) {
    const float target = show ? 1.0f : 0.0f;
    // The time is scaled by the distance left, which keeps the speed constant: from alpha 0.25
    // with 0.3 s, showing takes 0.225 s and hiding 0.075 s.
    const float part = show ? 1 - from : from;
    animation.StartAnimation(target, from, Curve::Linear, duration * part);
}

void PictureView::OnPictureClick(int) {
    if (ProcessingAnimation()) return;
    // The flag holds the state the bar is heading for, not its present alpha, so it flips as soon
    // as the fade starts.
    Fade(_navBarAnimation, NavBarAlpha(), !_navBarVisible, _animationDuration);
    _navBarVisible = !_navBarVisible;
}

void PictureView::Close() {
    if (ProcessingAnimation()) return;
    // Without a delegate the request ends here and the viewer stays open.
    if (CloseDelegate) CloseDelegate();
}

} // namespace Morvane::Noctilo
