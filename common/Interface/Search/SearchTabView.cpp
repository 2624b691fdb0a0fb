#include "common/Interface/Search/SearchTabView.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SimpleWaitWheel.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchTab.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

namespace {

template <class T>
T* Below(Engine::SceneObject* root, const char* name) {
    if (!root) return nullptr;
    Engine::SceneObject* node = root->FindInDescendantsBreadthFirst(name);
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

void SearchTabView::Awake() {
    Control::Awake();
    _navigationBar = Below<Control>(sceneObject(), "NavigationBar");
    if (!_tabBar) {
        if (auto* own = sceneObject()->Find("TabBar")) _tabBar = own->GetComponent<Control>();
        else if (auto* parent = sceneObject()->parent(); parent && parent->Find("TabBar"))
            _tabBar = parent->Find("TabBar")->GetComponent<Control>();
    }
    _editBar = Below<Control>(sceneObject(), "EditBar");
}

void SearchTabView::Start() {
    if (!started_) FirstFrame();
}

void SearchTabView::FirstFrame() {
    started_ = true;
    ISearchProvider* provider = SearchProvider();
    if (provider) provider->InitTitle(Title());
    if (_editBar) {
        _editText = Below<EditText>(_editBar->sceneObject(), "EditField");
        if (provider && _editText) provider->SetPlaceHolder(_editText);
        if (_editText)
            _editText->OnTextChanged.Subscribe(
                [this](EditText* field, std::string text) { OnSearchTextChanged.Raise(field, std::move(text)); });
        if (auto* back = _editBar->sceneObject()->Find("BackButton")) _editBackButton = back->GetComponent<Button>();
    }
    if (_navigationBar) {
        _navigationBackButton = Below<Button>(_navigationBar->sceneObject(), "BackButton");
        _closeButton = Below<Button>(_navigationBar->sceneObject(), "CloseButton");
        if (_closeButton) _closeButton->sceneObject()->SetActive(Tab() && !Tab()->IsRoot());
        _wheel = Below<SimpleWaitWheel>(_navigationBar->sceneObject(), "WaitWheel");
        if (_wheel) _wheel->sceneObject()->SetActive(false);
    }
    if (auto* watcher = Orientation::Instance())
        orientationHandler_ = watcher->OrientationChanged.Subscribe([this] {
            UpdateListInset(Tab() && Tab()->IsSearchable && _tabBar && _tabBar->sceneObject()->activeSelf());
        });
    for (Button* back : {_editBackButton, _navigationBackButton})
        if (back) back->OnButtonClick.Subscribe([this](Button* b) { BackPressed(b); });
    if (_closeButton) _closeButton->OnButtonClick.Subscribe([this](Button*) { OnCloseButton.Raise(); });
}

void SearchTabView::OnEnableImplMorvane() {
    if (_editText) _editText->returnKeyType = EditText::Search;
}

SearchList* SearchTabView::List() {
    if (!_list) _list = Below<SearchList>(sceneObject(), "List");
    return _list;
}

ISearchProvider* SearchTabView::SearchProvider() const { return _list ? _list->searchProvider : nullptr; }

void SearchTabView::SearchProvider(ISearchProvider* provider) {
    if (SearchList* list = List()) list->searchProvider = provider;
}

SpriteText* SearchTabView::Title() {
    if (!_title && _navigationBar) _title = Below<SpriteText>(_navigationBar->sceneObject(), "Title");
    return _title;
}

const std::shared_ptr<SearchTab>& SearchTabView::Tab() const { return tab_; }

void SearchTabView::Tab(const std::shared_ptr<SearchTab>& tab) {
    if (tab == Tab()) return;
    if (Tab()) Tab()->Loaded.Remove(loadedHandler_);
    tab_ = tab;
    if (_closeButton) _closeButton->sceneObject()->SetActive(tab && !tab->IsRoot());
    SearchList* list = List();
    if (list) list->Tab = tab;
    if (!tab) return;
    loadedHandler_ = tab->Loaded.Add([this] { OnTabUpdated(); });
    tab->Load();
    if (ISearchProvider* provider = SearchProvider()) {
        provider->SetActiveNavigationBar(dynamic_cast<NavigationBar*>(_navigationBar), tab->IsSearchable);
        provider->LocalizeTitle(Title(), tab->Title);
    }
    if (_tabBar) _tabBar->SetActive(tab->IsSearchable);
    if (tab->IsSearchable && _tabBar) UpdateListInset(true);
    if (_editBar) _editBar->SetActive(tab->IsSearchable);
    ResetContent();
}

std::string SearchTabView::SearchText() const { return _editText ? _editText->GetText() : std::string(); }

void SearchTabView::IsEditable(bool value) {
    editable_ = value;
    if (!_editText) return;
    // An editable page has its query field ready for typing, as a desktop search does.
    if (value && _editText->sceneObject()->activeInHierarchy()) _editText->TurnKeyboard(true);
    if (!value && _editText->isFocus) {
        _editText->TurnKeyboard(false);
        if (_editText->isFocus) _editText->OnLoseFocus();
    }
}

void SearchTabView::Shift(float offset) {
    if (!baseKnown_) {
        baseMin_ = BorderMin.x;
        baseMax_ = BorderMax.x;
        baseKnown_ = true;
    }
    BorderMin.x = baseMin_ + offset;
    BorderMax.x = baseMax_ - offset;
}

void SearchTabView::SetText(const std::string& text) {
    if (_editText) _editText->SetText(text);
}

void SearchTabView::ResetContent() {
    if (SearchList* list = List()) {
        list->ResetContent();
        list->ScrollToItem(0, 0, false);
    }
    Layout(get_parent());
}

void SearchTabView::UpdateListInset(bool enabled) {
    SearchList* list = List();
    if (!list) return;
    // Below the list sits either the tab bar (or its safe-zone holder) or, without one showing, the safe area.
    float height = SafeZones::GetInterfaceSafeZoneInsets().bottom;
    if (_safeZoneControl) {
        if (enabled && _safeZoneControl->Anchor[1] == MIN_SIDE)
            height = (_safeZoneControl->DesignSize.y + _safeZoneControl->BorderMin.y) *
                     (_tabBar ? _tabBar->PixelScale() : _safeZoneControl->PixelScale());
    } else if (enabled && _tabBar && _tabBar->Anchor[1] == MIN_SIDE) {
        height = _tabBar->DesignSize.y * _tabBar->PixelScale();
    }
    const float scale = list->PixelScale();
    list->maxInset = scale > 0 ? height / scale : height;
}

void SearchTabView::OnTabUpdated() { ResetContent(); }

void SearchTabView::OnDestroy() {
    if (orientationHandler_ && Orientation::HasInstance())
        Orientation::Instance()->OrientationChanged.Unsubscribe(orientationHandler_);
    orientationHandler_ = 0;
    if (Tab()) Tab()->Loaded.Remove(loadedHandler_);
}

void SearchTabView::BackPressed(Button* sender) {
    const bool queryBack = sender && (sender == _editBackButton || sender == _navigationBackButton);
    if (queryBack && !SearchText().empty()) {
        _editText->SetText("");
        _editText->sceneObject()->SetActive(false);
        _editText->sceneObject()->SetActive(true);
        return;
    }
    OnBackButton.Raise();
}

void SearchTabView::Update() {
    if (_wheel) _wheel->sceneObject()->SetActive(Tab() && !Tab()->IsSearchable && !Tab()->HasLoaded());
}

} // namespace Morvane::Interface
