/*
 * Runs the tutorial panel, from building its node tree to reporting how it was closed. Open loads
 * the template that RegisterComponentType registered, so registration has to come first. Each
 * WillOpen reads the slide list from a JSON file, keeps the slides that suit the device and starts
 * the pager, whose events come back to mark slides as viewed, move the dots and switch the skip
 * button's caption. slideData and viewedSlides share their indexes and are filled together.
 * DidClose drops the slide control, which the next opening makes again.
 */
#include "app/Interface/Tutorial/TutorialView.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Tutorial/PageIndicator.h"
#include "app/Interface/Tutorial/TutorialSlideView.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/SpeechRecognition.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo {
namespace {

using Interface::Control;

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }
// Null while the service has no instance, so callers test the result.
NotificationScript* Notifications() {
    return NotificationScript::HasInstance() ? NotificationScript::Instance() : nullptr;
}

// A set hook replaces the service's answer, and the service is then not asked at all.
bool Ask(const std::function<bool()>& hook, const std::function<bool()>& service) { return hook ? hook() : service(); }

void Build(Engine::SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto* view = root.AddComponent<TutorialView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Its closing offers the house ads' and server messages' "tutorial" place.
    view->panelTag = "tutorial";
    if (auto* back = Utils::CreateComponent<Control>("Templates/Interface/Menu/PanelBackground")) {
        back->sceneObject()->SetName("Background");
        back->sceneObject()->transform()->SetParent(root.transform(), false);
    }
    auto* slidesNode = Engine::SceneObject::Create("SlideView", &root);
    slidesNode->SetLayer(root.layer());
    slidesNode->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    auto* slides = slidesNode->AddComponent<TutorialSlideView>();
    slides->Anchor = {Control::CENTER, Control::CENTER};
    // A starting size; OnLayout fits both sides to the view.
    slides->DesignSize = {TutorialView::kSlideWidth, view->_defaultHeight};
    view->slideView = slides;
    // Before the panel wakes, so its camera takes the slides' layer.
    auto* clipNode = Engine::SceneObject::Create("ClipPanel", &root);
    clipNode->SetLayer(root.layer());
    clipNode->SetActive(false);
    auto* clip = clipNode->AddComponent<Interface::FadeClippingPanel>();
    clip->layerName = TutorialView::kSlideLayerName;
    clip->fadeShader = Engine::Shader::Find("Interface/Fade");
    // The layer name, shader and anchor are set while the node is inactive, so they are in place
    // when it is switched on.
    clip->Anchor = {Control::CENTER, Control::CENTER};
    clipNode->SetActive(true);
    view->clipPanel = clip;
    // Given a panel here, SlideView::Clip does not create one of its own, and the slides are drawn
    // through this fading one.
    slides->clippingPanel = clip;
    auto* dotsNode = Engine::SceneObject::Create("PageIndicator", &root);
    dotsNode->SetLayer(root.layer());
    dotsNode->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    auto* dots = dotsNode->AddComponent<PageIndicator>();
    dots->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    dots->DesignSize.y = 16;
    view->pageIndicator = dots;
    // The button is optional: if the template yields none, skipButton stays empty and its users
    // pass over it.
    if (auto* skip = Utils::CreateComponent<Interface::Button>("Templates/Interface/Intro/IntroButton")) {
        skip->sceneObject()->SetName("SkipButton");
        skip->sceneObject()->transform()->SetParent(root.transform(), false);
        skip->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
        skip->Anchor = {Control::CENTER, Control::MIN_SIDE};
        skip->DesignSize = {160, 40};
        view->skipButton = skip;
    }
}

} // namespace

void TutorialView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TutorialView>("Morvane.Noctilo.TutorialView").Inherit<Interface::Panel>();
    // SlideView::Clip finds the layer by this name, so it must be named before the first layout. A
    // name that is already registered keeps its layer.
    if (Engine::LayerMask::NameToLayer(kSlideLayerName) < 0)
        Engine::LayerMask::SetLayerName(kSlideLayer, kSlideLayerName);
    Engine::Template::RegisterBuilder(kTemplatePath, Build);
}

bool TutorialView::Open(const std::string& customPage) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("TutorialView.Open: no navigation manager");
        return false;
    }
    manager->SetPanelTemplate<TutorialView>(Engine::Template::Load(kTemplatePath));
    // The page is handed over before the manager opens the panel, because WillOpen reads and
    // clears it. An unknown page does not fail: the tutorial then starts at its first slide and
    // the result is still true.
    if (auto* view = manager->GetCachedOrCreatePanel<TutorialView>()) view->SetCustomPage(customPage);
    manager->Open(std::make_shared<TutorialViewState>());
    return true;
}

float TutorialView::PixelScaleFor(int width, int height) {
    // Under 320 pixels the rule would give 0, which draws nothing.
    return std::max(1.0f, std::floor(static_cast<float>(std::min(width, height)) / 320.0f));
}

void TutorialView::Awake() {
    Navigation::NavigationPanel::Awake();
    tutorialPixelScale = PixelScaleFor(Engine::Screen::width(), Engine::Screen::height());
    // The button depends on the notification state, so a change while a slide is shown must
    // refresh it; UpdateButton leaves the texts and the fade alone.
    if (auto* notifications = Notifications())
        notificationSubscription_ = notifications->OnRegisterNotificationStateChanged.Subscribe([this] {
            if (slideView) slideView->UpdateButton(slideView->CurrentSlide());
        });
}

void TutorialView::OnDestroy() {
    // The notification service outlives the panel.
    if (auto* notifications = Notifications(); notifications && notificationSubscription_)
        notifications->OnRegisterNotificationStateChanged.Unsubscribe(notificationSubscription_);
    // Zero stands for no subscription, so a second call would not unsubscribe again.
    notificationSubscription_ = 0;
    Navigation::NavigationPanel::OnDestroy();
}

bool TutorialView::IsAvailabe(const std::string& titleTag) const {
    // An entry whose title is missing or not a string arrives here as an empty tag and is dropped
    // too.
    if (titleTag.empty() || titleTag == "tutorial_slide_11_title") return false;
    if (titleTag == "tutorial_slide_1_title" || titleTag == "tutorial_slide_2_title")
        return Ask(PointingAvailable, [] {
            // A device without this service counts as unable to point, which leaves out both
            // slides.
            auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
            return switcher && switcher->IsAvailable();
        });
    if (titleTag == "tutorial_slide_12_title")
        return Ask(SpeechAvailable, [] { return SpeechRecognition::Instance().isAvailable(); });
    return true;
}

bool TutorialView::IsSlideButtonActive(const std::string& action) const {
    if (action != kTurnOnNotifications) return false;
    // Active means there is still something to turn on: the answer is true until notifications are
    // registered, and an absent service counts as not registered.
    return !Ask(NotificationsAllowed, [] {
        auto* notifications = Notifications();
        return notifications && notifications->IsRegisteredNotifications();
    });
}

void TutorialView::FillSlideData(const std::string& fileName) {
    std::vector<TutorialSlideInfo> slides;
    // Cleared together with the new local list, so an unreadable file or one that is not an array
    // leaves both lists empty.
    viewedSlides.clear();
    const auto text = Utils::LoadTextFromStreamingAssets(AssetLocations::StreamingAssetsPath() + "/" + fileName);
    auto json = text ? Engine::JsonReader::Parse(*text, fileName) : std::nullopt;
    if (json && json->is_array()) {
        // Joins the prefix, a slash and the name. A missing, non-string or empty name gives no
        // path, which later shows as no picture instead of a lookup of the bare folder.
        auto folder = [this](const nlohmann::json& entry, const char* key) -> std::optional<std::string> {
            auto it = entry.find(key);
            if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
            return imagePathPrefix + "/" + it->get<std::string>();
        };
        auto string = [](const nlohmann::json& entry, const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        for (const auto& entry : *json) {
            // One malformed entry is logged and skipped, and the rest of the array is still read.
            if (!entry.is_object()) {
                Engine::Debug::Log("TutorialView.FillSlideData: name = " + fileName +
                                   " can't parse item: " + entry.dump());
                continue;
            }
            TutorialSlideInfo info;
            info.titleStringTag = string(entry, "title");
            // Dropped entries leave no gap: if the first two are unavailable, the third becomes
            // slide 0. Indexes elsewhere, including the one logged on skipping, thus count kept
            // slides and not entries of the file.
            if (!IsAvailabe(info.titleStringTag)) continue;
            info.imagePath = folder(entry, "image");
            info.iconPath = folder(entry, "icon");
            if (auto texts = entry.find("texts"); texts != entry.end() && texts->is_array())
                for (const auto& t : *texts)
                    if (t.is_string()) info.mainTextStringTags.push_back(t.get<std::string>());
            if (auto button = entry.find("button"); button != entry.end() && button->is_object()) {
                info.buttonTitleTag = string(*button, "title");
                info.buttonIconPath = folder(*button, "icon");
                info.ButtonAction = string(*button, "action");
                // An inactive action drops the whole slide, not just its button, so the
                // notifications slide is absent once they are allowed. A slide without a button
                // object does not come to this test.
                if (!IsSlideButtonActive(info.ButtonAction)) continue;
            }
            slides.push_back(std::move(info));
            // One flag for each kept slide, pushed in the same step so that the indexes match.
            viewedSlides.push_back(false);
        }
    }
    if (slideView) slideView->slideData = std::move(slides);
}

void TutorialView::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    // The panel can be opened again, and subscribing twice would run the handlers twice for one
    // click or slide.
    if (!hooked_ && slideView) {
        hooked_ = true;
        if (skipButton) skipButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnSkipButton(); });
        openSubscription_ = slideView->OnSlideOpen.Subscribe([this](int index) { OnSlideOpened(index); });
        buttonSubscription_ =
            slideView->OnButtonClicked.Subscribe([this](const std::string& action) { OnSlideButtonClicked(action); });
        // Has to be set before Init below, since filling the first slide already asks it about the
        // button.
        slideView->IsButtonActive = [this](const std::string& action) { return IsSlideButtonActive(action); };
    }
    // Reset before Init, whose event can set it again at once: with a single slide, opening it
    // means that everything has been seen.
    hasSeenAll = false;
    FillSlideData(configName);
    // The dots get their count before Init, because its event sets the current page.
    if (pageIndicator && slideView) pageIndicator->pageCount(slideView->ItemCount());
    if (slideView) slideView->Init();
    // HasSeenAll refreshes the caption just when its value changes, so a reopened panel that last
    // said "close" needs this call to say "Skip" again.
    UpdateButton();
    // Runs after Init, so slide 0 has been opened and counts as viewed even when the tutorial
    // jumps elsewhere. If the wanted page is slide 0 itself, CurrentSlide finds it current and
    // does nothing.
    if (!CustomPage.empty() && slideView) {
        for (int i = 0; i < slideView->ItemCount(); ++i)
            if (slideView->slideData[static_cast<std::size_t>(i)].titleStringTag == CustomPage) {
                slideView->CurrentSlide(i);
                break;
            }
        // Cleared whether or not it was found, so the next opening without a page starts at the
        // beginning.
        CustomPage.clear();
    }
    // Init may have just built the slide's parts, so the scale is applied after them.
    ForcedScaleRecursive(tutorialPixelScale);
}

void TutorialView::HasSeenAll(bool value) {
    if (value == hasSeenAll) return;
    hasSeenAll = value;
    UpdateButton();
}

void TutorialView::OnSlideOpened(int index) {
    // Init raises index 0 even for an empty list, which the range test keeps out of viewedSlides.
    if (index >= 0 && index < static_cast<int>(viewedSlides.size()))
        viewedSlides[static_cast<std::size_t>(index)] = true;
    if (pageIndicator) pageIndicator->curPage(index);
    // all_of is true for an empty range, so the list is tested first; a tutorial without slides
    // does not count as seen.
    HasSeenAll(!viewedSlides.empty() &&
               std::all_of(viewedSlides.begin(), viewedSlides.end(), [](bool v) { return v; }));
    ForcedScaleRecursive(tutorialPixelScale);
}

std::string TutorialView::SkipCaption() const { return Localization::Localize(hasSeenAll ? "close" : "Skip"); }

void TutorialView::UpdateButton() {
    if (!skipButton) return;
    Interface::ControlExtensions::SetAllCaptions(skipButton.get(), SkipCaption());
    const bool portrait = Engine::Screen::width() <= Engine::Screen::height();
    // OnLayout reads this border to place the dots above the button.
    skipButton->BorderMin.y = portrait ? 12 : 0;
}

void TutorialView::OnSlideButtonClicked(const std::string& action) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (action != kTurnOnNotifications) return;
    auto* notifications = Notifications();
    const bool asked =
        Ask(NotificationsAsked, [notifications] { return notifications && notifications->IsAskedForRegistration(); });
    // The first request goes to the notification service. Once the user has been asked, the button
    // leads to the system settings instead, and the event is logged only if they can be opened.
    if (!asked) {
        Metrics::Analytics::LogEvent(
            "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsRegister"}, {"Status", "Tutorial"}});
        if (notifications) notifications->RegisterForNotifications();
        return;
    }
    auto* links = OpenURLManager::HasInstance() ? OpenURLManager::Instance() : nullptr;
    if (links && links->CanOpenSettings()) {
        Metrics::Analytics::LogEvent(
            "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsSettings"}, {"Status", "Tutorial"}});
        links->OpenSettings();
    }
}

void TutorialView::OnSkipButton() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    CloseTutorial();
}

void TutorialView::CloseTutorial() {
    if (hasSeenAll) {
        Metrics::Analytics::LogEvent("Tutorial", "Close");
    } else {
        // The logged Id is the zero-based index of the slide that was current when the user left.
        const int current = slideView ? slideView->CurrentSlide() : 0;
        Metrics::Analytics::LogEvent("Tutorial", "Skip", Metrics::AnalyticsParameters{{"Id", std::to_string(current)}});
    }
    // Going back through the manager lets it handle the navigation; the panel closes itself only
    // when there is no manager.
    if (auto* manager = Manager()) manager->Back(nullptr, Engine::Vector2(0, 0));
    else Navigation::NavigationPanel::Close();
}

void TutorialView::DidClose() {
    Navigation::NavigationPanel::DidClose();
    if (pageIndicator) pageIndicator->pageCount(0);
    // Destroys the slide control while slideData stays until the next FillSlideData.
    if (slideView) slideView->Clean();
}

void TutorialView::OnLayout() {
    Navigation::NavigationPanel::OnLayout();
    if (!slideView || !pageIndicator) return;
    const Engine::Vector2 size = get_size(true);
    const bool landscape = size.x > size.y;
    const float skipHeight = skipButton ? skipButton->DesignSize.y : 0;
    const float skipBottom = skipButton ? skipButton->BorderMin.y : 0;
    // Portrait example: a button 40 high with a border of 12 and dots 16 high give 40 + 24 - 8 =
    // 56. The button ends at 52 and the dots' middle lies at 64, again 12 above it. In landscape
    // the dots sit at the bottom edge.
    pageIndicator->BorderMin.y = landscape ? 0 : skipHeight + 2 * skipBottom - pageIndicator->DesignSize.y / 2;
    // Uses the dots' border computed just above, so the order matters: the slide gets what remains
    // over the dots and the space, up to the default height.
    slideView->DesignSize.y = WholePixel(
        std::min(_defaultHeight, size.y - pageIndicator->BorderMin.y - pageIndicator->DesignSize.y - _space));
    // The slide moves under a panel up to three slides wide whose edges fade out beside it.
    const float slideWidth = std::min(kSlideWidth, size.x);
    slideView->DesignSize.x = slideWidth;
    // Example with a slide 300 wide: a view of 800 gives fades of 250 and a panel of 800, a view
    // of 1200 gives fades of 300 and a panel of 900. Either way the unfaded middle is 300, exactly
    // the slide, and a view no wider than the slide has no fades.
    fadeBorder_ = std::min((size.x - slideWidth) / 2, slideWidth);
    const float clipWidth = std::min(size.x, 3 * slideWidth);
    unfadedWidth_ = clipWidth - 2 * fadeBorder_;
    if (clipPanel) {
        // The panel takes the slide's height and vertical borders, so the two stay aligned and the
        // slide is not cut at the top or bottom.
        clipPanel->DesignSize = {clipWidth, slideView->DesignSize.y};
        clipPanel->BorderMin.y = slideView->BorderMin.y;
        clipPanel->BorderMax.y = slideView->BorderMax.y;
        clipPanel->SetFades(0, 0, fadeBorder_, fadeBorder_);
    }
}

} // namespace Morvane::Noctilo
