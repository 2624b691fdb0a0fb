/*
 * Builds the infographics screen in code and runs it as a panel of the navigation stack. A tapped
 * row, or an id carried by the panel state, ends up in SelectItem, which fills the detail view and
 * brings it in. One number drives the movement: shift 0 shows the list, shift 1 the detail, and
 * OnShiftFinished tidies up after a slide. _openId tells an opening from a closing there, so it is
 * changed before the animation starts. RegisterComponentType has to run before Open can use the
 * panel built here.
 */
#include "app/Interface/Infographics/InfographicsFeedView.h"

#include "app/Interface/Infographics/InfographicsFeedList.h"
#include "app/Interface/Infographics/InfographicsView.h"
#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"
#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"
#include "app/Interface/Infographics/Viewer/ProgressControl.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/States.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/TemplateParts.h"
#include "common/Localization/Localization.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo::Infographics {

namespace {

using Interface::Control;
using Interface::SpriteText;
using Interface::NewsFeed::NewsFeedTemplates;
using Quizzes::QuizLook;

// Null when the registry has no navigation manager; Open, Back and CloseToMainScreen each check
// for that.
Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

// Also the width of the bar's buttons and the list's border on the bar's side, so the three stay
// in step.
constexpr float kBarHeight = 48;

Interface::Button* BarButton(Engine::SceneObject* parent, const char* name, const char* glyph, int side) {
    return Interface::TemplateParts::GlyphButton(parent, name, glyph, side, kBarHeight, 20, "");
}

// Makes the whole tree and stores its parts in the view's public pointers. Texts and button
// handlers are not set here: Awake adds them, skipping a pointer that is null.
void BuildPanel(Engine::SceneObject& root) {
    auto* view = root.AddComponent<InfographicsFeedView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* background = NewsFeedTemplates::Fill(&root, "Background", "Background");
    background->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    auto* bar = Engine::SceneObject::Create("NavigationBar", &root)->AddComponent<Control>();
    bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    bar->DesignSize.y = kBarHeight;
    NewsFeedTemplates::Fill(bar->sceneObject(), "Background", "Background");
    view->_backButton = BarButton(bar->sceneObject(), "BackButton", "\xE2\x80\xB9", Control::MIN_SIDE);
    view->_markReadButton = BarButton(bar->sceneObject(), "MarkReadButton", "\xE2\x9C\x93", Control::MAX_SIDE);
    auto* title = Engine::SceneObject::Create("Title", bar->sceneObject())->AddComponent<SpriteText>();
    title->Anchor = {Control::CENTER, Control::CENTER};
    title->font.font = Engine::Font::Default();
    title->BaseCharacterSize(18);
    title->_characterSizeTag = "Title";
    title->colorTag = "Text";
    title->DesignSize = {200, 24};
    title->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    view->_title = title;
    view->_navigationBar = bar;
    auto* list = Engine::SceneObject::Create("List", &root)->AddComponent<InfographicsFeedList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Keeps the rows clear of the navigation bar, which is anchored to this same side.
    list->BorderMax.y = kBarHeight;
    view->_list = list;
    view->_waitWheel = Engine::SceneObject::Create("Wheel", &root)->AddComponent<Control>();
    view->_waitWheel->Anchor = {Control::CENTER, Control::CENTER};
    auto* error = Engine::SceneObject::Create("Error", &root)->AddComponent<SpriteText>();
    error->Anchor = {Control::BOTH_SIDE, Control::CENTER};
    error->font.font = Engine::Font::Default();
    error->BaseCharacterSize(16);
    error->colorTag = "Text";
    error->multiline = true;
    error->DesignSize.y = 80;
    error->BorderMin.x = error->BorderMax.x = 24;
    error->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    view->_errorText = error;
    view->_detailView = InfographicsView::Create(&root);
    // In front of the list and its bar, which it covers while it slides in.
    view->_detailView->transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    // Styles and layer go on last, over the finished tree: a child added below these lines would
    // not get the layer.
    QuizLook::ApplyStyles(&root);
    const int layer = Engine::LayerMask::NameToLayer("UI");
    // A negative number means that no layer is called "UI"; the objects then keep the layer they
    // have.
    if (layer >= 0) root.SetLayerRecursively(layer);
}

} // namespace

// Makes the screen's component types known by name and binds PanelPath to BuildPanel, which is
// where Open's Template::Load gets the panel from.
void InfographicsFeedView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InfographicsFeedView>("Morvane.Noctilo.Infographics.InfographicsFeedView")
        .Inherit<Interface::Panel>();
    Engine::ComponentRegistry::Register<InfographicsFeedList>("Morvane.Noctilo.Infographics.InfographicsFeedList")
        .Inherit<Interface::ListControl>();
    Engine::ComponentRegistry::Register<InfographicsView>("Morvane.Noctilo.Infographics.InfographicsView")
        .Inherit<Interface::Control>();
    // The slide viewer's parts, so that a template can name them and set their values.
    Engine::ComponentRegistry::Register<Point>("Morvane.Noctilo.Point").Inherit<Interface::Control>();
    // The strings are the names templates use for these values, so renaming one breaks the
    // templates that set it, while the C++ member behind it can be renamed freely.
    Engine::ComponentRegistry::Register<ProgressControl>("Morvane.Noctilo.ProgressControl")
        .Inherit<Interface::Control>()
        .Field("pointTemplate", &ProgressControl::pointTemplate)
        .Field("offset", &ProgressControl::offset);
    Engine::ComponentRegistry::Register<InfographicsFullscreenPicture>("Morvane.Noctilo.InfographicsFullscreenPicture")
        .Inherit<Interface::Control>()
        .Field<float>("scrollSpeedCoef", &InfographicsFullscreenPicture::scrollSpeedCoef)
        .Field("progressUpperOffset", &InfographicsFullscreenPicture::progressUpperOffset)
        .Field("animationDuration", &InfographicsFullscreenPicture::animationDuration);
    Engine::ComponentRegistry::Register<InfographicsPictureView>("Morvane.Noctilo.InfographicsPictureView")
        .Inherit<Interface::Control>()
        .Field<float>("_animationDuration", &InfographicsPictureView::_animationDuration)
        .Field("defaultBackgroundAlpha", &InfographicsPictureView::defaultBackgroundAlpha);
    Quizzes::QuizTemplates::Register();
    Engine::Template::RegisterBuilder(PanelPath, BuildPanel);
}

// False, with an error in the log, when the manager or the template is absent. True means only
// that the request was passed on: an unknown id shows up later, in TryCustomOpening.
bool InfographicsFeedView::Open(const std::optional<std::string>& id) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("InfographicsFeedView.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(PanelPath);
    if (!original) {
        Engine::Debug::LogError(std::string("InfographicsFeedView.Open: no template ") + PanelPath);
        return false;
    }
    // The manager is given the panel's template before it is asked to open a state that needs that
    // panel.
    manager->SetPanelTemplate<InfographicsFeedView>(original);
    manager->Open(std::make_shared<InfographicsPanelState>(id));
    return true;
}

InfographicsFeedView::InfographicsFeedView() {
    animationType = Navigation::AnimationType::Bottom;
    canBeMinimized = true;
}

InfographicsFeedView::~InfographicsFeedView() = default;

// Clearing connected_ makes Connect run again for the new feed. Called before Awake, this also
// keeps Awake from making a feed of its own.
void InfographicsFeedView::Feed(std::unique_ptr<InfographicsFeedProvider> feed) {
    _feed = std::move(feed);
    connected_ = false;
    Connect();
}

void InfographicsFeedView::Awake() {
    NavigationPanel::Awake();
    // The lambdas set in this method capture this; OnDestroy clears this one.
    _shiftAnimation.OnFinish = [this] { OnShiftFinished(); };
    if (_waitWheel) _waitWheel->sceneObject()->SetActive(true);
    if (_errorText) {
        _errorText->Text(Localization::Localize("INFOGRAPHICS_REQUEST_ERROR"));
        _errorText->sceneObject()->SetActive(false);
    }
    if (!_feed) _feed = std::make_unique<InfographicsFeedProvider>(States::StatesProvider().get());
    if (_title) _title->Text(Localization::Localize("INFOGRAPHICSLIST_TITLE"));
    if (_backButton) _backButton->OnButtonClick.Subscribe([this](Interface::Button*) { Back(); });
    if (_markReadButton) _markReadButton->OnButtonClick.Subscribe([this](Interface::Button*) { MarkAllRead(); });
    if (_list) {
        _list->OnSelectItem.Subscribe([this](const InfographicsFeedItemPtr& item) { SelectItem(item, false); });
        _list->OnLoadMore.Subscribe([this](Interface::LoadMoreListItem* row, const std::string& cursor) {
            Engine::Debug::Log("InfographicsFeedView.cs: LoadMoreInfographics");
            if (row) row->StartWait();
            if (_feed) _feed->RefreshItems(cursor);
        });
    }
    if (_detailView) {
        // The detail's back button takes the same route as the bar's, so a screen opened for one
        // infographic is left from there too.
        _detailView->BackButtonClick.Subscribe([this] { Back(); });
        _detailView->CloseButtonClick.Subscribe([this] { CloseToMainScreen(); });
        _detailView->sceneObject()->SetActive(false);
    }
    Connect();
}

// Ties the feed to the screen once: Awake and Feed both call it, and connected_ turns the second
// call into nothing. Without a feed it does nothing and can be called again later.
void InfographicsFeedView::Connect() {
    if (connected_ || !_feed) return;
    connected_ = true;
    loadedId_ = _feed->ItemsLoaded.Subscribe([this](bool ok) {
        if (_waitWheel) _waitWheel->sceneObject()->SetActive(false);
        // The error shows only when there is nothing else to show: a failed refresh with 20
        // entries already loaded leaves the list as it is.
        if (_errorText) _errorText->sceneObject()->SetActive(!ok && _feed->Items().empty());
    });
    countId_ = _feed->NewItemsCountChanged.Subscribe([this](int count) { UpdateMarkRead(count); });
    if (_list) _list->Init(_feed.get());
    if (_detailView) _detailView->Init(_feed.get());
}

void InfographicsFeedView::OnDestroy() {
    if (_feed) {
        _feed->ItemsLoaded.Unsubscribe(loadedId_);
        _feed->NewItemsCountChanged.Unsubscribe(countId_);
        // 0 stands for no single-item request waiting; otherwise its handler, which captures this,
        // must go as well.
        if (singleId_) _feed->SingleItemLoaded.Unsubscribe(singleId_);
    }
    singleId_ = 0;
    // The list and the view hold the feed; they let go of it before it goes.
    if (_list) _list->Init(nullptr);
    _shiftAnimation.OnFinish = nullptr;
    NavigationPanel::OnDestroy();
}

void InfographicsFeedView::UpdateMarkRead(int count) {
    if (_markReadButton) _markReadButton->sceneObject()->SetActive(count > 0);
}

// Reads the shift back from the list's border instead of storing it. With a width of 400 and a
// border of -100 it gives 0.25. Without a list or a width it gives 0, which also avoids dividing
// by zero.
float InfographicsFeedView::Shift() const {
    const float w = const_cast<InfographicsFeedView*>(this)->get_size(true).x;
    if (!_list || w == 0) return 0;
    return -_list->BorderMin.x / w;
}

// Moves both halves by opposite borders, which keeps their widths. At a width of 400 and a shift
// of 0.25 the list goes 100 to the left and the detail starts 300 from the left edge. At 0 the
// list has no borders, at 1 the detail has none.
void InfographicsFeedView::Shift(float v) {
    const float w = get_size(true).x;
    for (Control* c : {static_cast<Control*>(_list), _navigationBar}) {
        if (!c) continue;
        c->BorderMin.x = -v * w;
        c->BorderMax.x = v * w;
    }
    if (_detailView) {
        _detailView->BorderMin.x = (1 - v) * w;
        _detailView->BorderMax.x = -(1 - v) * w;
    }
}

// Advances a running slide by dt; at rest it leaves the borders alone. OnLayout calls it, so the
// slide moves only while the panel is laid out.
void InfographicsFeedView::Step(float dt) {
    if (_shiftAnimation.Processing()) Shift(_shiftAnimation.Update(dt));
}

void InfographicsFeedView::OnLayout() {
    NavigationPanel::OnLayout();
    Step(Engine::Time::deltaTime());
}

// Puts the screen back to its list before it appears, then asks the feed for entries and, if the
// state names an infographic, goes straight to it.
void InfographicsFeedView::WillOpen() {
    NavigationPanel::WillOpen();
    // Sets the button from the count the feed has now, as the event reports only later changes.
    if (_feed) UpdateMarkRead(_feed->NewItemCount());
    if (_detailView) _detailView->Reset();
    if (_list) _list->NeedFullLayout();
    // Laid out before TryCustomOpening, whose Shift turns the panel's width into borders.
    Layout(get_parent());
    if (_feed) _feed->Load();
    if (_state && _state->IdToOpen) TryCustomOpening(true);
}

// Closes an open detail without a slide, so that the panel is left at shift 0 with its list active
// for the next opening.
void InfographicsFeedView::DidClose() {
    if (_openId) CloseDetail(true);
    NavigationPanel::DidClose();
    Engine::Resources::UnloadUnusedAssets();
}

void InfographicsFeedView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // Null for a state of another type, and the screen then acts as if opened for its list. The
    // cast comes first because state is moved from below.
    _state = std::dynamic_pointer_cast<InfographicsPanelState>(state);
    if (_list) _list->SetState(_state);
    NavigationPanel::SetState(std::move(state), std::move(ready));
}

// Opens an infographic in the detail view. The call is dropped for a null item, during a slide, or
// when that infographic is open already, so a double tap starts one slide.
void InfographicsFeedView::SelectItem(const InfographicsFeedItemPtr& item, bool immediately) {
    if (!item || IsSliding() || (_openId && *_openId == item->Id())) return;
    _openId = item->Id();
    if (_detailView) {
        _detailView->Reset();
        // Active before the load: LoadInfographics drops an answer that arrives while the view is
        // inactive.
        _detailView->sceneObject()->SetActive(true);
        _detailView->alpha = 1;
        _detailView->LoadInfographics(item);
    }
    if (immediately) {
        // No animation runs here, so OnShiftFinished will not be called; the list and bar are
        // hidden on the spot.
        Shift(1);
        for (Control* c : {static_cast<Control*>(_list), _navigationBar})
            if (c) c->sceneObject()->SetActive(false);
    } else {
        // Starts with the detail one full width to the right, then runs from 0 to 1.
        Shift(0);
        _shiftAnimation.StartAnimation(1.0f, 0.0f, animationCurve, _openingTime);
    }
}

void InfographicsFeedView::CloseDetail(bool immediately) {
    // Cleared first: OnShiftFinished takes an empty _openId to mean that a close has ended.
    _openId.reset();
    // They were hidden when the detail had fully arrived and must be back before it moves away.
    for (Control* c : {static_cast<Control*>(_list), _navigationBar})
        if (c) c->sceneObject()->SetActive(true);
    Shift(1);
    if (immediately) {
        Shift(0);
        // A zero-length run ends at once, so its end hides the detail before this returns.
        _shiftAnimation.StartAnimation(0.0f, 0.0f, animationCurve, 0);
    } else {
        _shiftAnimation.StartAnimation(0.0f, 1.0f, animationCurve, _openingTime);
    }
}

void InfographicsFeedView::OnShiftFinished() {
    // Lands exactly on the end value, whatever the last step gave.
    Shift(_shiftAnimation.target);
    if (!_openId) {
        // A close has ended.
        if (_detailView) _detailView->sceneObject()->SetActive(false);
        // TryCustomOpening leaves the id in the state while another infographic is open; now it
        // gets its turn.
        TryCustomOpening(false);
    } else {
        for (Control* c : {static_cast<Control*>(_list), _navigationBar})
            if (c) c->sceneObject()->SetActive(false);
    }
}

// Opens the infographic named by the state. The detail is shown at once, before the entry is
// found, so the list does not flash up first. An entry in the feed opens directly; otherwise it is
// requested on its own, and if that fails the list comes back.
void InfographicsFeedView::TryCustomOpening(bool immediately) {
    if (!_state || !_state->IdToOpen || _openId || !_feed) return;
    if (_detailView) {
        _detailView->sceneObject()->SetActive(true);
        _detailView->alpha = 1;
    }
    for (Control* c : {static_cast<Control*>(_list), _navigationBar})
        if (c) c->sceneObject()->SetActive(false);
    Shift(1);
    const std::string id = *_state->IdToOpen;
    // Taken once, so coming back to this state later opens the list. IsCustomOpening stays set and
    // still steers Back.
    _state->IdToOpen.reset();
    // The entry FindMoreInfographics returns is passed over, even if its id matches.
    for (const auto& item : _feed->Items())
        if (item && item != _feed->FindMoreInfographics() && item->Id() == id) {
            SelectItem(item, immediately);
            return;
        }
    // Only the newest request may open something; the handler of an earlier one is dropped.
    if (singleId_) _feed->SingleItemLoaded.Unsubscribe(singleId_);
    // The event carries just a success flag, so the feed's entries are searched again. The handler
    // removes itself first: it serves a single answer.
    singleId_ = _feed->SingleItemLoaded.Subscribe([this, id, immediately](bool ok) {
        _feed->SingleItemLoaded.Unsubscribe(singleId_);
        singleId_ = 0;
        if (ok) {
            for (const auto& item : _feed->Items())
                if (item && item != _feed->FindMoreInfographics() && item->Id() == id) {
                    SelectItem(item, immediately);
                    return;
                }
        }
        Engine::Debug::LogWarning("InfographicsFeedView: infographic not found [" + id + "]");
        CloseDetail(true);
    });
    // Requested after subscribing, so an answer given during this call is heard too.
    _feed->Load(id);
}

// Closes the detail, or leaves the screen when no detail is open or the screen was opened for one
// infographic. During a slide or a viewer animation the press is ignored, without a click sound.
void InfographicsFeedView::Back() {
    if (IsSliding() || (_detailView && _detailView->PictureViewAnimating())) return;
    QuizLook::PlayClick();
    if ((_state && _state->IsCustomOpening) || !_openId) {
        // One step back on the navigation stack; closing the panel alone would leave it on the stack.
        if (ClosePanel) ClosePanel();
        else if (auto* manager = Manager()) manager->Back();
        else NavigationPanel::Close();
        return;
    }
    CloseDetail(false);
}

// Skips the list, however the detail was opened; a BackToMainScreen callback, if set, replaces the
// navigation manager.
void InfographicsFeedView::CloseToMainScreen() {
    if (IsSliding() || (_detailView && _detailView->PictureViewAnimating())) return;
    QuizLook::PlayClick();
    if (BackToMainScreen) BackToMainScreen();
    else if (auto* manager = Manager()) manager->BackToMainScreen(std::nullopt);
}

// Works from the top layer down: first the slide viewer, then whatever Back does. While the viewer
// animates, the press is swallowed and does not reach the layer below.
void InfographicsFeedView::OnBackButtonPressed() {
    if (_detailView && _detailView->PictureViewShown()) {
        if (!_detailView->PictureViewAnimating()) _detailView->HidePictureView();
        return;
    }
    Back();
}

void InfographicsFeedView::MarkAllRead() {
    QuizLook::PlayClick();
    Metrics::Analytics::LogEvent("InfographicsFeed", "MarkAllAsRead");
    // The button is not hidden here; that happens in UpdateMarkRead once the feed reports a count
    // of 0.
    if (_feed) _feed->MarkAllAsRead();
}

} // namespace Morvane::Noctilo::Infographics
