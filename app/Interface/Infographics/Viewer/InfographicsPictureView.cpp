/*
 * Adds the infographics title, share and close buttons to the base PictureView and ties the
 * backdrop and pager controls to the bar's fade. InitNavigationBar finds the buttons and connects
 * them; OnLayout then derives the alphas from the base's animations on each pass. Sharing takes
 * the current slide, turns it into texts and a link through ShareOf, and hands them to Sharing.
 */
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"

#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/ImageContent.h"
#include "common/Sharing.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Noctilo {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

// The right slot holds either button or a holder of both.
Interface::Button* RightButton(Interface::NavigationBar* bar, const char* name) {
    auto* right = bar->RightControl.get();
    if (!right) return nullptr;
    Engine::SceneObject* node = right->sceneObject();
    // The slot's own node is tested first, and only on a mismatch are its descendants searched.
    if (node->name() != name) node = node->FindInDescendantsBreadthFirst(name);
    return node ? node->GetComponent<Interface::Button>() : nullptr;
}

} // namespace

// Null when the pager is unset or of another type, so callers have to check.
InfographicsFullscreenPicture* InfographicsPictureView::FullscreenPicture() const {
    return dynamic_cast<InfographicsFullscreenPicture*>(_fullscreenPicture);
}

void InfographicsPictureView::InitNavigationBar() {
    // The base goes first, and _bar is looked at only afterwards. Run this once per bar: each run
    // adds its own click handlers.
    PictureView::InitNavigationBar();
    if (!_bar) return;
    title_ = _bar->GetCenterControl<Interface::SpriteText>("Title");
    if (title_) title_->Text(Localization::Localize("INFOGRAPHICS_TITLE"));
    // A button assigned beforehand is kept; only an unset one is looked up in the bar.
    if (!shareButton) shareButton = RightButton(_bar, "ShareButton");
    if (shareButton) shareButton->OnButtonClick.Subscribe([this](Interface::Button*) { Share(); });
    closeButton_ = RightButton(_bar, "CloseButton");
    if (closeButton_) {
        closeButton_->sceneObject()->SetActive(true);
        closeButton_->OnButtonClick.Subscribe([this](Interface::Button*) {
            // Read at click time, so the delegate may be set or replaced after this method has
            // run. Unset, the click does nothing.
            if (ExitDelegate) ExitDelegate();
        });
    }
}

float InfographicsPictureView::BackgroundAlpha() const { return _picureBackground ? _picureBackground->alpha : 0; }

void InfographicsPictureView::OnLayout() {
    PictureView::OnLayout();
    const float d = defaultBackgroundAlpha;
    // The bar's fade value, or where it rests: it starts shown before any fade ran.
    const float bar = _navBarAnimation.Processing() ? _navBarAnimation.Current() : _navBarVisible ? 1.0f : 0.0f;
    const float transition = _transitionAnimation.Current();
    // Once ready, the backdrop grows opaque as the bar fades: with d = 0.8, a full bar gives 0.8,
    // half gives 0.9 and none gives 1. Before that it follows the transition, so 0.25 gives 0.2.
    if (_picureBackground) _picureBackground->alpha = _viewIsReady ? d + (1 - d) * (1 - bar) : d * transition;
    // The pager's controls match the bar, but stay invisible while the opening or closing
    // transition runs.
    if (auto* pager = FullscreenPicture()) pager->ControlsAlpha(_transitionAnimation.Processing() ? 0 : bar);
}

// A null item or one without content still yields the localized message and subject, with an empty
// title and url.
InfographicsShare InfographicsPictureView::ShareOf(const Service::Media::ImageMediaItemPtr& item) {
    const auto* content = item ? item->Content().get() : nullptr;
    const std::string title = content ? content->Name().value_or("") : "";
    InfographicsShare share;
    share.message = Localization::Localize("SHARING_INFOGRAPHICS_IMAGE_MESSAGE", "share");
    share.subject = Localization::Localize("SHARING_INFOGRAPHICS_IMAGE_SUBJECT", "share");
    const std::string placeholder = "%{RT_INFOGRAPHICS_IMAGE_TITLE}";
    // The search goes on behind the inserted title, so a title that itself contains the
    // placeholder is not expanded again. A 4-character title placed at 10 resumes at 14; an empty
    // title just removes the placeholder.
    for (auto at = share.subject.find(placeholder); at != std::string::npos;
         at = share.subject.find(placeholder, at + title.size()))
        share.subject.replace(at, placeholder.size(), title);
    share.url = content ? content->ShareUrl().value_or("") : "";
    return share;
}

void InfographicsPictureView::Share() {
    PlayClick();
    const int index = Index();
    // Also covers an empty media list, where no index passes. The click has sounded by then, but
    // nothing is shared.
    if (index < 0 || index >= static_cast<int>(_media.size())) return;
    const InfographicsShare share = ShareOf(_media[static_cast<std::size_t>(index)]);
    Sharing::Instance().ShareActivity(share.message, share.subject, share.url,
                                      Interface::Share::ShareProvider::GetSharingMessageTag(), "", "text/plain");
}

} // namespace Morvane::Noctilo
