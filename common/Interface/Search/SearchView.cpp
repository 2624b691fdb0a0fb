#include "common/Interface/Search/SearchView.h"

#include <algorithm>

#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SafeZoneControl.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Interface/Search/SearchStyle.h"
#include "common/Interface/Search/SearchTab.h"
#include "common/Interface/Search/SearchTabView.h"
#include "common/Interface/Search/SortView.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

void SearchView::Awake() {
    Panel::Awake();
    _shiftAnimation.OnFinish = [this] { OnShiftFinish(); };
    _shift = 0;
}

void SearchView::Start() {
    if (!started_) FirstFrame();
}

void SearchView::SearchProvider(ISearchProvider* provider) {
    _searchProvider = provider;
    for (SearchTabView* page : {_currentTab, _nextTab})
        if (page) page->SearchProvider(provider);
}

SearchList* SearchView::CurrentList() const { return _currentTab ? _currentTab->List() : nullptr; }

void SearchView::Remember(const std::shared_ptr<SearchTab>& tab) {
    if (tab) known_[tab.get()] = tab;
}

std::shared_ptr<SearchTab> SearchView::Known(const SearchTab* tab) const {
    auto it = known_.find(tab);
    return it == known_.end() ? nullptr : it->second.lock();
}

void SearchView::Show(SearchTabView* page, const std::shared_ptr<SearchTab>& tab) {
    Remember(tab);
    page->Tab(tab);
}

void SearchView::FirstFrame() {
    started_ = true;
    if (!_currentTab || !_nextTab) {
        auto pages = sceneObject()->GetComponentsInDescendants<SearchTabView>(true);
        if (!_currentTab && !pages.empty()) _currentTab = pages[0];
        if (!_nextTab && pages.size() > 1) _nextTab = pages[1];
    }
    if (!_currentTab || !_nextTab || !_searchProvider) return;
    SearchProvider(_searchProvider);
    _currentTab->SetActive(true);
    _nextTab->SetActive(false);
    for (SearchTabView* page : {_currentTab, _nextTab}) {
        std::array<int, 3> ids{};
        ids[0] = page->OnSearchTextChanged.Subscribe(
            [this](EditText* field, std::string text) { OnSearchTextChanged(field, text); });
        ids[1] = page->OnBackButton.Subscribe([this] { OnBackButtonPressed(); });
        ids[2] = page->OnCloseButton.Subscribe([this] { OnCloseButtonPressed(); });
        pageHandlers_.emplace_back(page, ids);
        page->Start(); // the page's own first-frame work needs the provider first
        if (_searchProvider->NumTabs() > 0) Show(page, _searchProvider->GetTab(0));
        if (SearchList* list = page->List()) list->searchView = this;
    }
    Remember(_searchProvider->SearchResults());
    _searchList = CurrentList();
    if (_sortView) sortHandler_ = _sortView->OnItemSelected.Subscribe([this](int32_t i) { SortViewItemSelected(i); });
    CreateCheckBoxes();
    if (auto original = Engine::Template::Load(_searchProvider->PanelShadowTemplatePath())) {
        if (Engine::SceneObject* shadow = Engine::Instantiate(original, transform())) {
            shadow->transform()->SetAsFirstSibling();
            SearchStyle::Colorize(shadow);
        }
    }
    if (_sortView) sortShown_ = _sortView->sceneObject()->activeSelf();
    UpdateSortView(_currentTab->Tab().get());
    // The list starts below a sort bar that was already showing, not only after a change.
    ApplyListBorders(_currentTab, true);
    Layout(get_parent());
}

void SearchView::CreateCheckBoxes() {
    if (!_tabBar || !_searchProvider) return;
    const int n = _searchProvider->NumTabs();
    auto original = Engine::Template::Load("Templates/Interface/CheckBox");
    CheckBox* first = nullptr;
    for (int i = 0; i < n && original; ++i) {
        Engine::SceneObject* node = Engine::Instantiate(original, _tabBar->transform());
        auto* box = node ? node->GetComponent<CheckBox>() : nullptr;
        if (!box) break;
        node->SetName("Check Box " + std::to_string(i));
        if (static_cast<size_t>(i) < _checkBoxRects.size()) {
            const Engine::Rect& r = _checkBoxRects[static_cast<size_t>(i)];
            for (const char* look : {"off", "on"}) {
                auto* child = node->Find(look);
                auto* sprite = child ? child->GetComponent<SpriteBase>() : nullptr;
                if (!sprite) continue;
                sprite->uv_left = r.x;
                sprite->uv_top = r.y;
                sprite->uv_width = r.width;
                sprite->uv_height = r.height;
                sprite->UpdateMesh();
            }
        }
        box->Anchor[0] = RATIO;
        box->DesignSize.x = _tabBar->DesignSize.x / static_cast<float>(n);
        box->BorderMin.x = static_cast<float>(i) * box->DesignSize.x;
        box->BorderMin.y = static_cast<float>(i) * box->DesignSize.y;
        if (_tabBarSafeZoneControl) {
            node->transform()->SetParent(_tabBarSafeZoneControl->transform(), false);
            node->SetLayer(_tabBar->sceneObject()->layer());
            _tabBar->AddElement(box, false);
        } else {
            _tabBar->AddElement(box);
        }
        SearchStyle::Colorize(node);
        _checkBoxToTab[box] = _searchProvider->GetTab(i);
        if (!first) first = box;
    }
    if (first) {
        _tabBar->SelectElement(first, false);
        OnSearchTab(_tabBar, first, false);
    }
    tabBarHandler_ = _tabBar->OnElementSelected.Subscribe([this](TabControl* bar, Button* b) { OnSearchTab(bar, b); });
}

void SearchView::OnSearchTab(TabControl*, Button* box, bool logAnalytics) {
    auto it = _checkBoxToTab.find(dynamic_cast<CheckBox*>(box));
    if (it == _checkBoxToTab.end() || !it->second || !_currentTab) return;
    const std::shared_ptr<SearchTab>& tab = it->second;
    if (tab != _currentTab->Tab()) UpdateSortView(tab.get());
    Show(_currentTab, tab);
    if (logAnalytics) Metrics::Analytics::LogEvent("Tab", "Click", {{"Id", tab->Title}});
}

void SearchView::OnSearchTextChanged(EditText*, const std::string& text) {
    if (!IsOpened() || !_searchProvider || !_currentTab) return;
    const auto& results = _searchProvider->SearchResults();
    if (!results) return;
    if (!text.empty()) {
        results->SearchText(Engine::Utf16::FromUtf8(text));
        if (_currentTab->Tab() != results) {
            results->Parent = _currentTab->Tab().get();
            Show(_currentTab, results);
        }
        ShowTab(false);
        if (lastSortTabIndex == -1) {
            lastSortTabIndex = 0;
            SearchTab* parent = results->Parent;
            if (parent && parent->currentSortingMode != 0) {
                lastSortTabIndex = parent->currentSortingMode;
                parent->currentSortingMode = 0;
                UpdateSortView(parent);
                parent->Reset();
            }
        }
        SortViewSetActive(false);
        return;
    }
    // Only the results tab gives way to its parent; a searchable child tab keeps its page.
    if (_currentTab->Tab() != results || !results->Parent) return;
    std::shared_ptr<SearchTab> parent = Known(results->Parent);
    if (!parent) return;
    Show(_currentTab, parent);
    SortViewSetActive(!parent->SortingTypes().empty());
    if (lastSortTabIndex != 0 && lastSortTabIndex != -1) {
        parent->currentSortingMode = lastSortTabIndex;
        UpdateSortView(parent.get());
        parent->Reset();
    }
    lastSortTabIndex = -1;
    ShowTab(true);
}

void SearchView::UpdateSortView(SearchTab* tab) {
    if (!_sortView || !tab) return;
    const auto types = tab->SortingTypes();
    if (types.empty()) {
        SortViewSetActive(false);
        return;
    }
    SortViewSetActive(true);
    _sortView->Apply(types, tab->currentSortingMode);
}

void SearchView::SortViewItemSelected(int32_t index) {
    if (!_currentTab || !_currentTab->Tab()) return;
    _currentTab->Tab()->currentSortingMode = index;
    _currentTab->Tab()->Reset();
    if (_searchList) _searchList->ScrollToItem(0, 0, false);
}

void SearchView::ApplyListBorders(SearchTabView* page, bool countInListSearch) {
    const float top = _navClippingPanel ? _navClippingPanel->DesignSize.y : 0.0f;
    if (_clippingPanel) _clippingPanel->BorderMax.y = top;
    SearchList* list = page ? page->List() : nullptr;
    if (!list) return;
    list->BorderMax.y = top;
    float inset = 0;
    if (_sortView && sortShown_) inset += _sortView->DesignSize.y;
    if (_inListSearch && countInListSearch) inset += _inListSearch->DesignSize.y;
    list->minInset = inset;
}

void SearchView::SortViewSetActive(bool active) {
    if (!_sortView || sortShown_ == active) return;
    sortShown_ = active;
    _sortView->SetActive(active);
    ApplyListBorders(_currentTab, true);
}

void SearchView::OpenTab(const std::shared_ptr<SearchTab>& tab, bool moveLeft, bool animated) {
    if (!tab || !_currentTab || !_nextTab) return;
    _currentTab->IsEditable(false);
    _nextTab->SetActive(true);
    Show(_nextTab, tab);
    _nextTab->IsEditable(tab->IsSearchable);
    UpdateSortView(tab.get());
    ApplyListBorders(_nextTab, _nextTab->IsEditable());
    StartAnimation(moveLeft, animated);
}

void SearchView::StartAnimation(bool moveLeft, bool animated) {
    _moveLeft = moveLeft;
    Shift(0);
    _shiftAnimation.StartAnimation(1.0f, 0.0f, animationCurve, animated ? _animationTime : 0.0f);
}

void SearchView::Shift(float value) {
    _shift = std::clamp(value, 0.0f, 1.0f);
    const float w = get_size(true).x;
    const float d = _moveLeft ? w : -w;
    if (_currentTab) _currentTab->Shift(-d * _shift);
    if (_nextTab) _nextTab->Shift(d * (1.0f - _shift));
}

void SearchView::OnShiftFinish() {
    std::swap(_currentTab, _nextTab);
    const std::string name = _currentTab->sceneObject()->name();
    _currentTab->sceneObject()->SetName(_nextTab->sceneObject()->name());
    _nextTab->sceneObject()->SetName(name);
    _nextTab->SetActive(false);
    _searchList = CurrentList();
    Shift(0);
    if (auto then = std::move(afterShift_)) {
        afterShift_ = nullptr;
        then();
    }
}

void SearchView::OnBackButtonPressed() {
    if (IsClosing() || !_currentTab) return;
    PlayClick();
    const auto& tab = _currentTab->Tab();
    const bool isResults = _searchProvider && tab == _searchProvider->SearchResults();
    std::shared_ptr<SearchTab> parent = tab ? Known(tab->Parent) : nullptr;
    if (parent && !isResults) OpenTab(parent, false, true);
    else Close();
}

void SearchView::OnCloseButtonPressed() {
    PlayClick();
    Close();
}

void SearchView::Update() {
    Panel::Update();
    if (auto index = SearchIndex::Instance()) index->UpdateIndex(100);
    const float width = get_size(true).x;
    if (_shiftAnimation.Processing()) {
        // The last step finishes the slide, which swaps the pages and rests them itself.
        const float progress = _shiftAnimation.Update(Engine::Time::deltaTime());
        if (_shiftAnimation.Processing()) Shift(progress);
    } else if (width != _lastPanelWidth) Shift(_shift);
    _lastPanelWidth = width;
    if (_tabBarSafeZoneControl && _tabBar) {
        _tabBar->DesignSize.y = _tabBarSafeZoneControl->DesignSize.y + _tabBarSafeZoneControl->BorderMin.y;
        if (_currentTab) _currentTab->UpdateListInset(_tabBar->sceneObject()->activeSelf());
    }
}

void SearchView::WillOpen() {
    const Engine::Vector2 now = get_size(true);
    if ((now - prevSize).sqrMagnitude() >= 1e-10f) {
        ScrollToStart();
        prevSize = now;
    }
    Panel::WillOpen();
}

void SearchView::DidOpen() {
    Panel::DidOpen();
    if (_currentTab && !_moveLeft) _currentTab->IsEditable(true);
}

void SearchView::WillClose() {
    if (_currentTab) _currentTab->IsEditable(false);
    prevSize = get_size(true);
    Panel::WillClose();
}

void SearchView::ScrollToStart() {
    for (SearchTabView* page : {_currentTab, _nextTab})
        if (page && page->List()) page->List()->ScrollToItem(0, 0, false);
}

void SearchView::ResetContent() {
    for (SearchTabView* page : {_currentTab, _nextTab})
        if (page && page->List()) page->List()->ResetContent();
}

void SearchView::ResetText() {
    if (_currentTab) _currentTab->SetText("");
}

void SearchView::ResetDefaultMinInset() {
    // A sort bar that stays shown keeps its room too, or the first rows would sit under it.
    const float sort = _sortView && sortShown_ ? _sortView->DesignSize.y : 0.0f;
    if (SearchList* list = CurrentList()) list->minInset = sort + (_inListSearch ? _inListSearch->DesignSize.y : 0.0f);
}

void SearchView::ShowTab(bool show) {
    if (_tabBar) _tabBar->SetActive(show);
    if (_currentTab) _currentTab->UpdateListInset(show);
}

void SearchView::SetQuery(const std::string& text) {
    ScrollToStart();
    ResetContent();
    if (_currentTab) _currentTab->SetText(text);
}

void SearchView::SearchByText(const std::string& text) {
    if (!_currentTab || !_currentTab->Tab()) return;
    const auto& tab = _currentTab->Tab();
    if (tab->IsRoot() || tab->IsSearchable) {
        if (IsOpening()) {
            didOpenHandler_ = OnDidOpen.Subscribe([this, text](Panel*) {
                OnDidOpen.Unsubscribe(didOpenHandler_);
                SetQuery(text);
            });
        } else {
            SetQuery(text);
        }
        return;
    }
    std::shared_ptr<SearchTab> parent = Known(tab->Parent);
    if (!parent) return;
    afterShift_ = [this, text] { SetQuery(text); };
    OpenTab(parent, false, true);
}

void SearchView::OnDestroy() {
    for (auto& [page, ids] : pageHandlers_) {
        page->OnSearchTextChanged.Unsubscribe(ids[0]);
        page->OnBackButton.Unsubscribe(ids[1]);
        page->OnCloseButton.Unsubscribe(ids[2]);
    }
    pageHandlers_.clear();
    if (_sortView) _sortView->OnItemSelected.Unsubscribe(sortHandler_);
    if (_tabBar) _tabBar->OnElementSelected.Unsubscribe(tabBarHandler_);
}

} // namespace Morvane::Interface
