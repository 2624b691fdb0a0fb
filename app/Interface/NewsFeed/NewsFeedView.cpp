/*
 * Runs the news screen: the list is the base page of _pages, and each article opened lies as a
 * further page over it. Open puts a NewsFeedPanelState on the navigation stack; WillOpen then
 * reads the id from it, and the id stays there until the item is found or given up. Taps, links
 * between articles and requested ids all meet in OnSelectItem, which makes the article page,
 * connects its hooks and pushes it. Back pops one page, or leaves the screen when only the list
 * remains or the screen was opened for one item. OnLayout drives both the slide and the wait for a
 * late item.
 */
#include "app/Interface/NewsFeed/NewsFeedView.h"

#include <cmath>
#include <ctime>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Analytics/Analytics.h"
#include "common/Identifiers/AppIndexingDomainIdentifier.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/LinkOpener.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchDates.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchTab.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Interface/TemplateParts.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Sharing.h"
#include "common/Utils/AppIndexing.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"
#include "sky/Data/SkyObjectKeyText.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

namespace Morvane::Noctilo::NewsFeed {

namespace {

using Interface::Control;
using Interface::SpriteText;
using Interface::NewsFeed::NewsFeedControl;
using Interface::NewsFeed::NewsFeedDetail;
using Interface::NewsFeed::NewsFeedTemplates;
using Launch = Apps::InternalLaunchManager;

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

// A bar button with a glyph, or with a title when the glyph is empty.
Interface::Button* BarButton(Engine::SceneObject* parent, const char* name, const char* glyph, int side, float width) {
    auto* button = Interface::TemplateParts::GlyphButton(parent, name, glyph, side, width, 18);
    button->sceneObject()->GetComponentInChildren<SpriteText>(true)->DesignSize.y = 24;
    return button;
}

// The articles' bar: back at the left, the title (a button to the article's top) in the middle, share and
// close at the right. It lies over the articles and slides in with the first one.
Control* BuildDetailBar(Engine::SceneObject* parent, NewsFeedView* view) {
    auto* bar = Engine::SceneObject::Create("DetailNavigationBar", parent)->AddComponent<Control>();
    bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    // The negative z brings the bar in front of the article pages, which are made under the same
    // parent; the panel's background has a positive z and lies behind.
    bar->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -3));
    bar->DesignSize.y = NewsFeedTemplates::BarHeight;
    NewsFeedTemplates::Fill(bar->sceneObject(), "Background", "Background");
    const float side = NewsFeedTemplates::BarHeight;
    view->_detailBackButton = BarButton(bar->sceneObject(), "BackButton", "\xE2\x80\xB9", Control::MIN_SIDE, side);
    auto* title = BarButton(bar->sceneObject(), "Title", "", Control::CENTER, 200);
    view->_detailTitleButton = title;
    view->_detailTitle = title->sceneObject()->GetComponentInChildren<SpriteText>(true);
    view->_closeButton = BarButton(bar->sceneObject(), "CloseButton", "\xC3\x97", Control::MAX_SIDE, side);
    view->_detailShareButton = BarButton(bar->sceneObject(), "ShareButton", "\xE2\x86\x97", Control::MAX_SIDE, side);
    // Both right-hand buttons hang on the same edge, so the share button is moved in by one button
    // width to stand beside the close button.
    view->_detailShareButton->BorderMax.x = side;
    return bar;
}

// Builds the screen under the template's root. The view is added first, because the parts made
// after it are stored in its fields, where Awake looks for them.
void BuildPanel(Engine::SceneObject& root) {
    auto* view = root.AddComponent<NewsFeedView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Its closing offers the house ads' and server messages' "newsfeed" place.
    view->panelTag = "newsfeed";
    auto* background = NewsFeedTemplates::Fill(&root, "Background", "Background");
    background->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    // The provider is the registry's, taken when the screen wakes.
    view->_newsFeedControl = NewsFeedTemplates::CreateFeedControl(&root, nullptr);
    view->_detailNavigationBar = BuildDetailBar(&root, view);
    NewsFeedTemplates::ApplyStyles(&root);
    // The layer is set last so that it reaches every child built above. A negative number means
    // there is no layer of that name, and the objects then keep the one they have.
    const int layer = Engine::LayerMask::NameToLayer("UI");
    if (layer >= 0) root.SetLayerRecursively(layer);
}

// Local midnight of a date the query names, in UTC.
DateTime LocalMidnightUtc(const Interface::NewsFeed::QueryDate& date) {
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2 and 5. The
    // hour fields stay 0 for midnight, and tm_isdst = -1 lets mktime find out whether summer time
    // applies on that date.
    std::tm local{};
    local.tm_year = date.Year - 1900;
    local.tm_mon = date.Month - 1;
    local.tm_mday = date.Day;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(seconds) * 1000);
}

} // namespace

// Registers the screen's component types with their base types, then BuildPanel under PanelPath,
// the same path by which Open loads the template.
void NewsFeedView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewsFeedView>("Morvane.Noctilo.NewsFeed.NewsFeedView")
        .Inherit<Interface::Panel>();
    Engine::ComponentRegistry::Register<NewsFeedControl>("Morvane.Interface.NewsFeed.NewsFeedControl")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<Interface::NewsFeed::NewsFeedList>("Morvane.Interface.NewsFeed.NewsFeedList")
        .Inherit<Interface::ListControl>();
    Engine::ComponentRegistry::Register<NewsFeedDetail>("Morvane.Interface.NewsFeed.NewsFeedDetail")
        .Inherit<Interface::Control>();
    NewsFeedTemplates::Register();
    Engine::Template::RegisterBuilder(PanelPath, BuildPanel);
}

// Checks the manager and the template before touching either, so a failed call leaves the
// navigation stack as it was. The template is set for the view's type before the state is opened,
// as the panel is made from it.
bool NewsFeedView::Open(const std::optional<std::string>& id, bool externalLaunch) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("NewsFeedView.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(PanelPath);
    if (!original) {
        Engine::Debug::LogError(std::string("NewsFeedView.Open: no template ") + PanelPath);
        return false;
    }
    manager->SetPanelTemplate<NewsFeedView>(original);
    manager->Open(std::make_shared<NewsFeedPanelState>(id, externalLaunch));
    return true;
}

NewsFeedView::NewsFeedView() {
    animationType = Navigation::AnimationType::Bottom;
    canBeMinimized = true;
}

// Defined here, where the search provider's type is complete, as deleting it through its owning
// pointer requires.
NewsFeedView::~NewsFeedView() = default;

// Makes the search once: a second call, or one without a news provider, changes nothing. The
// search is built on a reference to the news provider, and Init comes last so that it finds both
// hooks in place.
void NewsFeedView::PlaceSearchProvider() {
    if (_newsFeedSearchProvider || !_newsFeedProvider) return;
    _newsFeedSearchProvider = std::make_unique<Interface::NewsFeed::NewsFeedSearchProvider>(*_newsFeedProvider);
    // Gives the search the date that the words of a query refer to, reckoned from the current
    // time. The clock is read on each call, so a screen left open past midnight does not keep
    // yesterday's date.
    _newsFeedSearchProvider->NewsFeedNowJd = [](const Interface::SearchItemList&,
                                                const std::vector<std::u16string>& words) {
        const DateTime now = DateTime::FromUnixMilliseconds(Engine::Clock::UtcNowMs());
        return std::optional<DateTime>(
            Interface::NewsFeed::NewsFeedSearchDates::Reference(words, now, LocalMidnightUtc));
    };
    // Collects the names of an item's sky objects, so that a search can match them. An object
    // whose key does not parse is skipped, and one without an English title still adds its local
    // one. A list that ends up empty is left unset.
    _newsFeedSearchProvider->NewsSkyObjectsSearchStrings = [](Service::NewsFeed::NewsFeedItem& item) {
        Interface::NewsFeed::NewsSkyObjectsSearchStrings names;
        auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
        if (!info || !item.SkyObjects) return names;
        std::vector<std::string> titles, english;
        for (const auto& o : *item.SkyObjects) {
            const auto key = Sky::ParseSkyObjectKey(o.Type, o.Id);
            if (!key) continue;
            if (auto t = info->GetTitle(*key)) titles.push_back(*t);
            if (auto e = info->GetEnglishTitle(*key)) english.push_back(*e);
        }
        if (!titles.empty()) names.Titles = std::move(titles);
        if (!english.empty()) names.EnTitles = std::move(english);
        return names;
    };
    _newsFeedSearchProvider->Init();
}

void NewsFeedView::Awake() {
    NavigationPanel::Awake();
    // A provider placed before the screen wakes is kept; the registry is asked only when there is
    // none. The search needs the provider, so it is made right after.
    if (!_newsFeedProvider) _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    PlaceSearchProvider();
    // An item asked for before the list came waits for it; a link into a fresh install would open nothing.
    if (_newsFeedProvider && !itemsId_)
        itemsId_ = _newsFeedProvider->NewsFeedItemsUpdated.Subscribe(
            [this](bool, bool, bool, const Service::NewsFeed::ChangedNews&) {
                // While the wait or a slide runs, the update is passed over: OnOpenTimerFinished
                // and OnShiftAnimationFinished each look the id up again when they end.
                if (_state && _state->IdToOpen && !_openItemTimer.Processing() && !IsSliding()) OpenCustomItem();
            });
    _pages.slide.OnFinish = [this] { OnShiftAnimationFinished(); };
    // The closed article's pictures are no longer held.
    _pages.PageDestroyed = [] { Engine::Resources::UnloadUnusedAssets(); };
    _openItemTimer.OnFinish = [this] { OnOpenTimerFinished(); };
    _pages.Reset(this, _newsFeedControl, _detailNavigationBar);
    if (_newsFeedControl) {
        _newsFeedControl->SelectItem.Subscribe(
            [this](const Service::NewsFeed::NewsFeedItemPtr& item) { OnSelectItem(item, false); });
        _newsFeedControl->Close.Subscribe([this] { Back(); });
        // The list gets a plain pointer and the view keeps ownership, which is why OnDestroy
        // detaches the list before it frees the search. The pointer is null when there is no news
        // provider.
        _newsFeedControl->Init(_newsFeedSearchProvider.get());
    }
    // Wraps a button's action so that clicks during a slide are dropped. A second Push or Pop
    // would otherwise replace the pair of pages that is still moving. The share button is
    // subscribed directly, since its handler makes the same check.
    const auto guarded = [this](Interface::Button* button, std::function<void()> action) {
        if (!button) return;
        button->OnButtonClick.Subscribe([this, action](Interface::Button*) {
            if (IsSliding()) return;
            NewsFeedTemplates::PlayClick();
            action();
        });
    };
    guarded(_detailBackButton, [this] { Back(); });
    // Leaves for the main screen from any depth of articles, unlike the back button, which goes
    // one step. The hook, when set, takes the place of the manager.
    guarded(_closeButton, [this] {
        if (BackToMainScreen) BackToMainScreen();
        else if (auto* manager = Manager()) manager->BackToMainScreen(std::nullopt);
    });
    if (_detailShareButton)
        _detailShareButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnShareButtonClicked(); });
    if (_detailTitle) _detailTitle->Text(Localization::Localize("COMMON_NEWSFEED", "common"));
    if (_detailTitleButton)
        _detailTitleButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            if (auto* top = TopDetail()) top->ScrollToItem(0, 0, true);
        });
    // Both start hidden: the bar is turned on by the first push over the list, and the share
    // button by an item that has an address to share.
    if (_detailShareButton) _detailShareButton->sceneObject()->SetActive(false);
    if (_detailNavigationBar) _detailNavigationBar->sceneObject()->SetActive(false);
}

void NewsFeedView::OnDestroy() {
    // The news provider is not owned by the view and can outlive it, so the handler, which
    // captures this, has to be taken off. The finish handlers below are cleared for the same
    // reason.
    if (_newsFeedProvider && itemsId_) _newsFeedProvider->NewsFeedItemsUpdated.Unsubscribe(itemsId_);
    itemsId_ = 0;
    // The list page may outlive this component by a moment; the search it follows goes with this one.
    if (_newsFeedControl) _newsFeedControl->DetachSearch();
    _newsFeedSearchProvider.reset();
    _pages.slide.OnFinish = nullptr;
    _openItemTimer.OnFinish = nullptr;
    NavigationPanel::OnDestroy();
}

float NewsFeedView::Shift() const { return _pages.Shift(); }

void NewsFeedView::Shift(float v) { _pages.Shift(v); }

void NewsFeedView::Step(float dt) {
    _pages.Step(dt);
    if (_openItemTimer.Processing()) _openItemTimer.Update(dt);
}

void NewsFeedView::OnLayout() {
    NavigationPanel::OnLayout();
    // The animations move with the layout pass, once per call, by the time of the last frame.
    Step(Engine::Time::deltaTime());
    const auto size = get_size(true);
    const float dx = size.x - _prevSize.x, dy = size.y - _prevSize.y;
    // The squares are compared, so a move of the size by 0.00001 or more counts as a change.
    // Hidden pages then have to be placed again: after a change of width from 400 to 600, a page
    // left at -400 would read as a shift of 0.67, and going back to it would start a third of the
    // way in.
    if (_needLayout || dx * dx + dy * dy >= 1e-10f) {
        _needLayout = false;
        _prevSize = size;
        _pages.PlaceHidden(size);
    }
}

// The panel is laid out against its parent before OpenByState, which may push an article at once
// and should find the panel with its size.
void NewsFeedView::WillOpen() {
    NavigationPanel::WillOpen();
    if (_newsFeedControl) _newsFeedControl->SetState();
    Layout(get_parent());
    OpenByState();
}

void NewsFeedView::WillClose() {
    if (_newsFeedControl) {
        _newsFeedControl->TurnKeyboard(false);
        _newsFeedControl->SetVisibilityEditText(false);
    }
    NavigationPanel::WillClose();
}

void NewsFeedView::DidClose() {
    // The wait stops without its last look-up; the id stays in the state for a return to the screen.
    auto finish = std::move(_openItemTimer.OnFinish);
    _openItemTimer.OnFinish = nullptr;
    _openItemTimer.StopAnimation();
    // The handler goes back because only Awake sets it, and the same view may be opened again and
    // need a new wait.
    _openItemTimer.OnFinish = std::move(finish);
    Engine::Resources::UnloadUnusedAssets();
    NavigationPanel::DidClose();
}

void NewsFeedView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // A state of another type leaves _state null; the methods below then see no item to open and
    // no record of open articles.
    _state = std::dynamic_pointer_cast<NewsFeedPanelState>(state);
    // Articles left from an earlier use are closed when the new state has none open. A state that
    // had articles open keeps the pages as they are.
    if (IsDetailOpened() && _state && !_state->OpenedDetails) CloseAllDetails();
    _needLayout = true;
    NavigationPanel::SetState(std::move(state), std::move(ready));
}

// The topmost article, or null when only the list is on the stack. During a slide out this is
// already the page below the leaving one.
NewsFeedDetail* NewsFeedView::TopDetail() const {
    return _pages.Size() > 1 ? dynamic_cast<NewsFeedDetail*>(_pages.Top()) : nullptr;
}

void NewsFeedView::OpenByState() {
    if (!_state || !_state->IdToOpen) return;
    auto* left = dynamic_cast<NewsFeedDetail*>(_pages.Left());
    // The article asked for is already in view, so the request counts as met and is cleared;
    // opening it again would put a second copy on top.
    if (left && left->Item() && left->Item()->ID == *_state->IdToOpen) {
        _state->IdToOpen.reset();
        _state->IsExternalLaunch = false;
        return;
    }
    // Other articles are closed first, so that the requested one lies directly on the list.
    if (IsDetailOpened()) CloseAllDetails();
    OpenCustomItem();
}

// Looks the requested id up in the loaded list. A hit opens the article at once and clears the
// request. A miss after an external launch starts the wait, and any other miss is logged and the
// request dropped.
void NewsFeedView::OpenCustomItem() {
    if (!_state || !_state->IdToOpen || !_newsFeedProvider) return;
    const auto items = _newsFeedProvider->NewsFeedItems();
    if (!items) return; // kept for when the list comes
    const std::string id = *_state->IdToOpen;
    for (const auto& item : *items) {
        if (item && item->ID == id) {
            // Called before the flags are cleared, since OnSelectItem hands IsExternalLaunch on to
            // the article page.
            OnSelectItem(item, true);
            _state->IdToOpen.reset();
            _state->IsExternalLaunch = false;
            return;
        }
    }
    if (_state->IsExternalLaunch) {
        // A wait already running is not started again, so repeated look-ups cannot lengthen it.
        // The animated value itself is not used; only its finish matters.
        if (!_openItemTimer.Processing())
            _openItemTimer.StartAnimation(1.0f, 0.0f, MathLib::Curve::NonLinear, kExternalLaunchWait);
        return;
    }
    Engine::Debug::LogError("NewsFeedView: Item not found [" + id + "]");
    _state->IdToOpen.reset();
    _state->IsExternalLaunch = false;
}

void NewsFeedView::OnOpenTimerFinished() {
    // With the flag cleared, the look-up that follows is the last one: a second miss falls through
    // to the error and drops the id instead of starting another wait.
    if (_state) _state->IsExternalLaunch = false;
    OpenByState();
}

// Opens an article over whatever page is on top, at once for a requested item and with a slide for
// a tap. Without an item, or while a slide runs, nothing happens and nothing is logged.
void NewsFeedView::OnSelectItem(const Service::NewsFeed::NewsFeedItemPtr& item, bool immediateOpening) {
    if (!item || IsSliding()) return;
    // Recorded in the state so that SetState, given this state again, leaves the article pages
    // open.
    if (_state) _state->OpenedDetails = true;
    Metrics::Analytics::LogEvent("NewsFeed", "OpenNews", Metrics::AnalyticsParameters{{"Id", item->ID}});
    AppIndexing::EndAction(AppIndexing::Action::VIEW_ACTION, item->Title,
                           "https://" + AppIndexingDomainIdentifier::AppIndexingDomain() + "/news/" + item->ID);
    NewsFeedTemplates::PlayClick();
    if (_detailShareButton) _detailShareButton->sceneObject()->SetActive(item->ShareURL && !item->ShareURL->empty());
    auto* detail = NewsFeedTemplates::CreateDetail(sceneObject());
    // Made in code, the page starts on the default layer; the screen's cameras draw only the screen's.
    detail->sceneObject()->SetLayerRecursively(sceneObject()->layer());
    detail->ForcedScaleRecursive(forcedScale);
    // Keeps the top of the page clear of the bar, which lies over the articles.
    if (_detailNavigationBar) detail->BorderMax.y = _detailNavigationBar->DesignSize.y;
    if (auto* info = detail->_info) {
        info->_mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
        info->OpenPanelByUrl = [this](int type, const std::string& source, const std::string& id) {
            return OpenPanelByUrl(type, source, id);
        };
        // Three ways to open a link, in order: the hook set on the view, the launch manager, and
        // the plain link opener when neither is there.
        info->OpenLink = [this](const std::string& url, const std::string& source, const std::string& id) {
            if (OpenLink) OpenLink(url, source, id);
            else if (auto* launch = ServiceInitializer::Instance<Launch>())
                launch->OpenUrl(url, source, id, "NewsFeed", "newsfeed");
            else Interface::LinkOpener::Open(url);
        };
        info->PopUpHooks.isObjectSuitable = [](const std::string&, const std::string&) { return true; };
        info->PopUpHooks.objectName = [this](const std::string& type, const std::string& id) {
            return GetObjectName(type, id);
        };
        info->PopUpHooks.eventName = [this](const std::string& id) { return GetEventName(id); };
        // A link to an item that the provider does not have gets no title rather than an empty
        // one.
        info->PopUpHooks.newsTitle = [this](const std::string& id) -> std::optional<std::string> {
            auto linked = _newsFeedProvider ? _newsFeedProvider->NewsFeedItem(id) : nullptr;
            return linked ? linked->Title : std::nullopt;
        };
        // One picture provider serves all article pages. Being static, it outlives each of them,
        // so the plain pointer handed over stays valid.
        static Service::Gallery::GalleryImageProvider gallery(&Service::Gallery::GalleryProvider::Instance());
        info->_galleryPictures = &gallery;
        info->GalleryTagOf = [](const std::string& type, const std::string& id) -> std::optional<std::string> {
            const auto key = Sky::ParseSkyObjectKey(type, id);
            auto* objects = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
            if (!key || !objects) return std::nullopt;
            return objects->GetGalleryTag(*key);
        };
        info->NewsItemById = [this](const std::string& id) {
            return _newsFeedProvider ? _newsFeedProvider->NewsFeedItem(id) : nullptr;
        };
        info->Actions = [this](Service::NewsFeed::NewsFeedItem& news) {
            return _newsFeedProvider ? _newsFeedProvider->GetNewsFeedActions(news) : std::nullopt;
        };
    }
    // The item is set after the hooks, so that they are in place for whatever the page makes from
    // it. A missing state counts as no external launch.
    detail->SetState(item, _state && _state->IsExternalLaunch);
    _pages.Push(detail, immediateOpening, animationCurve, _openingTime);
}

// Opens an item by id with a slide. False means that the provider does not have it, which
// OpenPanelByUrl passes on to its caller.
bool NewsFeedView::OpenNews(const std::string& id) {
    auto item = _newsFeedProvider ? _newsFeedProvider->NewsFeedItem(id) : nullptr;
    if (!item) return false;
    OnSelectItem(item, false);
    return true;
}

// Tries to open a link inside the app. True means that the link is dealt with; false leaves it to
// the caller. The view's own hooks come before the panels registered in InterfaceScript.
bool NewsFeedView::OpenPanelByUrl(int urlType, const std::string& source, const std::string& id) {
    switch (static_cast<Launch::UrlType>(urlType)) {
    case Launch::UrlType::Infographics:
        if (OpenInfographics) return OpenInfographics(id);
        if (auto& open = InterfaceScript::Panels().OpenInfographics) {
            open(id);
            return true;
        }
        // No infographics screen in this build: the link goes on to the launch manager.
        Engine::Debug::LogWarning("NewsFeedView: no infographics screen for [" + id + "]");
        return false;
    case Launch::UrlType::Quiz: {
        // A quiz reached from a banner goes straight to its questions; from any other source it
        // opens at its start stage. The struct is local, so the pointer passed to the opener below
        // holds only during that call.
        const QuizToOpenInfo quiz{id, source == "Banner" ? QuizToOpenInfo::QuizStage::Questions
                                                         : QuizToOpenInfo::QuizStage::Start};
        if (OpenQuiz) OpenQuiz(quiz);
        else if (auto& open = InterfaceScript::Panels().OpenQuizFeed) open(&quiz, false);
        return true;
    }
    case Launch::UrlType::News: return OpenNews(id);
    default: return false;
    }
}

void NewsFeedView::OnShiftAnimationFinished() {
    _pages.Settle();
    // An id that arrived during the slide was passed over then, so it is looked up now that the
    // pages are settled.
    if (_state && _state->IdToOpen) OpenCustomItem();
}

void NewsFeedView::CloseDetail() {
    if (!_pages.Pop(animationCurve, _openingTime)) return;
    // Pop has already taken the leaving page off the stack, so the size counts what stays: list
    // plus one article goes from 2 to 1, and the flag becomes false while the article is still
    // sliding out.
    if (_state) _state->OpenedDetails = _pages.Size() > 1;
}

void NewsFeedView::CloseAllDetails() {
    // With one page on the stack there is nothing to close; an article already on its way out
    // finishes its slide by itself.
    if (_pages.Size() <= 1) return;
    // A slide under way ends here, without its own finish.
    auto finish = std::move(_pages.slide.OnFinish);
    _pages.slide.OnFinish = nullptr;
    _pages.slide.StopAnimation();
    _pages.slide.OnFinish = std::move(finish);
    // After an interrupted push the right page is also the top one, and DropAllButBase takes care
    // of it. After an interrupted pop it is off the stack, so it has to be destroyed here, before
    // right_ is set to another page.
    if (_pages.Right() && _pages.Right() != _pages.Top()) {
        // The page that was sliding out goes now; the stack no longer holds it.
        Engine::Object::Destroy(_pages.Right()->sceneObject());
        _pages.Right(nullptr);
    }
    _pages.DropAllButBase();
    if (_state) _state->OpenedDetails = false;
    // Puts the list fully in view. SwapPages then reads a shift of 0, destroys the former top
    // article and hides the bar.
    Shift(0);
    _pages.SwapPages();
}

void NewsFeedView::Back() {
    // A screen opened for one item is left even with that article open, so the user does not land
    // on a list they never asked for. The hook comes first, then the manager, and Close only when
    // there is neither.
    if ((_state && _state->IsCustomOpening) || _pages.Size() <= 1) {
        // One step back on the navigation stack; closing the panel alone would leave it on the stack.
        if (ClosePanel) ClosePanel();
        else if (auto* manager = Manager()) manager->Back();
        else Close();
        return;
    }
    CloseDetail();
}

void NewsFeedView::OnBackButtonPressed() {
    if (IsSliding()) return;
    NewsFeedTemplates::PlayClick();
    Back();
}

void NewsFeedView::OnShareButtonClicked() {
    if (IsSliding()) return;
    NewsFeedTemplates::PlayClick();
    // With no slide running, the left page is the one in view. If that is the list, the cast gives
    // null and nothing is shared.
    auto* top = dynamic_cast<NewsFeedDetail*>(_pages.Left());
    if (!top || !top->Item()) return;
    const auto& item = *top->Item();
    std::string tags;
    // Tags "moon" and "mars" give "#moon #mars " here, and the loop below takes off the space at
    // the end.
    if (item.Tags)
        for (const auto& tag : *item.Tags) tags += "#" + tag + " ";
    while (!tags.empty() && tags.back() == ' ') tags.pop_back();
    Sharing::Instance().ShareActivity(Localization::Localize("COMMON_SHARING_NEWS_MESSAGE", "common"),
                                      Localization::Localize("COMMON_SHARING_NEWS_SUBJECT", "common"),
                                      item.ShareURL.value_or(""), tags, "", "text/plain");
}

// The title of a sky object for an article's pop-up; no value when the type and id do not form a
// key or the object service is absent.
std::optional<std::string> NewsFeedView::GetObjectName(const std::string& type, const std::string& id) const {
    const auto key = Sky::ParseSkyObjectKey(type, id);
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    if (!key || !info) return std::nullopt;
    return info->GetTitle(*key);
}

// Looks the event up in the calendar and formats its name. Without a calendar, or for an id it
// does not know, there is no value.
std::optional<std::string> NewsFeedView::GetEventName(const std::string& eventId) const {
    auto* calendar = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    if (!calendar) return std::nullopt;
    const auto event = calendar->GetEvent(eventId);
    if (!event) return std::nullopt;
    return Sky::SkyCalculator::DataFormatter(ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>())
        .FormatEventName(&*event);
}

} // namespace Morvane::Noctilo::NewsFeed
