/*
 * Extends the picture viewer with an info text that can be faded in over the picture.
 * InitNavigationBar finds the bar's controls and wires the buttons and the link control;
 * UpdateControls then rewrites title, buttons and credit lines from the item at the current index.
 * OpenInfo flips _infoTextVisible and starts a fade, OnLayout carries the fade into an alpha
 * value, and the flag decides which buttons show and how back presses and picture clicks are
 * treated.
 */
#include "app/Interface/InfoView/InfoPictureView.h"

#include "app/Interface/InfoView/InfoLinksControl.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/LinkOpener.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/ImageContent.h"
#include "common/Sharing.h"
#include "common/Utils/IAudio.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

bool IsWebAddress(const std::optional<std::string>& url) {
    if (!url) return false;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url->size() > prefix.size() && url->compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

} // namespace

void InfoPictureView::InitNavigationBar() {
    PictureView::InitNavigationBar();
    if (!_bar) return;
    _title = _bar->GetCenterControl<Interface::SpriteText>("Title");
    if (auto* right = _bar->RightControl.get()) {
        // The right slot may be either button or a holder of both.
        auto find = [right](const char* name) -> Interface::Button* {
            Engine::SceneObject* node = right->sceneObject();
            if (node->name() != name) node = node->FindInDescendantsBreadthFirst(name);
            return node ? node->GetComponent<Interface::Button>() : nullptr;
        };
        _infoButton = find("InfoButton");
        _shareButton = find("ShareButton");
    }
    // OpenInfo plays no sound because the back button also calls it, so the click is played here.
    // Share plays its own.
    if (_infoButton)
        _infoButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            OpenInfo();
        });
    if (_shareButton) _shareButton->OnButtonClick.Subscribe([this](Interface::Button*) { Share(); });
    // The non-zero subscription number keeps a repeated call from subscribing a second time, which
    // would open each tapped link twice.
    if (_infoLinks && !linkSubscription_) {
        subscribedLinks_ = Engine::Ref<InfoView::InfoLinksControl>(_infoLinks);
        linkSubscription_ = _infoLinks->LinkClick.Subscribe([this](const std::string& href) { OnLinkClick(href); });
    }
}

void InfoPictureView::OnDestroy() {
    // The Ref, not the raw _infoLinks pointer, is asked here, since only the Ref can tell that the
    // control has already been destroyed.
    if (auto* links = subscribedLinks_.get(); links && linkSubscription_)
        links->LinkClick.Unsubscribe(linkSubscription_);
    linkSubscription_ = 0;
}

// The info text's fade counts as a running animation too, so the viewer reports itself busy until
// the text has settled.
bool InfoPictureView::ProcessingAnimation() const {
    return _transitionAnimation.Processing() || _navBarAnimation.Processing() || _infoTextAnimation.Processing();
}

// The holder's alpha wins over that of the links; ShowImage and OnLayout write in the same order,
// so the value read here is the one they set.
float InfoPictureView::InfoTextAlpha() const {
    if (_infoTextHolder) return _infoTextHolder->alpha;
    return _infoLinks ? _infoLinks->alpha : 0;
}

void InfoPictureView::ShowImage(int index, Engine::Vector2 origin, Engine::Vector2 size) {
    PictureView::ShowImage(index, origin, size);
    // A fade from 0 to 0 replaces one still running for the previous picture. Otherwise OnLayout
    // would go on writing its values and bring the text back over the new picture.
    _infoTextAnimation.StartAnimation(0, 0, MathLib::Curve::Linear, 0);
    _infoTextVisible = false;
    if (_infoTextHolder) _infoTextHolder->alpha = 0;
    else if (_infoLinks) _infoLinks->alpha = 0;
}

void InfoPictureView::OnLayout() {
    PictureView::OnLayout();
    // Alpha is written only while the fade runs; outside it the last value stays in place.
    if (_infoTextAnimation.Processing()) {
        const float value = _infoTextAnimation.Update(Engine::Time::deltaTime());
        if (_infoTextHolder) _infoTextHolder->alpha = value;
        else if (_infoLinks) _infoLinks->alpha = value;
    }
    if (_picureBackground) _picureBackground->alpha = _transitionAnimation.Current();
}

Service::Media::ImageMediaItemPtr InfoPictureView::Shown() const {
    const int index = Index();
    if (index < 0 || index >= static_cast<int>(_media.size())) return nullptr;
    return _media[static_cast<std::size_t>(index)];
}

void InfoPictureView::UpdateControls() {
    auto item = Shown();
    // Without an item or its content the controls keep what they showed before, and the update is
    // not counted.
    if (!item || !item->Content()) return;
    ++updates_;
    const auto& content = *item->Content();
    const bool credits = content.Copyrights() && !content.Copyrights()->empty();
    const bool described = content.Description() && !content.Description()->empty();
    // The info button needs something to show, either a description or credits, and both buttons
    // give way while the text is open.
    if (_infoButton) _infoButton->sceneObject()->SetActive(!_infoTextVisible && (described || credits));
    if (_shareButton) _shareButton->sceneObject()->SetActive(!_infoTextVisible);
    if (_title) _title->Text(content.Name().value_or(""));
    UpdateInfoLinks(content);
}

std::vector<Service::Media::MediaLink> InfoPictureView::CreditLinks(const Service::Media::ImageContent& content) {
    std::vector<Service::Media::MediaLink> links;
    // The author's name becomes the link title. The "image" relation makes FormatCopyright put the
    // image caption before it, and a credit without an address gets an empty one, for which
    // FormatCopyright returns no markup.
    if (content.Copyrights())
        for (const auto& credit : *content.Copyrights())
            links.emplace_back(credit.Author, credit.Url.value_or(""), std::vector<std::string>{"author", "image"});
    return links;
}

void InfoPictureView::UpdateInfoLinks(const Service::Media::ImageContent& content) {
    if (!_infoLinks) return;
    auto links = CreditLinks(content);
    bool web = false;
    // One web address among the credits is enough to choose link lines for all of them.
    if (content.Copyrights())
        for (const auto& credit : *content.Copyrights()) web = web || IsWebAddress(credit.Url);
    if (web) {
        _infoLinks->Init(content.Description(), links);
    } else {
        // Without a web address everything goes into one plain text: a description "Moon" with
        // addresses "a" and "b" gives "Moon", "a" and "b" on separate lines, ending in a line
        // break. An empty description adds no blank line at the top.
        std::string urls;
        for (const auto& link : links) urls += link.Url + "\n";
        const std::string description = content.Description().value_or("");
        _infoLinks->Init(description.empty() ? urls : description + "\n" + urls);
    }
    // The lines are made anew on each change; only on the viewer's layer does its camera draw them.
    _infoLinks->sceneObject()->SetLayerRecursively(sceneObject()->layer());
}

// Works as a toggle, and only opening is logged. The fade is given the current alpha, so a tap in
// the middle of a fade carries on from there.
void InfoPictureView::OpenInfo() {
    const float a = InfoTextAlpha();
    if (_infoTextVisible) Fade(_infoTextAnimation, a, false, _animationDuration);
    else {
        Metrics::Analytics::LogEvent("InfoGallery", "Info");
        Fade(_infoTextAnimation, a, true, _animationDuration);
    }
    // The flag must change before UpdateControls, which reads it to show or hide the buttons.
    _infoTextVisible = !_infoTextVisible;
    UpdateControls();
}

// The first press closes an open info text; only the next one reaches the viewer's own back
// handling.
void InfoPictureView::HandleBackButton() {
    if (_infoTextVisible) OpenInfo();
    else PictureView::HandleBackButton();
}

void InfoPictureView::OnPictureClick(int index) {
    // While both bar and info text are up, a click on the picture is ignored.
    if (_navBarVisible && _infoTextVisible) return;
    PictureView::OnPictureClick(index);
}

void InfoPictureView::Share() {
    PlayClick();
    auto item = Shown();
    Metrics::Analytics::LogEvent("Share", {{"Source", "InfoGallery"}});
    std::string message = Localization::Localize("SHARING_IMAGE_MESSAGE", "share");
    const std::string title = item && item->Content() ? item->Content()->Name().value_or("") : "";
    const std::string placeholder = "%IMAGE_TITLE%";
    // The search resumes behind the inserted title, so a title that itself contains the
    // placeholder cannot loop forever. With "Moon" put in at position 0, it goes on from position
    // 4; without a title the placeholder is just removed.
    for (auto at = message.find(placeholder); at != std::string::npos;
         at = message.find(placeholder, at + title.size()))
        message.replace(at, placeholder.size(), title);
    const std::string url = item && item->Content() ? item->Content()->ShareUrl().value_or("") : "";
    Sharing::Instance().ShareActivity(message, Localization::Localize("SHARING_IMAGE_SUBJECT", "share"), url,
                                      Interface::Share::ShareProvider::GetSharingMessageTag(), "", "text/plain");
}

void InfoPictureView::OnLinkClick(const std::string& href) { Interface::LinkOpener::Open(href); }

} // namespace Morvane::Noctilo
