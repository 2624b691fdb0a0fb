/*
 * Runs the quiz screen as a stack of pages, with the quiz list as base and one detail above it per
 * opened quiz. Open puts a QuizPanelState on the navigation stack; SetState keeps that state and
 * OpenByState turns the quiz it names into an OpenQuiz call. QuizToOpen stays in the state while
 * the list is empty or an external launch is being waited for, and the load event, the timer or
 * the end of a slide tries it again. OnLayout drives slides and the wait through Step. OpenQuiz
 * and CloseItem do nothing while a slide runs.
 */
#include "app/Quizzes/QuizFeed/QuizFeedView.h"

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Quizzes/QuizFeed/QuizFeedList.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo::Quizzes {

namespace {

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

} // namespace

void QuizFeedView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<QuizFeedView>("Morvane.Noctilo.Quizzes.QuizFeedView")
        .Inherit<Interface::Panel>();
    Engine::ComponentRegistry::Register<QuizFeedControl>("Morvane.Noctilo.Quizzes.QuizFeedControl")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<QuizFeedList>("Morvane.Noctilo.Quizzes.QuizFeedList")
        .Inherit<Interface::ListControl>();
    Engine::ComponentRegistry::Register<QuizFeedDetail>("Morvane.Noctilo.Quizzes.QuizFeedDetail")
        .Inherit<Interface::Control>();
    QuizTemplates::Register();
}

// Both failures return before the navigation stack is touched, so false means that the screen on
// show has not changed.
bool QuizFeedView::Open(const QuizToOpenInfo* quiz, bool externalLaunch) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("QuizFeedView.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(QuizTemplates::PanelPath);
    if (!original) {
        Engine::Debug::LogError(std::string("QuizFeedView.Open: no template ") + QuizTemplates::PanelPath);
        return false;
    }
    // The template is registered under the view's type first, since the state opened next names
    // its screen only by that type.
    manager->SetPanelTemplate<QuizFeedView>(original);
    // Opened for one quiz, back leaves the screen rather than showing the list.
    auto state = std::make_shared<QuizPanelState>(quiz ? std::optional(*quiz) : std::nullopt, externalLaunch);
    manager->Open(state);
    return true;
}

QuizFeedView::QuizFeedView() {
    animationType = Navigation::AnimationType::Bottom;
    canBeMinimized = true;
}

void QuizFeedView::Awake() {
    NavigationPanel::Awake();
    // A provider handed over through FeedProvider before Awake is kept; the service is only the
    // fallback.
    if (!_quizFeedProvider) _quizFeedProvider = ServiceInitializer::Instance<IQuizFeedProvider>();
    // A quiz asked for before the list came waits for it; else a deep link into a fresh install opened nothing.
    if (_quizFeedProvider && !loadedId_)
        loadedId_ = _quizFeedProvider->ItemsLoaded.Subscribe([this](bool ok) {
            // During the external-launch wait a finished load opens nothing here; the timer's own
            // end does the look-up.
            if (ok && _state && _state->QuizToOpen && !_openItemTimer.Processing()) OpenByState();
        });
    _pages.slide.OnFinish = [this] { OnSlideFinished(); };
    _openItemTimer.OnFinish = [this] {
        // Cleared first so that a second miss is logged and dropped in OpenByState; left set, it
        // would start the five-second wait again.
        if (_state) _state->IsExternalLaunch = false;
        OpenByState();
    };
    _pages.Reset(this, _quizFeedControl, _detailNavigationBar);
    if (_quizFeedControl) {
        _quizFeedControl->SelectItem.Subscribe(
            [this](const QuizFeedItemPtr& item) { OpenQuiz(item, QuizStage::Start, false); });
        _quizFeedControl->Close.Subscribe([this] { BackAction(); });
    }
    if (_detailBackButton)
        _detailBackButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            // BackAction leaves the screen without looking at the slide when the panel was opened
            // for one quiz, so the tap has to be stopped here, before the click sounds.
            if (IsSliding()) return;
            QuizLook::PlayClick();
            BackAction();
        });
    if (_detailTitle) _detailTitle->Text(Localization::Localize("QUIZ_TITLE"));
    if (_detailTitleButton)
        _detailTitleButton->OnButtonClick.Subscribe([this](Interface::Button*) { ScrollDetailToTop(); });
    if (_closeButton)
        _closeButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            if (BackToMainScreen) BackToMainScreen();
            else if (auto* manager = Manager()) manager->BackToMainScreen(std::nullopt);
        });
    if (auto* share = dynamic_cast<Interface::Button*>(_shareButton))
        share->OnButtonClick.Subscribe([this](Interface::Button*) { ShareTopDetail(); });
    // Stays hidden until a detail reports a page that has a link to share.
    if (_shareButton) _shareButton->sceneObject()->SetActive(false);
    if (_detailNavigationBar) _detailNavigationBar->sceneObject()->SetActive(false);
}

void QuizFeedView::ScrollDetailToTop() {
    if (auto* top = TopDetail()) top->ScrollToItem(0, 0, true);
}

void QuizFeedView::ShareTopDetail() {
    auto* top = TopDetail();
    // With only the list on screen, or a quiz without an id, the tap is ignored and makes no
    // sound.
    if (!top || !top->QuizItem() || top->QuizItem()->Id().empty()) return;
    QuizLook::PlayClick();
    top->Share();
}

void QuizFeedView::OnDestroy() {
    // The handler captures this, so it must not outlive the view. The id belongs to the provider
    // that was in place during Awake.
    if (_quizFeedProvider && loadedId_) _quizFeedProvider->ItemsLoaded.Unsubscribe(loadedId_);
    loadedId_ = 0;
    _pages.slide.OnFinish = nullptr;
    _openItemTimer.OnFinish = nullptr;
    NavigationPanel::OnDestroy();
}

float QuizFeedView::Shift() const { return _pages.Shift(); }

void QuizFeedView::Shift(float v) { _pages.Shift(v); }

void QuizFeedView::Step(float dt) {
    // The timer goes before the pages, so a quiz opened by its end is already on the stack when
    // the pages advance.
    if (_openItemTimer.Processing()) _openItemTimer.Update(dt);
    _pages.Step(dt);
}

void QuizFeedView::OnLayout() {
    NavigationPanel::OnLayout();
    Step(Engine::Time::deltaTime());
    const auto size = get_size(true);
    // Hidden pages are placed again only after a new state or a change of size, not on each layout
    // pass.
    if (_needLayout || size.x != _prevSize.x || size.y != _prevSize.y) {
        _needLayout = false;
        _prevSize = size;
        _pages.PlaceHidden(size);
    }
}

void QuizFeedView::WillOpen() {
    NavigationPanel::WillOpen();
    if (_quizFeedControl) _quizFeedControl->Reset();
    Layout(get_parent());
    if (_quizFeedProvider) _quizFeedProvider->Load();
    // Opens the quiz at once if the provider already holds its list; otherwise the request stays
    // in the state for ItemsLoaded.
    OpenByState();
}

void QuizFeedView::DidClose() {
    // A running wait ends now, so its last look-up of the quiz happens.
    if (_openItemTimer.Processing()) _openItemTimer.Update(1e9f);
    NavigationPanel::DidClose();
}

void QuizFeedView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // A state of another kind gives null here, and OpenByState then does nothing.
    _state = std::dynamic_pointer_cast<QuizPanelState>(state);
    // Details left over from the previous state are dropped when the new one was saved at the
    // list.
    if (IsDetailOpened() && _state && !_state->OpenedDetails) CloseAllDetails();
    if (_quizFeedControl && _quizFeedControl->_list) _quizFeedControl->_list->State(_state);
    _needLayout = true;
    // The pointer is moved away last because the cast above still needs it.
    NavigationPanel::SetState(std::move(state), std::move(ready));
}

QuizFeedDetail* QuizFeedView::TopDetail() const {
    // The base page is the list, so a stack of one has no detail to return.
    return _pages.Size() > 1 ? dynamic_cast<QuizFeedDetail*>(_pages.Top()) : nullptr;
}

// Tries to meet the request in the state. It is cleared once the quiz is handed to OpenQuiz, is
// already on top, or is reported as not found; the early returns for an empty list and for the
// wait keep it.
void QuizFeedView::OpenByState() {
    if (!_state || !_state->QuizToOpen) return;
    const std::string id = _state->QuizToOpen->id;
    // The quiz is already on screen: its page is left as it is, at whatever stage the user has
    // reached, and the requested stage is not applied.
    if (auto* top = TopDetail(); top && top->QuizItem() && top->QuizItem()->Id() == id) {
        _state->QuizToOpen.reset();
        _state->IsExternalLaunch = false;
        return;
    }
    if (IsDetailOpened()) CloseAllDetails();
    if (!_quizFeedProvider || _quizFeedProvider->Items().empty()) return; // waits for the list
    if (auto item = _quizFeedProvider->QuizFeedItem(id)) {
        OpenQuiz(item, _state->QuizToOpen->stage, true);
    } else if (_state->IsExternalLaunch) {
        // Only the end of this run matters. Returning here skips the reset below, so OnFinish
        // still finds the quiz to look up.
        _openItemTimer.StartAnimation(1.0f, 0.0f, MathLib::Curve::NonLinear, kExternalLaunchWait);
        return;
    } else {
        Engine::Debug::LogError("QuizFeedView: Item not found [" + id + "]");
    }
    _state->QuizToOpen.reset();
    _state->IsExternalLaunch = false;
}

void QuizFeedView::OpenQuiz(const QuizFeedItemPtr& item, QuizStage stage, bool skipSlide) {
    if (!item || IsSliding()) return;
    // Recorded in the state so that SetState does not close the details when the same state comes
    // back.
    if (_state) _state->OpenedDetails = true;
    QuizLook::PlayClick();
    QuizFeedDetail* detail = CreateDetail ? CreateDetail(sceneObject()) : QuizTemplates::CreateDetail(sceneObject());
    if (!detail) return;
    // Made in code, the detail starts on the default layer; the screen's cameras draw only the screen's.
    detail->sceneObject()->SetLayerRecursively(sceneObject()->layer());
    detail->ForcedScaleRecursive(forcedScale);
    // Below the details' bar.
    if (_detailNavigationBar) detail->BorderMax.y = _detailNavigationBar->DesignSize.y;
    if (_quizFeedProvider) detail->FeedProvider(_quizFeedProvider);
    detail->Init(item, stage);
    detail->OpenPanelByUrl.Subscribe([this](const std::string& url, const std::string& source, const std::string& id) {
        OnDetailLink(url, source, id);
    });
    detail->PageSelected.Subscribe([this](QuizStage s, const std::string& url) {
        // Sharing is offered only outside the questions and only when the page has a link.
        if (_shareButton) _shareButton->sceneObject()->SetActive(s != QuizStage::Questions && !url.empty());
    });
    // OpenByState passes skipSlide as true, so a requested quiz appears at once, while taps and
    // links slide in.
    _pages.Push(detail, skipSlide, animationCurve, _openingTime);
    QuizLook::ApplyStyles(detail->sceneObject());
}

void QuizFeedView::OnSlideFinished() {
    _pages.Settle();
    if (_state && _state->QuizToOpen) OpenByState();
}

void QuizFeedView::CloseItem() {
    if (IsSliding() || _pages.Size() <= 1) return;
    // Written before the pop, so the size still counts the page that leaves: 3 (list and two
    // quizzes) leaves a detail open and gives true, 2 gives false.
    if (_state) _state->OpenedDetails = _pages.Size() > 2;
    _pages.Pop(animationCurve, _openingTime);
}

void QuizFeedView::CloseAllDetails() {
    if (_pages.Size() <= 1) return;
    if (_state) _state->OpenedDetails = false;
    _pages.DropAllButBase();
    // Unlike CloseItem, this also runs in the middle of a slide, so the slide is restarted from 0
    // to 0 with no duration.
    _pages.slide.StartAnimation(0.0f, 0.0f, animationCurve, 0);
    Shift(0);
    _pages.SwapPages();
}

void QuizFeedView::BackAction() {
    // A panel opened for one quiz is left at once, even from a second quiz stacked by a link.
    if ((_state && _state->IsCustomOpening) || _pages.Size() <= 1) {
        // One step back on the navigation stack; closing the panel alone would leave it on the stack.
        if (ClosePanel) ClosePanel();
        else if (auto* manager = Manager()) manager->Back();
        else Close();
        return;
    }
    CloseItem();
}

void QuizFeedView::OnBackButtonPressed() {
    if (IsSliding()) return;
    QuizLook::PlayClick();
    BackAction();
}

// Tries targets inside the app first: a quiz the provider holds, then an infographic. A quiz it
// does not hold, or an infographic with no handler set, falls through to the check on outgoing
// links.
void QuizFeedView::OnDetailLink(const std::string& url, const std::string& source, const std::string& id) {
    const auto [type, destination, linkedId] = Apps::InternalLaunchManager::GetUrlParams(url);
    (void)destination;
    if (type == Apps::InternalLaunchManager::UrlType::Quiz && linkedId && _quizFeedProvider) {
        if (auto item = _quizFeedProvider->QuizFeedItem(*linkedId)) {
            // A banner leads straight to the questions; other sources begin at the start page.
            OpenQuiz(item, source == "Banner" ? QuizStage::Questions : QuizStage::Start, false);
            return;
        }
    }
    if (type == Apps::InternalLaunchManager::UrlType::Infographics && linkedId && !linkedId->empty()) {
        if (auto& open = InterfaceScript::Panels().OpenInfographics) {
            open(*linkedId);
            return;
        }
    }
    // Shown content may only lead to the web and the maker's own apps.
    if (!Interface::NewsFeed::IsOpenableArticleLink(url)) {
        Engine::Debug::LogWarning("QuizFeedView: link not opened [" + url + "]");
        return;
    }
    if (OpenLink) {
        OpenLink(url, source, id);
    } else if (auto* launch = ServiceInitializer::Instance<Apps::InternalLaunchManager>()) {
        launch->OpenUrl(url, source, id, "QuizFeed", "quizfeed");
    }
}

} // namespace Morvane::Noctilo::Quizzes
