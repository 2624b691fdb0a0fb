/*
 * Decides which intro page is due and passes each change to the animator. Openings, passed pages
 * and app resumes all end in a new pair of previous and next page plus flags; OnLayout consumes
 * the flags once the panel has a size. The animator's EndIntro then leads back here, where the
 * first-run flag is saved and the panel closed.
 */
#include "app/Interface/Intro/IntroParallaxNew.h"

#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxPageLocation.h"
#include "app/Interface/Intro/IntroParallaxPageNotification.h"
#include "app/Interface/Intro/IntroTemplate.h"
#include "app/Interface/Location/LocationListPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/AdNetworks.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo {
namespace {
Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }
} // namespace

void IntroParallaxNew::RegisterComponentType() {
    Engine::ComponentRegistry::Register<IntroParallaxNew>("Morvane.Noctilo.IntroParallaxNew")
        .Inherit<Interface::Panel>();
    Engine::Template::RegisterBuilder(kTemplatePath, IntroTemplate::Build);
}

bool IntroParallaxNew::Open() {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("IntroParallaxNew.Open: no navigation manager");
        return false;
    }
    manager->SetPanelTemplate<IntroParallaxNew>(Engine::Template::Load(kTemplatePath));
    manager->Open(std::make_shared<IntroParallaxNewPanelState>());
    return true;
}

void IntroParallaxNew::Hook() {
    // The template fills the parts after the panel woke, so they are joined at the first opening.
    if (hooked_) return;
    // Stays set across reopenings, so the handlers are not subscribed again each time the location
    // list closes.
    hooked_ = true;
    if (_pageLocation) {
        passedSubscriptions_[0] = _pageLocation->PagePassed.Subscribe([this](IntroParallaxPage*) { PagePassed(); });
        _pageLocation->OpenPickLocationPanel = [this] { OpenPickLocationPanel(); };
    }
    if (_pageNotification)
        passedSubscriptions_[1] = _pageNotification->PagePassed.Subscribe([this](IntroParallaxPage*) { PagePassed(); });
    if (_animator) endSubscription_ = _animator->EndIntro.Subscribe([this] { EndIntro(); });
}

void IntroParallaxNew::OnDestroy() {
    if (_pageLocation) _pageLocation->PagePassed.Unsubscribe(passedSubscriptions_[0]);
    if (_pageNotification) _pageNotification->PagePassed.Unsubscribe(passedSubscriptions_[1]);
    if (_animator) _animator->EndIntro.Unsubscribe(endSubscription_);
    Navigation::NavigationPanel::OnDestroy();
}

IntroPage IntroParallaxNew::GetActualPage() const {
    auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // Location takes precedence: while it is undetermined this page is due even if the
    // notification page was already passed. Without a provider the page is skipped, as is the
    // notification page when it is missing.
    if (provider && !provider->LocationIsDetermined()) return IntroPage::Location;
    if (_pageNotification && !_pageNotification->IsPagePassed()) return IntroPage::Notification;
    return IntroPage::None;
}

void IntroParallaxNew::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    Hook();
    // The intro shows at once; only its blackout fades.
    alpha = 1;
    if (!_reopen) {
        if (_animator) _animator->Init();
        // None as the previous page makes the animator play the fade from black. If no page is due
        // either, both are None and the animator ends the intro at its next Update.
        _prevPage = IntroPage::None;
        _nextPage = GetActualPage();
        _needLayout = _needAnimation = true;
    } else {
        // Coming back from a panel on top, a fade still running jumps to its end, and then the
        // page is changed only if the answer altered what is due.
        if (_animator) _animator->StopAnimation();
        ChangeTo(GetActualPage());
    }
    _reopen = true;
}

void IntroParallaxNew::ChangeTo(IntroPage page) {
    if (page == _nextPage) return;
    // Tests the page being left, so it has to run before _nextPage is overwritten. EndIntro makes
    // the same call, which covers an intro that never showed the notification page.
    if (_nextPage == IntroPage::Notification) Service::Ads::AdNetworks::StartAdNetworks();
    _prevPage = _nextPage;
    _nextPage = page;
    _needLayout = _needAnimation = true;
}

void IntroParallaxNew::OnLayout() {
    Navigation::NavigationPanel::OnLayout();
    const bool portrait = Engine::Screen::width() <= Engine::Screen::height();
    if (portrait != _isPortrait) {
        _isPortrait = portrait;
        // A change of orientation makes the pages lay out within this pass instead of at their own
        // next OnLayout. _isPortrait starts false, so a first layout in portrait takes this path
        // too.
        _needLayout = _forceLayout = true;
    }
    const Engine::Vector2 points = get_size(true);
    // Without a size the flags stay set, and a later layout pass picks up the pending work.
    if (points.x <= 0 || points.y <= 0 || !_animator) return;
    // Layout goes before animation because the motions start from the borders that it sets.
    if (_needLayout) {
        _animator->LayoutPages(_nextPage, points.x, points.y, _forceLayout);
        _needLayout = _forceLayout = false;
    }
    if (_needAnimation) {
        _needAnimation = false;
        _animator->StartAnimation(_prevPage, _nextPage);
    }
}

void IntroParallaxNew::PagePassed() {
    const IntroPage page = GetActualPage();
    // A page passed twice (two quick presses) moves on once.
    if (page == _nextPage) return;
    ChangeTo(page);
}

void IntroParallaxNew::OnApplicationPause(bool paused) {
    Navigation::NavigationPanel::OnApplicationPause(paused);
    if (paused || !_reopen) return;
    auto* manager = Manager();
    // While the list is on top the user is still choosing, so the page is not changed underneath;
    // WillOpen looks again when the intro is reopened.
    if (manager && dynamic_cast<Menu::LocationListPanel*>(manager->TopPanel())) return;
    ChangeTo(GetActualPage());
}

void IntroParallaxNew::EndIntro() {
    _prevPage = IntroPage::None;
    _nextPage = IntroPage::Location;
    // Makes the next opening a full first one, with Init and the fade from black. Left true,
    // WillOpen would only compare pages and skip both.
    _reopen = false;
    // Drops pending work so that a layout pass during closing cannot start another animation.
    _needLayout = _needAnimation = false;
    States::shouldShowTutorial = false;
    // The cleared flag is saved before OnEnded and Close run, so nothing they do can bring the
    // intro back at the next start.
    States::Save();
    Service::Ads::AdNetworks::StartAdNetworks();
    if (OnEnded) OnEnded();
    Close();
}

void IntroParallaxNew::OpenPickLocationPanel() { Menu::LocationListPanel::Open(); }

void IntroParallaxNew::Close() {
    if (auto* manager = Manager()) manager->Back(nullptr, Engine::Vector2(0, 0));
    else Navigation::NavigationPanel::Close();
}

} // namespace Morvane::Noctilo
