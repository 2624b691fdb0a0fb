/*
 * Runs an object's card: a title bar, a menu of sections, a panel that slides between hidden, a
 * visible strip and open, and a fact or quiz box. SetState wires the provider once and calls
 * Prepare, which resets the slider and refills the sections; menu presses then pass through
 * OnButtonClick and MenuButtonClicked to the slider methods. Four animated values drive the
 * motion, and OnLayout advances them and turns them into borders and alphas. Finish handlers chain
 * the longer sequences, such as fading out, changing the object, waiting for the camera and fading
 * in.
 */
#include "app/Interface/InfoView/InfoView.h"

#include <algorithm>
#include <cmath>

#include "app/InfoCamera/IInfoCamera.h"
#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoCaptions.h"
#include "app/Interface/InfoView/InfoGalleryView.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoQuizControl.h"
#include "app/Interface/InfoView/InteriorView.h"
#include "app/Interface/InfoView/MissionsView/MissionView.h"
#include "app/Interface/InfoView/TextList.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelHooks.h"
#include "app/Interface/Navigation/QuizToOpenInfo.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/LinkOpener.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"

namespace Morvane::Noctilo::InfoView {

namespace {

using Interface::Button;
using Interface::Control;
using MathLib::Curve;

constexpr const char* kMenuObject = "MenuObject";

std::vector<Engine::Transform*> Kids(Engine::Transform* t) {
    std::vector<Engine::Transform*> kids;
    for (int i = 0; t && i < t->childCount(); ++i) kids.push_back(t->GetChild(i));
    return kids;
}

// Depth-first search that tests a node before its children. A node with the right name but without
// a T does not end the search: its children and later siblings are still tried, so one name can be
// looked up for different component types.
template <class T>
T* Find(Engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name)
        if (auto* c = root->GetComponent<T>()) return c;
    for (auto* child : Kids(root->transform()))
        if (T* found = Find<T>(child->sceneObject(), name)) return found;
    return nullptr;
}

// Null is accepted, and a control already in the wanted state is not touched, so repeated calls
// from per-frame code do not switch it again. The test reads the node's own flag, not whether its
// parents are active.
void Activate(Control* c, bool on) {
    if (c && c->sceneObject()->activeSelf() != on) c->SetActive(on);
}

void Click() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

IInfoCamera* Camera() { return ServiceInitializer::Instance<IInfoCamera>(); }

// Drops the first four characters without checking them: MenuGallery gives Gallery, and a name of
// four characters or fewer gives an empty string.
std::string Section(const std::string& menuItem) { return menuItem.size() > 4 ? menuItem.substr(4) : std::string(); }

} // namespace

void InfoView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfoView>("Morvane.Noctilo.InfoView.InfoView")
        .Inherit<Interface::Panel>()
        .Field("BorderOverlay", &InfoView::BorderOverlay);
}

// The template is loaded before the manager is touched, so a failed load leaves the navigation as
// it was. True reports that the state was handed to the manager, not that the card is already on
// screen.
bool InfoView::OpenInfoPanel(std::shared_ptr<Sky::SkyObject> object, const std::string& missionToSelect,
                             std::function<void()> completion) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("InfoView.OpenInfoPanel: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) return false;
    manager->SetPanelTemplate<InfoView>(original);
    manager->Open(std::make_shared<InfoViewState>(std::move(object), missionToSelect, std::move(completion)));
    return true;
}

InfoProvider& InfoView::Provider() {
    if (!infoProvider) infoProvider = &InfoProvider::Instance();
    return *infoProvider;
}

float InfoView::Now() const { return realTime ? realTime() : Engine::Time::realtimeSinceStartup(); }

// The isPortrait hook overrides the size. Without it a square card counts as portrait, and so does
// one that still has zero size.
bool InfoView::Portrait() const {
    if (isPortrait) return isPortrait();
    return size.y >= size.x;
}

// ---- creation

void InfoView::FindChildren() {
    // Title, BackViewPortrait and BackViewLandscape are looked up under two different parents, so
    // those searches start from the bar or panel concerned and not from the root.
    Engine::SceneObject* root = sceneObject();
    navigationBar = Find<Control>(root, "NavigationBar");
    subBar = Find<Control>(root, "SubBar");
    sliderPanel = Find<Control>(root, "PanelSlider");
    menuPanel = Find<Control>(root, "MenuPanel");
    mainView = Find<Control>(root, "MainView");
    if (sliderPanel) {
        sliderLandscape = Find<Control>(sliderPanel->sceneObject(), "BackViewLandscape");
        sliderPortrait = Find<Control>(sliderPanel->sceneObject(), "BackViewPortrait");
        slideButtonView = Find<Control>(sliderPanel->sceneObject(), "SlideButtonView");
        slideButton = Find<Button>(sliderPanel->sceneObject(), "SlideButtonView");
        sections = Find<Control>(sliderPanel->sceneObject(), "Sections");
    }
    if (menuPanel) {
        menuLandscape = Find<Control>(menuPanel->sceneObject(), "BackViewLandscape");
        menuPortrait = Find<Control>(menuPanel->sceneObject(), "BackViewPortrait");
        menuScrollView = Find<Control>(menuPanel->sceneObject(), "MenuScrollView");
    }
    if (navigationBar) {
        backButton = Find<Button>(navigationBar->sceneObject(), "BackButton");
        shareButton = Find<Button>(navigationBar->sceneObject(), "ShareButton");
        titleButton = Find<Button>(navigationBar->sceneObject(), "Button");
        navigationTitle = Find<Interface::SpriteText>(navigationBar->sceneObject(), "Title");
    }
    if (subBar) subTitle = Find<Interface::SpriteText>(subBar->sceneObject(), "Title");
    factView = Find<Button>(root, "FactView");
    factText = Find<Interface::SpriteText>(root, "FactText");
    infoQuizControl = Find<InfoQuizControl>(root, "QuizCard");
    infoCaptions = Find<InfoCaptions>(root, "InfoCaptions");
    interiorView = Find<InteriorView>(root, "InteriorView");
    if (interiorView) interiorView->ownerView = this;
    genInfoList = Find<TextList>(root, "TextList");
    mythList = Find<TextList>(root, "MythList");
    interiorList = Find<TextList>(root, "InteriorList");
    tableList = Find<FiguresTableList>(root, "TableList");
    newslist = Find<Control>(root, "NewsFeedDetailInfo");
    webWiki = Find<Control>(root, "WebWiki");
    galleryList = Find<Control>(root, "GalleryListClippingPanel");
    if (galleryList && !galleryView) {
        auto* node = Engine::SceneObject::Create("InfoGallery", galleryList->sceneObject());
        galleryView = node->AddComponent<InfoGalleryView>();
        galleryView->Anchor = {BOTH_SIDE, BOTH_SIDE};
        galleryView->Build(sceneObject());
    }
    CreateListViews();
    CreateNewsView();
    Engine::Ref<InfoView> card(this);
    for (TextList* list : {genInfoList, mythList, interiorList}) {
        if (!list) continue;
        // Only the app's own links name its screens; a web address of the same shape stays a web link.
        list->openTextLink = [card](const std::string& href) {
            if (!card || !Apps::InternalLaunchManager::IsInternalUrl(href)) return false;
            // The tuple holds the link's type first and its id third. A link without an id passes
            // an empty string, which OpenPanelByUrl refuses, so the handler returns false for it.
            const auto params = Apps::InternalLaunchManager::GetUrlParams(href);
            return card->OpenPanelByUrl(static_cast<int>(std::get<0>(params)), "TextHref",
                                        std::get<2>(params).value_or(""));
        };
    }
    webViewList.clear();
    if (webWiki) webViewList.push_back(webWiki);
}

void InfoView::CreateNewsView() {
    if (!newslist || newsView) return;
    Interface::NewsFeed::BlockTemplates::Register(); // the article's blocks, whoever comes first
    newsView = Interface::NewsFeed::NewsFeedDetailInfo::Create(newslist->sceneObject());
    newsView->sceneObject()->SetLayerRecursively(newslist->sceneObject()->layer());
    newsView->_mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    Engine::Ref<InfoView> self(this);
    // The provider is looked up at each call and not captured, so the hook gives null while none
    // is registered. OpenPanelByUrl asks this same hook whether an article exists before it opens
    // one.
    newsView->NewsItemById = [](const std::string& id) -> Service::NewsFeed::NewsFeedItemPtr {
        auto* news = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
        return news ? news->NewsFeedItem(id) : nullptr;
    };
    newsView->Actions = [](Service::NewsFeed::NewsFeedItem& item) {
        auto* news = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
        return news ? news->GetNewsFeedActions(item) : std::nullopt;
    };
    // The view has already refused links of unknown kinds; the rest leave through the app's link handling.
    newsView->OpenLink = [](const std::string& url, const std::string&, const std::string&) {
        Interface::LinkOpener::Open(url);
    };
    newsView->OpenPanelByUrl = [self](int type, const std::string& source, const std::string& id) {
        return self && self->OpenPanelByUrl(type, source, id);
    };
    newsView->PopUpHooks.isObjectSuitable = [self](const std::string& type, const std::string& id) {
        return self && self->Provider().IsObjectSuitableForPopUp(type, id);
    };
    newsView->PopUpHooks.objectName = [self](const std::string& type, const std::string& id) {
        return self ? self->Provider().GetObjectName(type, id) : std::nullopt;
    };
    newsView->PopUpHooks.eventName = [self](const std::string& id) {
        return self ? self->Provider().GetEventName(id) : std::nullopt;
    };
}

void InfoView::ShowAttachedNews() {
    if (!newsView) return;
    if (auto news = Provider().GetAttachedNews()) newsView->SetNews(news, false);
}

void InfoView::OnNewsLoaded() {
    // News can arrive after the card was filled, when the menu was built without its entry. The
    // menu is therefore built again before the article is set; the selected section does not
    // change.
    if (!Provider().GetAttachedNews()) return;
    menuDict.clear();
    UpdateMenuItems();
    ShowAttachedNews();
}

void InfoView::SubscribeNavigation() {
    auto* manager = Manager();
    // Called from Awake and from each SetState, so it returns early when already subscribed to
    // this manager. If the registered manager has changed, the old subscriptions are dealt with
    // before new ones are made, and the ids in the fields belong to one manager at a time.
    if (!manager || manager == navigationManager_) return;
    UnsubscribeNavigation();
    navigationManager_ = manager;
    Engine::Ref<InfoView> self(this);
    // Each acts only for this card.
    const auto mine = [self](Navigation::INavigationPanel* panel) {
        return self && panel == static_cast<Navigation::INavigationPanel*>(self.get());
    };
    minimizationSubscription_ =
        manager->MinimizationStarted.Subscribe([self, mine](Navigation::NavigationManager*, auto* panel) {
            if (mine(panel)) self->OnMinimizationStarted();
        });
    maximizationStartSubscription_ =
        manager->MaximizationStarted.Subscribe([self, mine](Navigation::NavigationManager*, auto* panel) {
            if (mine(panel)) self->OnMaximizationStarted();
        });
    maximizationEndSubscription_ =
        manager->MaximizationFinished.Subscribe([self, mine](Navigation::NavigationManager*, auto* panel) {
            if (mine(panel)) self->OnMaximizationFinished();
        });
}

void InfoView::UnsubscribeNavigation() {
    // The stack may have gone first at teardown; only the registry's own is told.
    if (navigationManager_ && Manager() == navigationManager_) {
        navigationManager_->MinimizationStarted.Unsubscribe(minimizationSubscription_);
        navigationManager_->MaximizationStarted.Unsubscribe(maximizationStartSubscription_);
        navigationManager_->MaximizationFinished.Unsubscribe(maximizationEndSubscription_);
    }
    // Cleared even when nothing was unsubscribed, so that the next SubscribeNavigation does not
    // take a stale pointer for a live subscription.
    navigationManager_ = nullptr;
    minimizationSubscription_ = maximizationStartSubscription_ = maximizationEndSubscription_ = 0;
}

void InfoView::OnMinimizationStarted() {
    const auto& mode = Provider().InfoMode();
    // Only the news section keeps its place. The second half of a visible item's key is its index,
    // and the smallest one is stored: 7, 5 and 6 store 5. The flag is needed because lowest starts
    // at 0, which a positive index could not undercut. With nothing visible 0 is stored, which
    // OnMaximizationFinished takes as no scrolling.
    if (!InfoState || !newsView || !mode || *mode != "MenuNews") return;
    int lowest = 0;
    bool any = false;
    for (const auto& [key, item] : newsView->VisibleItems()) {
        if (!item) continue;
        if (!any || key.second < lowest) lowest = key.second;
        any = true;
    }
    InfoState->ScrollItemIndex = any ? lowest : 0;
}

// The contents are refilled as the return begins; the stored news position waits for
// OnMaximizationFinished, by which time the article has been set again.
void InfoView::OnMaximizationStarted() { UpdateOnEnabled(); }

void InfoView::OnMaximizationFinished() {
    // Index 0 is the top and needs no scroll. The index is reset after use, so a later return does
    // not jump to an old place.
    if (!InfoState || InfoState->ScrollItemIndex < 1) return;
    if (newsView) newsView->ScrollToItem(0, InfoState->ScrollItemIndex, false);
    InfoState->ScrollItemIndex = 0;
}

void InfoView::CreateListViews() {
    // The sections node is preferred because UpdateSliderActiveView switches that node's children;
    // a view placed under mainView is outside its reach.
    Control* parent = sections ? sections : mainView;
    if (!parent) return;
    Engine::Ref<InfoView> self(this);
    // Made once; a missing template leaves the pointer null and the section without a view. The
    // new node takes its parent's layer and stays inactive until UpdateOnEnabled or the slider
    // switches it on.
    if (!atlas)
        if (auto original = Engine::Template::Load(AtlasView::kTemplatePath)) {
            Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
            node->SetName("AtlasView");
            node->SetLayerRecursively(parent->sceneObject()->layer());
            atlas = node->GetComponent<AtlasView>();
            if (atlas) {
                atlas->SetAtlasProvider(&Sky::AtlasProvider::Instance());
                buttonSubscriptions_.push_back(atlas->OnAtlasItemSelected.Subscribe([self](const Sky::FeatureData& f) {
                    if (!self) return;
                    self->CloseSlider(true);
                    self->Provider().AtlasItemSelected(f.name, f.lon, f.lat, f.drawSize);
                }));
            }
            node->SetActive(false);
        }
    if (!missions)
        if (auto original = Engine::Template::Load(MissionView::kTemplatePath)) {
            Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
            node->SetName("MissionView");
            node->SetLayerRecursively(parent->sceneObject()->layer());
            missions = node->GetComponent<MissionView>();
            if (missions)
                buttonSubscriptions_.push_back(
                    missions->OnMissionItemSelected.Subscribe([self](const std::string& tag) {
                        if (!self) return;
                        self->CloseSlider(true);
                        self->Provider().MissionItemSelected(tag);
                    }));
            node->SetActive(false);
        }
    atlasView = atlas;
    missionView = missions;
}

void InfoView::Awake() {
    Panel::Awake();
    Anchor = {BOTH_SIDE, BOTH_SIDE};
    FindChildren();
    SubscribeNavigation();
    // Remembered before the first layout because FactsLayout overwrites this size; it is the least
    // height the box gets.
    if (factView) defaultFactViewHeight = factView->DesignSize.y;
    if (tableList && !tableList->header)
        tableList->header = Engine::Template::Load("Templates/Interface/Info/FiguresHeader");
    Engine::Ref<InfoView> self(this);
    // The action captures a raw this, so the wrapper tests the reference first and drops the press
    // if the card is gone. A null button is skipped, which lets the callers pass parts that were
    // not found.
    auto bind = [this, self](Button* b, std::function<void()> action) {
        if (!b) return;
        buttonSubscriptions_.push_back(b->OnButtonClick.Subscribe([self, action](Button*) {
            if (self) action();
        }));
    };
    if (menuScrollView)
        for (auto* child : Kids(menuScrollView->transform())) {
            const std::string name = child->sceneObject()->name();
            if (name.rfind("Menu", 0) != 0) continue;
            bind(child->sceneObject()->GetComponent<Button>(), [this, name] {
                Click();
                OnButtonClick(name);
            });
        }
    bind(slideButton, [this] { OnSlideButtonClick(); });
    bind(factView, [this] { OnFactClick(); });
    if (infoQuizControl)
        buttonSubscriptions_.push_back(infoQuizControl->QuizButtonClick.Subscribe([self] {
            if (self) self->OpenQuiz();
        }));
    bind(backButton, [this] { OnBackButton(); });
    bind(titleButton, [this] {
        // The lists of this card scroll back to their first item.
        if (atlas) atlas->ScrollToItem(0, 0, true);
        if (missions) missions->ScrollToItem(0, 0, true);
    });
    bind(shareButton, [this] {
        Click();
        Metrics::Analytics::LogEvent("Share", Metrics::AnalyticsParameters{{"Source", "InfoHeader"}});
        if (ShareHook) ShareHook(Provider().Title());
    });
    // A tap on a list counts as a press on its own menu item. When that section is already
    // selected, the press lands in OnSlideButtonClick and moves the slider between open and strip.
    for (TextList* list : {genInfoList, mythList, interiorList}) {
        if (!list) continue;
        const std::string section = list == genInfoList ? "MenuGenInfo"
                                    : list == mythList  ? "MenuMyth"
                                                        : "MenuInterior";
        list->OnItemClickAction = [self, section] {
            if (self) self->OnButtonClick(section);
        };
    }
    if (tableList)
        tableList->OnItemClickAction = [self] {
            if (self) self->OnButtonClick("MenuFigures");
        };
    // Runs after FindChildren has added the created views, so the pass reaches them too. The info
    // button is made later, in Start, and needs a pass of its own.
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
    switchObjectAnimation.StartAnimation(1, 1, Curve::Linear, 0);
    for (Control* view :
         {newslist, webWiki, galleryList, atlasView, missionView, static_cast<Control*>(infoQuizControl)})
        Activate(view, false);
}

void InfoView::OnDisableImplMorvane() {
    for (Control* web : webViewList) Activate(web, false);
    activeSliderSceneObject = nullptr;
    for (Control* view :
         {static_cast<Control*>(genInfoList), static_cast<Control*>(mythList), static_cast<Control*>(interiorList),
          static_cast<Control*>(tableList), newslist, atlasView, missionView, galleryList, webWiki})
        Activate(view, false);
}

void InfoView::OnDestroy() {
    // The provider may be gone before the card, so the card holds a weak token and unsubscribes
    // only while that token still leads to a provider.
    if (auto alive = subscribedProvider_.lock(); alive && *alive && quizSubscription_)
        (*alive)->QuizLoaded.Unsubscribe(quizSubscription_);
    quizSubscription_ = 0;
    UnsubscribeNavigation();
    Panel::OnDestroy();
}

// ---- navigation

void InfoView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    auto next = std::dynamic_pointer_cast<InfoViewState>(state);
    // Read before InfoState is replaced; the comparison decides whether Prepare announces the
    // object's own menu item. A state of another type gives a null InfoState and so a null object.
    const auto before = InfoState ? InfoState->InfoObject : nullptr;
    const auto after = next ? next->InfoObject : nullptr;
    InfoState = next;
    SubscribeNavigation();
    // The subscription id doubles as the mark that the wiring below is done: it runs on the first
    // SetState and is passed over on later ones.
    if (!quizSubscription_) {
        Engine::Ref<InfoView> self(this);
        quizSubscription_ = Provider().QuizLoaded.Subscribe([self](const QuizFeedItem& quiz) {
            if (self) self->OnQuizLoaded(quiz);
        });
        subscribedProvider_ = Provider().Alive();
        // NewsLoaded and MediaLoaded are single slots, so a card that sets them replaces the
        // handler of the one before. OnDestroy does not take them back, which is why they test the
        // reference.
        Provider().NewsLoaded = [self] {
            if (self) self->OnNewsLoaded();
        };
        Provider().MediaLoaded = [self](const std::shared_ptr<Sky::SkyObject>&, SkyMediaType,
                                        const ISkyMediaProvider::Pictures& pictures) {
            if (self && self->galleryView) self->galleryView->SetPictures(pictures);
        };
        OnInfoItemOpen = [self](const std::optional<std::string>& item) {
            if (self) self->Provider().OnInfoItemOpen(item);
        };
        if (interiorView) interiorView->SetProvider(&Provider());
        if (infoCaptions) {
            infoCaptions->SetProvider(&Provider());
            // The sky's selection asks the card's labels first while the card shows.
            if (auto* selection = ServiceInitializer::Instance<SelectionScript>()) {
                Engine::Ref<InfoCaptions> captions(infoCaptions);
                selection->InfoCaptionHit = [captions](Engine::Vector2 p) {
                    return captions ? captions->FindCaptionedObject(p.x, p.y) : nullptr;
                };
            }
        }
    }
    Prepare(before != after, true);
    if (ready) ready();
}

void InfoView::Close() {
    auto* manager = Manager();
    std::function<void()> completion;
    // Swapped out of the state so that a repeated Close finds it empty and the completion cannot
    // run twice. The manager's callback runs it whatever flag it is given.
    if (InfoState) std::swap(completion, InfoState->NavigationBackCompletion);
    if (!manager) return;
    manager->BackImpl(
        nullptr, std::nullopt,
        [completion](bool) {
            if (completion) completion();
        },
        nullptr);
}

bool InfoView::Opened() const { return sceneObject()->activeInHierarchy(); }

void InfoView::Opened(bool value) {
    if (!value && Opened()) Close();
}

void InfoView::UpdateAppearanceProgress(float progress) {
    _appearanceProgress = progress;
    if (progress >= 0 && sliderPanel) Activate(sliderPanel, progress > 0);
}

void InfoView::WillOpen() { Panel::WillOpen(); }

void InfoView::WillClose() {
    Panel::WillClose();
    if (IInfoCamera* flying = camera ? camera : Camera()) flying->Hide();
}

void InfoView::ShowStateObjectInInfoCamera() {
    IInfoCamera* flying = camera ? camera : Camera();
    if (flying && InfoState && InfoState->InfoObject) flying->Show(InfoState->InfoObject);
}

void InfoView::ShowSelectedObjectInInfoCamera() {
    IInfoCamera* flying = camera ? camera : Camera();
    if (!flying) return;
    if (auto selected = Provider().NextInfoObject()) flying->Show(std::move(selected));
}

void InfoView::DidClose() {
    Panel::DidClose();
    // With no selection left, the first press after reopening selects a section and does not
    // toggle the slider.
    selectedItem = prevItem = "";
    for (Control* web : webViewList) Activate(web, false);
    if (newsView) {
        newsView->DestroyNewsBlocks();
        newsView->DestroyCopyright();
    }
    // The card left by other means before a waiting or running outside request ended: nothing is left
    // to roll back, and the link's action must not be lost.
    if (!externalCompletions_.empty()) {
        externalClosing_ = false;
        // Taken out of the member before they run, so a completion that files a new request adds
        // to a fresh list and does not disturb this loop.
        auto completions = std::move(externalCompletions_);
        externalCompletions_.clear();
        for (auto& completion : completions)
            if (completion) completion();
    }
}

void InfoView::OnBackButtonPressed() { OnBackButton(); }

void InfoView::OnBackButton() {
    // Back with the picture viewer open closes only the viewer.
    if (galleryView && galleryView->ViewerOpen()) {
        galleryView->HandleBack();
        return;
    }
    auto* manager = Manager();
    // A press is dropped while the card is busy; unlike an outside request it is not kept for
    // later.
    if (externalClosing_ || Busy() || (manager && manager->IsTransitInProgress())) return;
    Click();
    subBarAnimation.StartAnimation(0, subBarAnimation.Current(), Curve::NonLinear, animationDuration);
    Engine::Ref<InfoView> self(this);
    // RollBack reports true when no earlier object was left, and then the card closes. False means
    // the previous object has been faded in and the card stays.
    RollBack([self](bool done) {
        if (self && done && self->IsOpened()) self->Close();
    });
}

bool InfoView::Busy() const {
    // Covers the object fade, the slider and the camera flight; the fact box and the sub bar may
    // still be moving. The const_cast is there because Provider() stores its pointer on first use.
    return switchObjectAnimation.Processing() || switchAnimation.Processing() ||
           const_cast<InfoView*>(this)->Provider().CameraAnimationProcessing();
}

void InfoView::ExternalClose(std::function<void()> completion) {
    // Dropping the request would lose the link's action; it waits instead.
    externalCompletions_.push_back(std::move(completion));
    StartExternalClose();
}

void InfoView::StartExternalClose() {
    // Update calls this each frame, so a request that met a busy card starts in the first frame
    // the card is free. Requests that arrive during the unwinding join the list and are answered
    // together at its end.
    if (externalClosing_ || externalCompletions_.empty() || Busy()) return;
    externalClosing_ = true;
    Engine::Ref<InfoView> self(this);
    // Shared because the function has to pass itself to RollBack again after each object. If
    // RemoveInfoObject returns true twice and then false, step is called with false, false and
    // true. The completions then run with the content still faded out; this path does not call
    // Close.
    auto step = std::make_shared<std::function<void(bool)>>();
    *step = [self, step](bool done) {
        if (!self) return;
        if (!done) {
            self->RollBack(*step);
            return;
        }
        *step = nullptr; // the loop ends; let the closure go
        self->externalClosing_ = false;
        auto completions = std::move(self->externalCompletions_);
        self->externalCompletions_.clear();
        for (auto& completion : completions)
            if (completion) completion();
    };
    RollBack(*step);
}

// One step back through the objects: close the slider if it is open, fade out, remove the object,
// then either rebuild the card for the previous one and fade in, or call completion with true. A
// completion left over from an earlier step is dropped first.
void InfoView::RollBack(std::function<void(bool)> completion) {
    rollBackCompletion = nullptr;
    Engine::Ref<InfoView> self(this);
    auto fadeOut = [self, completion] {
        if (!self) return;
        self->switchObjectAnimation.OnFinish = [self, completion] {
            if (!self) return;
            self->switchObjectAnimation.OnFinish = nullptr;
            if (self->OnInfoItemOpen) self->OnInfoItemOpen(std::nullopt);
            // True means an earlier object is left to show. The panel stays faded out until the
            // camera is done; then ShowPanel brings it back and calls the stored completion with
            // false.
            if (self->Provider().RemoveInfoObject()) {
                self->rollBackCompletion = completion;
                self->Provider().ShowPanelOnCameraAnimationDone = [self] {
                    if (self) self->ShowPanel();
                };
                self->Prepare(false, false);
            } else if (completion) {
                completion(true);
            }
        };
        self->switchObjectAnimation.StartAnimation(0, 1, Curve::NonLinear, animationDuration);
    };
    if (sliderState == SliderState::OPENED) CloseSlider(true, fadeOut);
    else fadeOut();
}

void InfoView::ShowPanel() {
    Provider().ShowPanelOnCameraAnimationDone = nullptr;
    Engine::Ref<InfoView> self(this);
    switchObjectAnimation.OnFinish = [self] {
        if (!self) return;
        self->switchObjectAnimation.OnFinish = nullptr;
        // A copy is called because done may start the next RollBack, which clears
        // rollBackCompletion while the call is still running.
        if (auto done = self->rollBackCompletion) done(false);
    };
    switchObjectAnimation.StartAnimation(1, 0, Curve::NonLinear, animationDuration);
}

// ---- preparation

void InfoView::Prepare(bool resetOpenedMenu, bool resetObject) {
    // A card not yet on screen is put at full opacity at once; an open one keeps the value its
    // caller's fade has reached.
    if (!Opened()) switchObjectAnimation.StartAnimation(1, 1, Curve::Linear, 0);
    wikiLoaded = false;
    InfoProvider& provider = Provider();
    provider.UpdateData(resetObject);
    if (infoCaptions) infoCaptions->RecreateCaptions();
    Metrics::Analytics::LogEvent("Object", "Info",
                                 Metrics::AnalyticsParameters{{"Tag", provider.AnalyticsTag().value_or("")}});
    sliderState = SliderState::HIDDEN;
    // Both ends are set to the hidden offset first. HideSlider starts from the current offset, a
    // blend of the two, so it begins and ends at the same place and no old position shows.
    sliderPosBegin = sliderPosEnd = -SliderSize();
    HideSlider(false);
    if (resetOpenedMenu && OnInfoItemOpen) OnInfoItemOpen(std::string(kMenuObject));
    UpdateOnEnabled();
    const auto& items = provider.AvailableItems();
    // The stored tag opens the missions section only if the object offers it. The mission itself
    // is chosen later, by Update, which also clears the tag.
    if (InfoState && !InfoState->MissionToSelect.empty() &&
        std::find(items.begin(), items.end(), "Missions") != items.end()) {
        MenuButtonClicked("MenuMissions");
        OnButtonClick("MenuMissions");
    }
}

void InfoView::UpdateOnEnabled() {
    InfoProvider& provider = Provider();
    if (menuScrollView)
        if (auto* object = Find<Control>(menuScrollView->sceneObject(), kMenuObject)) {
            Activate(Find<Control>(object->sceneObject(), "icon"), provider.Allowed3D());
            Activate(Find<Control>(object->sceneObject(), "iconNo3D"), !provider.Allowed3D());
        }
    if (genInfoList) {
        genInfoList->Text(provider.generalInfoBody);
        genInfoList->Copyright(provider.generalInfoCopyright);
        genInfoList->ShowReadMore(false);
    }
    if (mythList) {
        mythList->Text(provider.mythBody);
        mythList->Copyright(provider.mythLink);
    }
    if (interiorList) {
        interiorList->Text(provider.interiorBody);
        interiorList->Copyright("");
    }
    if (tableList) tableList->UpdateTable(provider.figureData);
    ShowAttachedNews();
    const auto& offered = provider.AvailableItems();
    const auto offers = [&offered](const char* item) {
        return std::find(offered.begin(), offered.end(), item) != offered.end();
    };
    // Switched on for the length of Prepare and then off, whether offered or not.
    // UpdateSliderActiveView at the end of the method shows the view again if its section is the
    // active one.
    if (atlas) {
        if (offers("Atlas")) {
            Activate(atlas, true);
            atlas->Prepare(provider.Tag(), static_cast<float>(provider.Radius()));
        }
        Activate(atlas, false);
    }
    if (missions) {
        if (offers("Missions")) {
            Activate(missions, true);
            missions->Prepare(provider.missionTags.value_or(std::vector<std::string>{}));
        }
        Activate(missions, false);
    }
    if (navigationTitle) navigationTitle->Text(provider.Title());
    UpdateMenuItems();
    if (factView) {
        Activate(factView, provider.FactsAvailable());
        if (provider.FactsAvailable()) ShowFact(0);
    }
    // Emptied so that OnButtonClick below sees a new selection; with the old name still there it
    // would toggle the slider instead.
    selectedItem = "";
    const auto& items = provider.AvailableItems();
    const auto& mode = provider.InfoMode();
    // The remembered mode wins if the object offers it, otherwise the first offered item is taken.
    // With MenuGallery remembered and only Object and News offered, Gallery is not found and
    // MenuObject is chosen.
    if (mode && !mode->empty() && std::find(items.begin(), items.end(), Section(*mode)) != items.end()) {
        OnButtonClick(*mode);
        UpdateSliderActiveView();
    } else if (!items.empty()) {
        OnButtonClick("Menu" + items.front());
        UpdateSliderActiveView();
    }
}

void InfoView::UpdateMenuItems() {
    menuDict.clear();
    if (!menuScrollView) return;
    const auto& items = Provider().AvailableItems();
    for (auto* child : Kids(menuScrollView->transform())) {
        const std::string& name = child->sceneObject()->name();
        if (name.rfind("Menu", 0) != 0) continue;
        auto* button = child->sceneObject()->GetComponent<Button>();
        // The key used below is the item's place in the offered list, not the button's place in
        // the template. A child without a Button is skipped, and one whose section is not offered
        // is hidden.
        const auto it = std::find(items.begin(), items.end(), Section(name));
        if (!button) continue;
        if (it == items.end()) {
            Activate(button, false);
            continue;
        }
        Activate(button, true);
        menuDict[static_cast<int>(it - items.begin())] = button;
    }
    MenuLayout();
}

void InfoView::MenuLayout() {
    const bool portrait = Portrait();
    // Length of the row: one pitch per button, less 2. With a pitch of 50 and five buttons it is
    // 248, and in a card 400 points wide the row starts at 76. A row wider than the card starts at
    // 0. Landscape stacks the buttons from the top, without centring.
    const float content = menuItemPitch * static_cast<float>(menuDict.size()) - 2;
    float position = 0;
    const float scale = PixelScale() > 0 ? PixelScale() : 1;
    if (portrait) position += std::max(0.0f, (size.x / scale - content) / 2);
    position = std::round(position);
    for (auto& [key, button] : menuDict) {
        if (portrait) {
            button->Anchor = {MIN_SIDE, CENTER};
            button->BorderMin = {position, 0};
            button->BorderMax = {0, 0};
        } else {
            button->Anchor = {CENTER, MAX_SIDE};
            button->BorderMax = {0, position};
            button->BorderMin = {0, 0};
        }
        position += menuItemPitch;
    }
}

Control* InfoView::SectionView(const std::string& name) const {
    if (name == "MenuNews") return newslist;
    if (name == "MenuGenInfo") return genInfoList;
    if (name == "MenuFigures") return tableList;
    if (name == "MenuMyth") return mythList;
    if (name == "MenuMissions") return missionView;
    if (name == "MenuInterior") return interiorList;
    if (name == "MenuAtlas") return atlasView;
    if (name == "MenuGallery") return galleryList;
    if (name == "MenuWiki") return webWiki;
    return nullptr;
}

// Atlas, interior and missions are selected with the slider at its strip, and a second press opens
// it. The object item has no section view, so there is nothing to slide in.
bool InfoView::OpensSlider(const std::string& name) {
    return name != "MenuAtlas" && name != "MenuInterior" && name != "MenuMissions" && name != kMenuObject;
}

void InfoView::OnButtonClick(const std::string& name) {
    if (switchObjectAnimation.Processing()) return;
    // Goes forward to a further object: fade out, add it, rebuild the card, and let ShowPanel fade
    // in when the camera is done. It is the counterpart of RollBack and not a section, so
    // selectedItem is not set to this name.
    if (name == "InfoButton") {
        Engine::Ref<InfoView> self(this);
        switchObjectAnimation.OnFinish = [self] {
            if (!self) return;
            self->switchObjectAnimation.OnFinish = nullptr;
            self->Provider().ShowPanelOnCameraAnimationDone = [self] {
                if (self) self->ShowPanel();
            };
            self->Provider().AddInfoObject();
            self->Prepare(false, false);
        };
        switchObjectAnimation.StartAnimation(0, 1, Curve::NonLinear, animationDuration);
        return;
    }
    // A new name selects; the same name again falls through to the slider toggle. selectedItem is
    // updated before MenuButtonClicked because ResetTitle, the sub bar and HideFactsAndOpenSlider
    // read it.
    if (name != selectedItem) {
        if (OnInfoItemOpen) OnInfoItemOpen(name);
        prevItem = selectedItem;
        selectedItem = name;
        MenuButtonClicked(name);
        return;
    }
    OnSlideButtonClick();
    if (name == "MenuMissions" && missions && activeSliderSceneObject == missions)
        missions->Prepare(Provider().missionTags.value_or(std::vector<std::string>{}));
}

void InfoView::MenuButtonClicked(const std::string& name) {
    if (IsOpened())
        Metrics::Analytics::LogEvent("InfoModeSelect", "Open", Metrics::AnalyticsParameters{{"Source", name}});
    // Kept because the branches below change sliderState, while the speed of the sub bar's title
    // change depends on the state at the press.
    const SliderState s = sliderState;
    if (name == kMenuObject) {
        activeSliderSceneObject = nullptr;
        ShowFact(0);
        if (sliderState != SliderState::HIDDEN) HideSlider(!prevItem.empty());
    } else {
        activeSliderSceneObject = SectionView(name);
        if (name == "MenuWiki" && !wikiLoaded) {
            if (webWiki && !webWiki->sceneObject()->activeSelf()) Activate(webWiki, true);
            wikiLoaded = true;
        }
        const bool opens = OpensSlider(name);
        const bool factsShown = factView && factView->sceneObject()->activeSelf() && factAnimation.Current() != 0;
        // The way in depends on what is on screen. Facts that are up leave first. At the strip or
        // hidden, the new section can be put in at once. An open or moving slider first closes to
        // its strip, so that its content is not swapped in full view.
        if (s == SliderState::HIDDEN && factsShown) {
            HideFactsAndOpenSlider();
        } else if (s == SliderState::CLOSED || s == SliderState::HIDDEN) {
            if (opens) {
                OpenSlider(true);
            } else {
                UpdateSliderActiveView();
                CloseSlider(false);
            }
        } else {
            CloseAndOpenSlider(opens);
        }
    }
    ResetTitle();
    Activate(subBar, true);
    const bool show = name != kMenuObject && name != "MenuWiki";
    SetSubBar(show, true, s == SliderState::CLOSED,
              selectedItem == kMenuObject ? std::string() : InfoProvider::LocalizeItem(selectedItem));
    Activate(shareButton, true);
    MenuLayout();
}

void InfoView::OnSlideButtonClick() {
    if (sliderState == SliderState::CLOSED) {
        OpenSlider(true);
        if (selectedItem != kMenuObject && selectedItem != "MenuWiki") SetSubBar(true, false, false, std::nullopt);
    } else if (sliderState == SliderState::OPENED) {
        CloseSlider(true);
        if (selectedItem != "MenuMissions" && selectedItem != "MenuAtlas" && selectedItem != "MenuInterior")
            SetSubBar(false, false, false, std::nullopt);
    }
}

// ---- slider

float InfoView::SliderSize() const {
    if (!sliderPanel) return 0;
    return Portrait() ? sliderPanel->DesignSize.y : sliderPanel->DesignSize.x;
}

float InfoView::StripSize() const {
    if (!slideButtonView) return 0;
    return Portrait() ? slideButtonView->DesignSize.y : slideButtonView->DesignSize.x;
}

float InfoView::RightStripInset() {
    if (Portrait() || !sliderPanel || !sliderPanel->sceneObject()->activeInHierarchy()) return 0;
    // Gives the part of the strip that lies inside the card's right edge, in points. With scale 2,
    // the card's edge at 800 and the panel's left side at 716 it is 42. A panel further open gives
    // more and is clamped to the strip's width; one beyond the edge gives 0. The floor on the
    // scale prevents a division by zero.
    const float scale = std::max(PixelScale(), 1e-3f);
    const float right = position.x + size.x / 2, left = sliderPanel->position.x - sliderPanel->size.x / 2;
    return std::clamp((right - left) / scale, 0.0f, StripSize());
}

float InfoView::CurrentSliderOffset() const {
    // An offset of 0 is fully open, minus the slider's size is hidden, and that plus the strip's
    // size is closed. For a slider of 600 and a strip of 42 these are 0, -600 and -558.
    const float t = switchAnimation.Current();
    return (1 - t) * sliderPosBegin + t * sliderPosEnd;
}

void InfoView::StartSlider(SliderState moving, float end, bool animated, SliderState done,
                           std::function<void()> completion) {
    // The current offset is read before sliderPosEnd and the animation change, so a move that
    // interrupts another goes on from where the panel is. Halfway from -558 to 0 the next move
    // begins at -279.
    sliderPosBegin = CurrentSliderOffset();
    sliderPosEnd = end;
    sliderState = moving;
    Engine::Ref<InfoView> self(this);
    // The handler clears itself and sets the settled state before it calls completion, because
    // completion may start another slider move with its own handler, which a later reset would
    // wipe out.
    switchAnimation.OnFinish = [self, done, completion] {
        if (!self) return;
        self->switchAnimation.OnFinish = nullptr;
        self->sliderState = done;
        if (completion) completion();
    };
    switchAnimation.StartAnimation(1, 0, Curve::Linear, animated ? animationDuration : 0);
}

void InfoView::OpenSlider(bool animated) {
    UpdateSliderActiveView();
    StartSlider(sliderState == SliderState::CLOSED ? SliderState::CLOSE2OPEN : SliderState::HIDE2OPEN, 0, animated,
                SliderState::OPENED);
}

void InfoView::CloseSlider(bool animated, std::function<void()> completion) {
    // The end offset leaves the strip on screen. A state other than OPENED is recorded as
    // HIDE2CLOSE, but the move still starts from the actual offset.
    StartSlider(sliderState == SliderState::OPENED ? SliderState::OPEN2CLOSE : SliderState::HIDE2CLOSE,
                StripSize() - SliderSize(), animated, SliderState::CLOSED, std::move(completion));
}

void InfoView::HideSlider(bool animated) {
    StartSlider(sliderState == SliderState::OPENED ? SliderState::OPEN2HIDE : SliderState::CLOSE2HIDE, -SliderSize(),
                animated, SliderState::HIDDEN);
}

void InfoView::CloseAndOpenSlider(bool doOpen) {
    Engine::Ref<InfoView> self(this);
    // The content is swapped at the moment when only the strip shows. A second move then opens the
    // slider, or settles it as closed without a visible move.
    StartSlider(SliderState::OPEN2CLOSE, StripSize() - SliderSize(), true, SliderState::CLOSED, [self, doOpen] {
        if (!self) return;
        self->UpdateSliderActiveView();
        if (doOpen) self->StartSlider(SliderState::CLOSE2OPEN, 0, true, SliderState::OPENED);
        else self->CloseSlider(false);
    });
}

void InfoView::HideFactsAndOpenSlider() {
    // The old handler is removed before the run is stopped, so a replaced sequence cannot go on
    // beside the new one.
    factAnimation.OnFinish = nullptr;
    factAnimation.StopAnimation();
    Engine::Ref<InfoView> self(this);
    factAnimation.OnFinish = [self] {
        if (!self) return;
        self->factAnimation.OnFinish = nullptr;
        self->UpdateSliderActiveView();
        // Read when the facts have gone, not when the button was pressed, so the last selection
        // made in between decides what the slider does.
        const std::string& item = self->selectedItem;
        if (item == kMenuObject) self->HideSlider(false);
        else if (!OpensSlider(item)) self->CloseSlider(false);
        else self->StartSlider(SliderState::HIDE2OPEN, 0, true, SliderState::OPENED);
    };
    factAnimation.StartAnimation(0, factAnimation.Current(), Curve::Linear, animationDuration);
}

void InfoView::UpdateSliderActiveView() {
    if (!sections) return;
    for (auto* child : Kids(sections->transform())) {
        auto* view = child->sceneObject()->GetComponent<Control>();
        // The border keeps its state. A null activeSliderSceneObject, as for MenuObject, matches
        // no child, so the other views are turned off.
        if (!view || child->sceneObject()->name() == "border") continue;
        Activate(view, view == activeSliderSceneObject);
    }
}

// ---- sub bar, title and facts

void InfoView::SetSubBar(bool show, bool changeSlider, bool fastAnimation, const std::optional<std::string>& title) {
    // Judged by the target, so a bar that is still fading out counts as hidden. That includes the
    // first half of a title change: a call to show the bar in that time sets its own title at
    // once, and clearing OnFinish cancels the older one.
    const bool shown = subBarAnimation.target == 1;
    Engine::Ref<InfoView> self(this);
    if (show && !shown) {
        if (title && subTitle) subTitle->Text(*title);
        subBarAnimation.OnFinish = nullptr;
        subBarAnimation.StartAnimation(1, 0, Curve::NonLinear, animationDuration);
    } else if (show && changeSlider) {
        // A title change has two legs of this length, out and in, with the text replaced between
        // them. If animationDuration is 0.3 the change takes 0.6, or 0.3 when fast.
        const float d = fastAnimation ? animationDuration / 2 : animationDuration;
        subBarAnimation.OnFinish = [self, title, d] {
            if (!self) return;
            self->subBarAnimation.OnFinish = nullptr;
            if (title && self->subTitle) self->subTitle->Text(*title);
            self->subBarAnimation.StartAnimation(1, 0, Curve::NonLinear, d);
        };
        subBarAnimation.StartAnimation(0, 1, Curve::NonLinear, d);
    } else if (!show && shown) {
        subBarAnimation.OnFinish = nullptr;
        subBarAnimation.StartAnimation(0, 1, Curve::NonLinear, animationDuration);
    }
}

void InfoView::ResetTitle() {
    if (!navigationTitle) return;
    std::string title = Provider().Title();
    if (!Portrait() && selectedItem != "MenuWiki" && selectedItem != kMenuObject && !selectedItem.empty())
        title += " - " + InfoProvider::LocalizeItem(selectedItem);
    navigationTitle->Text(title);
}

void InfoView::ShowFact(int increment) {
    // An increment of 0 asks for a fact without moving on. Without a fact the quiz card takes the
    // place of the text and is laid out here in points, less the menu column in landscape;
    // FactsLayout later takes the box's height from it.
    const auto fact = Provider().GetFact(increment != 0);
    if (factText && fact) factText->Text(*fact);
    Activate(factText, fact.has_value());
    Activate(infoQuizControl, !fact);
    if (infoQuizControl && !fact) {
        const float scale = PixelScale() > 0 ? PixelScale() : 1;
        infoQuizControl->portrait = Portrait();
        const float menuWidth = Portrait() ? 0 : menuItemPitch;
        infoQuizControl->LayoutControl(size.x / scale - menuWidth, size.y / scale);
    }
}

void InfoView::OnFactClick() {
    Click();
    ShowFact(1);
}

void InfoView::OnQuizLoaded(const QuizFeedItem& quiz) {
    if (quiz.id.empty() || !infoQuizControl) return;
    infoQuizControl->SetState(quiz.title, nullptr);
}

void InfoView::OpenQuiz() {
    const auto id = Provider().GetAttachedQuizId();
    if (!id || id->empty()) return;
    auto& open = PanelHooks::Instance().OpenQuizFeed;
    if (!open) {
        Engine::Debug::Log("InfoView: no quiz screens to open quiz " + *id);
        return;
    }
    // The object's own quiz starts at its questions.
    const QuizToOpenInfo quiz{*id, QuizToOpenInfo::QuizStage::Questions};
    // The quiz is a local, so the pointer is good only during the call; a receiver that needs it
    // longer has to copy it.
    open(&quiz, false);
}

bool InfoView::OpenPanelByUrl(int urlType, const std::string& source, const std::string& id) {
    using Launch = Apps::InternalLaunchManager;
    auto& panels = PanelHooks::Instance();
    // An empty id is refused before the type is looked at. The result is also false for a type
    // that is not handled and for a screen whose hook is not set.
    if (id.empty()) return false;
    switch (static_cast<Launch::UrlType>(urlType)) {
    case Launch::UrlType::News:
        // Only an article the app holds; anything else goes on as an ordinary link.
        if (!panels.OpenNewsFeed || !newsView || !newsView->NewsItemById || !newsView->NewsItemById(id)) return false;
        panels.OpenNewsFeed(id, false);
        return true;
    case Launch::UrlType::Quiz: {
        if (!panels.OpenQuizFeed) return false;
        // A banner's button leads into the questions, a link in the text to the quiz's start page.
        const QuizToOpenInfo quiz{id, source == "Banner" ? QuizToOpenInfo::QuizStage::Questions
                                                         : QuizToOpenInfo::QuizStage::Start};
        panels.OpenQuizFeed(&quiz, false);
        return true;
    }
    case Launch::UrlType::Infographics:
        if (!panels.OpenInfographics) return false;
        panels.OpenInfographics(id);
        return true;
    default: return false;
    }
}

void InfoView::StartFactAnimation() {
    if (!factView || !Provider().FactsAvailable() || sliderState != SliderState::HIDDEN || factAnimation.Processing())
        return;
    const bool touched = Now() - Provider().infoCameraLastActionTime < infoTouchTimeLimit;
    const float from = touched ? 1.0f : 0.0f, to = touched ? 0.0f : 1.0f;
    // After a recent touch the wanted move is 1 to 0, otherwise 0 to 1, and it starts only when
    // the value stands at its beginning. With a limit of 3 seconds, a touch 1 second ago hides a
    // visible box; once hidden the value is 0, and further passes do nothing until the limit has
    // run out.
    if (factAnimation.Current() == from) factAnimation.StartAnimation(to, from, Curve::Linear, animationDuration);
}

// ---- frame and layout

void InfoView::Start() {
    Panel::Start();
    switchObjectAnimation.StartAnimation(1, 1, Curve::Linear, 0);
    CreateInfoButton();
}

void InfoView::CreateInfoButton() {
    if (infoButton) return;
    Control* parent = this;
    auto original = Engine::Template::Load(kInfoButtonTemplate);
    if (!original) {
        Engine::Debug::LogError(std::string("InfoView: no template ") + kInfoButtonTemplate);
        return;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    node->SetName("InfoButton");
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    infoButton = node->GetComponent<Button>();
    if (!infoButton) return;
    infoButton->Anchor = {CENTER, MIN_SIDE};
    // The template's width is kept because UpdateInfoButton narrows DesignSize.x on small cards
    // and must be able to restore it.
    infoButtonWidth_ = infoButton->DesignSize.x;
    Engine::Ref<InfoView> self(this);
    buttonSubscriptions_.push_back(infoButton->OnButtonClick.Subscribe([self](Button*) {
        if (!self) return;
        Click();
        self->OnButtonClick("InfoButton");
    }));
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
    infoButton->alpha = 0;
    infoButton->SetActive(false);
}

void InfoView::Update() {
    Panel::Update();
    StartExternalClose();
    UpdateInfoButton();
    ColourMenu();
    const std::string& mission = InfoState ? InfoState->MissionToSelect : std::string();
    // A mission passed with the state is chosen once its section is the active one. Clearing the
    // tag keeps the next frame from choosing it again; mission is a copy, because the conditional
    // above yields a temporary, and is not affected by that.
    if (!mission.empty() && missionView && activeSliderSceneObject == missionView) {
        Provider().MissionItemSelected(mission);
        InfoState->MissionToSelect.clear();
    }
    OpenStartSection();
}

void InfoView::OpenStartSection() {
    const auto& section = SkyStartOptions::Current().infoSection;
    // Tried each frame until the conditions hold and then marked as done, so the section opens
    // once per card and not again for later objects. The option is the bare name: Gallery opens
    // MenuGallery.
    if (startSectionDone || !section || !Opened() || switchObjectAnimation.Processing()) return;
    // Only once the camera rests at the object: a section's camera moves would disturb the flight.
    const auto* flight = ServiceInitializer::Instance<::Morvane::Noctilo::InfoState>();
    if (!flight || !flight->IsInfoMode || flight->IsAnimating) return;
    const auto& items = Provider().AvailableItems();
    if (std::find(items.begin(), items.end(), *section) == items.end()) return;
    startSectionDone = true;
    OnButtonClick("Menu" + *section);
}

void InfoView::UpdateInfoButton() {
    InfoProvider& provider = Provider();
    const bool show = provider.ShowInfoButton() && missionView && activeSliderSceneObject == missionView &&
                      (sliderState == SliderState::CLOSED || sliderState == SliderState::HIDDEN);
    if (!infoButton) return;
    infoButton->alpha = show ? switchObjectAnimation.Current() : 0.0f;
    Activate(infoButton, show || infoButton->alpha != 0);
    infoButton->MouseControl(infoButton->alpha > 0.5f);
    const float scale = PixelScale() > 0 ? PixelScale() : 1;
    // Leaves 100 points of the card free: a button 300 wide becomes 260 in a card of 360 points
    // and stays 300 in one of 500. A card narrower than 100 gives 0, not a negative width.
    infoButton->DesignSize.x = std::min(infoButtonWidth_, std::max(0.0f, size.x / scale - 100));
    if (show)
        if (auto* caption = Find<Interface::SpriteText>(infoButton->sceneObject(), "caption"))
            caption->Text(provider.InfoButtonCaption());
}

void InfoView::ColourMenu() {
    auto& styles = Interface::Styles::Instance();
    // Moves towards open count as opened, so the arrow turns as the move starts.
    const bool opened = sliderState == SliderState::OPENED || sliderState == SliderState::HIDE2OPEN ||
                        sliderState == SliderState::CLOSE2OPEN;
    for (auto& [key, button] : menuDict) {
        const bool selected = button->sceneObject()->name() == selectedItem;
        const Engine::Color colour = styles.ColorByKey(selected ? SelectedColorKey : UnselectedColorKey);
        for (auto* child : Kids(button->transform())) {
            Engine::SceneObject* part = child->sceneObject();
            if (part->name() == "background") continue;
            if (auto* coloured = part->GetComponent<Interface::Colored>()) {
                coloured->colorTag = selected ? SelectedColorKey : UnselectedColorKey;
                coloured->color = colour;
            }
            if (part->name() == "arrow") {
                if (auto* arrow = part->GetComponent<Control>()) arrow->alpha = selected ? 1.0f : 0.0f;
                const float angle = opened ? arrowAngleOpened : arrowAngleClosed;
                child->SetLocalRotation(Engine::Quaternion::Euler(0, 0, angle));
            }
        }
    }
}

void InfoView::SizeLayout() {
    const bool portrait = Portrait();
    // OnLayout compares this with Portrait(), because the isPortrait hook can turn the card
    // without a change of size.
    portraitLaidOut_ = portrait;
    const float scale = PixelScale() > 0 ? PixelScale() : 1;
    const Engine::Vector2 points = size / scale;
    const float barHeight = navigationBar ? navigationBar->DesignSize.y : 0;
    if (portrait) {
        if (menuPanel) {
            menuPanel->Anchor = {BOTH_SIDE, MAX_SIDE};
            menuPanel->BorderMin.x = menuPanel->BorderMax.x = 0;
            menuPanel->DesignSize = {0, 56};
        }
        if (sliderPanel) {
            sliderPanel->Anchor = {BOTH_SIDE, MIN_SIDE};
            sliderPanel->BorderMin.x = sliderPanel->BorderMax.x = 0;
            // The slider gets the height that the menu and the title bar leave: with 800 points, a
            // bar of 44 and no overlay it is 700.
            sliderPanel->DesignSize = {0, points.y - 56 - barHeight - BorderOverlay};
        }
        if (slideButtonView) {
            slideButtonView->Anchor = {BOTH_SIDE, MAX_SIDE};
            slideButtonView->DesignSize = {0, 42};
        }
        if (sections) sections->BorderMax = {0, 42};
        if (factView) factView->BorderMin.x = 0;
        arrowAngleOpened = 90;
        arrowAngleClosed = 270;
    } else {
        const float menuWidth = 52;
        if (menuPanel) {
            menuPanel->Anchor = {MIN_SIDE, MIN_SIDE};
            menuPanel->BorderMax.x = 0;
            menuPanel->DesignSize = {menuWidth, points.y - barHeight};
        }
        if (sliderPanel) {
            sliderPanel->Anchor = {MAX_SIDE, BOTH_SIDE};
            // Here the anchors stretch the height, so a border keeps the title bar free, and the
            // width gives way to the menu column: 800 points less 52, with no overlay, are 748.
            sliderPanel->BorderMax.y = barHeight - BorderOverlay;
            sliderPanel->BorderMin.y = 0;
            sliderPanel->DesignSize = {points.x - menuWidth - BorderOverlay, 0};
        }
        if (slideButtonView) {
            slideButtonView->Anchor = {MIN_SIDE, BOTH_SIDE};
            slideButtonView->DesignSize = {42, 0};
        }
        if (sections) sections->BorderMax = {0, 0};
        if (sections) sections->BorderMin = {42, 0};
        if (factView) factView->BorderMin.x = menuWidth;
        arrowAngleOpened = 180;
        arrowAngleClosed = 0;
    }
    if (portrait && sections) sections->BorderMin = {0, 0};
    const bool open = sliderState == SliderState::OPENED || sliderState == SliderState::HIDE2OPEN ||
                      sliderState == SliderState::CLOSE2OPEN;
    sliderPosBegin = sliderPosEnd = open ? 0 : -SliderSize();
    for (auto& [key, button] : menuDict)
        if (auto* arrow = Find<Control>(button->sceneObject(), "arrow"))
            arrow->Anchor = portrait ? std::array<int, 2>{CENTER, MIN_SIDE} : std::array<int, 2>{MAX_SIDE, CENTER};
    if (tableList) tableList->ScreenWidth = points.x - (portrait ? 0 : 52);
    Activate(sliderPortrait, portrait);
    Activate(sliderLandscape, !portrait);
    Activate(menuPortrait, portrait);
    Activate(menuLandscape, !portrait);
}

void InfoView::SliderLayout() {
    if (!sliderPanel) return;
    const float t = switchAnimation.Current();
    const float offset = (1 - t) * sliderPosBegin + t * sliderPosEnd;
    // While the card appears, the panel is held outside: at progress 0 this is minus its size, at
    // 1 it is 0. The smaller value wins, so with a size of 600 and progress 0.5 an open panel
    // stands at -300, while a hidden one stays at -600.
    const float appearance = (_appearanceProgress - 1) * SliderSize();
    if (Portrait()) sliderPanel->BorderMin.y = std::min(offset, appearance);
    else sliderPanel->BorderMax.x = std::min(offset, appearance);
    const bool hiding = sliderState == SliderState::HIDDEN || sliderState == SliderState::OPEN2HIDE ||
                        sliderState == SliderState::CLOSE2HIDE;
    sliderProgress = hiding ? 1 - t : t;
}

void InfoView::FactsLayout() {
    if (!factView) return;
    const float scale = std::max(PixelScale(), 1e-3f);
    if (factText)
        factText->SetExpectedWidth(
            std::max(0.0f, factView->size.x / scale - (factText->BorderMin.x + factText->BorderMax.x)));
    Control* content = infoQuizControl && infoQuizControl->sceneObject()->activeSelf() ? infoQuizControl : nullptr;
    float height = defaultFactViewHeight;
    // An active quiz card counts before the text, and the box does not get lower than its template
    // height. Text of 120 pixels at scale 2 gives 60 + 24 = 84.
    if (content) height = std::max(content->DesignSize.y + content->BorderMin.y + content->BorderMax.y, height);
    else if (factText) height = std::max(factText->_realTextHeight / scale + 24, height);
    factView->DesignSize.y = height;
    // Both factors at 1 give 0, fully in view; if either is 0 the box lies its whole height beyond
    // the edge. A height of 84 with a product of 0.5 gives -42.
    factView->BorderMin.y = (_appearanceProgress * factAnimation.Current() - 1) * height;
}

void InfoView::SubBarLayout() {
    if (!subBar) return;
    const bool portrait = Portrait();
    Activate(subBar, portrait);
    // A product, so the bar is invisible as soon as the card's appearance, its own fade or the
    // object fade is at 0.
    subBar->alpha = _appearanceProgress * subBarAnimation.Current() * switchObjectAnimation.Current();
    const float barHeight = navigationBar ? navigationBar->DesignSize.y : 0;
    const float menuHeight = menuPanel ? menuPanel->DesignSize.y : 0;
    // Puts the bar below title bar and menu once the card is in: with 44, 56 and no overlay this
    // is 100. At progress 0.5 it is 50, and at 0 the bar has moved up by the full 100.
    subBar->BorderMax.y =
        barHeight + menuHeight - 2 * BorderOverlay + (_appearanceProgress - 1) * (barHeight + menuHeight);
}

void InfoView::OnLayout() {
    // The full arrangement runs on a change of size or orientation. The squared length is
    // compared, so a difference below 0.00001 does not count. ResetTitle belongs here because the
    // title's text differs between the orientations.
    const Engine::Vector2 d = size - _prevSize;
    if (d.x * d.x + d.y * d.y >= 1e-10f || portraitLaidOut_ != Portrait()) {
        _prevSize = size;
        SizeLayout();
        MenuLayout();
        ResetTitle();
    }
    const bool portrait = Portrait();
    const float barHeight = navigationBar ? navigationBar->DesignSize.y : 0;
    const float menuExtent = menuPanel ? (portrait ? menuPanel->DesignSize.y : menuPanel->DesignSize.x) : 0;
    // In portrait the menu sits below the title bar, so the bar travels further by the menu's
    // height and both leave the screen together. In landscape the menu leaves sideways on its own.
    if (navigationBar)
        navigationBar->BorderMax.y = (_appearanceProgress - 1) * (barHeight + (portrait ? menuExtent : 0));
    if (menuPanel) {
        if (portrait) {
            menuPanel->BorderMax.y = navigationBar->BorderMax.y + barHeight - BorderOverlay;
            menuPanel->BorderMin.x = 0;
        } else {
            menuPanel->BorderMin.x = (_appearanceProgress - 1) * menuExtent;
        }
    }
    if (mainView) mainView->alpha = switchObjectAnimation.Current();
    if (factView) factView->alpha = switchObjectAnimation.Current();
    StartFactAnimation();
    const float dt = Engine::Time::deltaTime();
    // The three layout methods below read these values, so they are advanced first, and the base
    // class gets its turn once the borders and alphas are set.
    switchAnimation.Update(dt);
    factAnimation.Update(dt);
    switchObjectAnimation.Update(dt);
    subBarAnimation.Update(dt);
    SliderLayout();
    FactsLayout();
    SubBarLayout();
    Panel::OnLayout();
}

} // namespace Morvane::Noctilo::InfoView
