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
    if (!_quizFeedProvider) _quizFeedProvider = ServiceInitializer::Instance<IQuizFeedProvider>();
    // A quiz asked for before the list came waits for it; else a deep link into a fresh install opened nothing.
    if (_quizFeedProvider && !loadedId_)
        loadedId_ = _quizFeedProvider->ItemsLoaded.Subscribe([this](bool ok) {
            if (ok && _state && _state->QuizToOpen && !_openItemTimer.Processing()) OpenByState();
        });
    _shiftAnimation.OnFinish = [this] { OnSlideFinished(); };
    _openItemTimer.OnFinish = [this] {
        if (_state) _state->IsExternalLaunch = false;
        OpenByState();
    };
    if (_quizFeedControl) {
        _quizFeedControls = {_quizFeedControl};
        _leftControl = _quizFeedControl;
        _quizFeedControl->SelectItem.Subscribe(
            [this](const QuizFeedItemPtr& item) { OpenQuiz(item, QuizStage::Start, false); });
        _quizFeedControl->Close.Subscribe([this] { BackAction(); });
    }
    if (_detailBackButton)
        _detailBackButton->OnButtonClick.Subscribe([this](Interface::Button*) {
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
    if (_shareButton) _shareButton->sceneObject()->SetActive(false);
    if (_detailNavigationBar) _detailNavigationBar->sceneObject()->SetActive(false);
}

void QuizFeedView::ScrollDetailToTop() {
    if (auto* top = TopDetail()) top->ScrollToItem(0, 0, true);
}

void QuizFeedView::ShareTopDetail() {
    auto* top = TopDetail();
    if (!top || !top->QuizItem() || top->QuizItem()->Id().empty()) return;
    QuizLook::PlayClick();
    top->Share();
}

void QuizFeedView::OnDestroy() {
    if (_quizFeedProvider && loadedId_) _quizFeedProvider->ItemsLoaded.Unsubscribe(loadedId_);
    loadedId_ = 0;
    _shiftAnimation.OnFinish = nullptr;
    _openItemTimer.OnFinish = nullptr;
    NavigationPanel::OnDestroy();
}

float QuizFeedView::Shift() const {
    const float w = const_cast<QuizFeedView*>(this)->get_size(true).x;
    if (!_leftControl || w == 0) return 0;
    return -_leftControl->BorderMin.x / w;
}

void QuizFeedView::Shift(float v) {
    if (!_leftControl || !_rightControl) return;
    const float w = get_size(true).x;
    _leftControl->BorderMin.x = -w * v;
    _leftControl->BorderMax.x = w * v;
    _rightControl->BorderMin.x = (1 - v) * w;
    _rightControl->BorderMax.x = -(1 - v) * w;
    if (_leftControl == _quizFeedControl && _detailNavigationBar) {
        const float scale = PixelScale() / std::max(1e-6f, _detailNavigationBar->PixelScale());
        _detailNavigationBar->BorderMin.x = (1 - v) * w * scale;
        _detailNavigationBar->BorderMax.x = -(1 - v) * w * scale;
    }
}

void QuizFeedView::Step(float dt) {
    if (_openItemTimer.Processing()) _openItemTimer.Update(dt);
    if (_shiftAnimation.Processing()) Shift(_shiftAnimation.Update(dt));
}

void QuizFeedView::OnLayout() {
    NavigationPanel::OnLayout();
    Step(Engine::Time::deltaTime());
    const auto size = get_size(true);
    if (_needLayout || size.x != _prevSize.x || size.y != _prevSize.y) {
        _needLayout = false;
        _prevSize = size;
        // Hidden levels wait one width to the left.
        for (auto* c : _quizFeedControls) {
            if (!c->sceneObject()->activeSelf()) {
                c->BorderMin.x = -size.x;
                c->BorderMax.x = size.x;
            }
        }
    }
}

void QuizFeedView::WillOpen() {
    NavigationPanel::WillOpen();
    if (_quizFeedControl) _quizFeedControl->Reset();
    Layout(get_parent());
    if (_quizFeedProvider) _quizFeedProvider->Load();
    OpenByState();
}

void QuizFeedView::DidClose() {
    // A running wait ends now, so its last look-up of the quiz happens.
    if (_openItemTimer.Processing()) _openItemTimer.Update(1e9f);
    NavigationPanel::DidClose();
}

void QuizFeedView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    _state = std::dynamic_pointer_cast<QuizPanelState>(state);
    if (IsDetailOpened() && _state && !_state->OpenedDetails) CloseAllDetails();
    if (_quizFeedControl && _quizFeedControl->_list) _quizFeedControl->_list->State(_state);
    _needLayout = true;
    NavigationPanel::SetState(std::move(state), std::move(ready));
}

QuizFeedDetail* QuizFeedView::TopDetail() const {
    return _quizFeedControls.size() > 1 ? dynamic_cast<QuizFeedDetail*>(_quizFeedControls.back()) : nullptr;
}

void QuizFeedView::OpenByState() {
    if (!_state || !_state->QuizToOpen) return;
    const std::string id = _state->QuizToOpen->id;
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
        if (_shareButton) _shareButton->sceneObject()->SetActive(s != QuizStage::Questions && !url.empty());
    });
    _rightControl = detail;
    _quizFeedControls.push_back(detail);
    if (_leftControl == _quizFeedControl && _detailNavigationBar) _detailNavigationBar->sceneObject()->SetActive(true);
    if (skipSlide) {
        Shift(1);
        SwapControls();
    } else {
        Shift(0);
        _shiftAnimation.StartAnimation(1.0f, Shift(), animationCurve, _openingTime);
    }
    QuizLook::ApplyStyles(detail->sceneObject());
}

void QuizFeedView::SwapControls() {
    if (Shift() >= 1 - 1e-4f) {
        if (_leftControl && _rightControl) _leftControl->sceneObject()->SetActive(false);
        if (_rightControl) _leftControl = _rightControl;
        _rightControl = nullptr;
        return;
    }
    if (_rightControl) Engine::Object::Destroy(_rightControl->sceneObject());
    _rightControl = nullptr;
    if (_leftControl == _quizFeedControl && _detailNavigationBar) _detailNavigationBar->sceneObject()->SetActive(false);
}

void QuizFeedView::OnSlideFinished() {
    Shift(_shiftAnimation.target);
    SwapControls();
    if (_state && _state->QuizToOpen) OpenByState();
}

void QuizFeedView::CloseItem() {
    if (IsSliding() || _quizFeedControls.size() <= 1) return;
    _rightControl = _quizFeedControls.back();
    _quizFeedControls.pop_back();
    _leftControl = _quizFeedControls.back();
    if (_state) _state->OpenedDetails = _quizFeedControls.size() > 1;
    _leftControl->sceneObject()->SetActive(true);
    _shiftAnimation.StartAnimation(0.0f, Shift(), animationCurve, _openingTime);
}

void QuizFeedView::CloseAllDetails() {
    if (_quizFeedControls.size() <= 1) return;
    _rightControl = _quizFeedControls.back();
    _quizFeedControls.pop_back();
    _leftControl = _quizFeedControl;
    if (_leftControl) _leftControl->sceneObject()->SetActive(true);
    if (_state) _state->OpenedDetails = false;
    while (_quizFeedControls.size() > 1) {
        Engine::Object::Destroy(_quizFeedControls.back()->sceneObject());
        _quizFeedControls.pop_back();
    }
    _shiftAnimation.StartAnimation(0.0f, 0.0f, animationCurve, 0);
    Shift(0);
    SwapControls();
}

void QuizFeedView::BackAction() {
    if ((_state && _state->IsCustomOpening) || _quizFeedControls.size() <= 1) {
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

void QuizFeedView::OnDetailLink(const std::string& url, const std::string& source, const std::string& id) {
    const auto [type, destination, linkedId] = Apps::InternalLaunchManager::GetUrlParams(url);
    (void)destination;
    if (type == Apps::InternalLaunchManager::UrlType::Quiz && linkedId && _quizFeedProvider) {
        if (auto item = _quizFeedProvider->QuizFeedItem(*linkedId)) {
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
