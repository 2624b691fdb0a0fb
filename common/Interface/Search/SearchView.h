/*
 * Declares a tabbed search screen as a Panel whose tab handling a subclass can replace: opening,
 * showing and tab bar taps are virtual, and so is the finish of a shift. The slide state lives in
 * one animation, a direction flag and a shift value, which outside code reads through small
 * getters. Pages and controls are held by plain pointers, while tabs are shared objects: the check
 * box map co-owns them and known_ only watches them.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Panel.h"
#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Rect.h"

namespace Morvane::Interface {

class CheckBox;
class Button;
class EditText;
class ISearchProvider;
class SafeZoneControl;
class SearchList;
class SearchTab;
class SearchTabView;
class SortView;
class TabControl;

// The search screen of any provider: a tab bar of browsing tabs, two pages
// that take turns while a tab slides in, an optional sort bar, and typing
// that moves to the provider's results tab. Drains the shared search index
// each frame without waiting for a lookup. Main thread only.
class SearchView : public Panel {
public:
    // Null until a page is set, and CurrentTab() hands it out as it is, so callers must test it.
    SearchTabView* _currentTab = nullptr;
    SearchTabView* _nextTab = nullptr;
    TabControl* _tabBar = nullptr;
    SafeZoneControl* _tabBarSafeZoneControl = nullptr;
    Control* _navClippingPanel = nullptr;
    Control* _clippingPanel = nullptr;
    float _animationTime = 0.3f;
    SortView* _sortView = nullptr;
    int32_t lastSortTabIndex = -1;
    SearchList* _searchList = nullptr;
    Engine::Vector2 prevSize;
    Control* _inListSearch = nullptr;
    // Keyed by the address of the check box, so a loop over the map follows addresses and not the
    // order of buttons on the bar. An entry keeps its tab alive for as long as it stays here.
    std::map<const CheckBox*, std::shared_ptr<SearchTab>> _checkBoxToTab;
    std::vector<Engine::Rect> _checkBoxRects;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void WillOpen() override;
    void DidOpen() override;
    void WillClose() override;
    void OnBackButtonPressed() override;

    // Null until a provider is set. The view does not own it, so the provider must outlive its use
    // here.
    ISearchProvider* SearchProvider() const { return _searchProvider; }
    void SearchProvider(ISearchProvider* provider);
    SearchList* CurrentList() const;
    SearchTabView* CurrentTab() const { return _currentTab; }
    // Read from the animation itself, so there is no separate flag to keep in step with it.
    bool IsSwitchingTabs() const { return _shiftAnimation.Processing(); }
    float Shift() const { return _shift; }
    void Shift(float value);
    bool MoveLeft() const { return _moveLeft; }

    virtual void OpenTab(const std::shared_ptr<SearchTab>& tab, bool moveLeft, bool animated);
    virtual void ShowTab(bool show);
    void ScrollToStart();
    void ResetContent();
    void ResetText();
    void ResetDefaultMinInset();
    void SearchByText(const std::string& text);
    // The base view has no item to give for any section or index, so callers must accept null.
    virtual Control* GetCurrentListItem(int section, int index) {
        (void)section, (void)index;
        return nullptr;
    }

    void OnSearchTextChanged(EditText* field, const std::string& text);
    virtual void OnSearchTab(TabControl* tabBar, Button* box, bool logAnalytics);
    // Goes through the virtual overload with analytics on, so a subclass's override gets these
    // calls too. A subclass that overrides the longer form hides this one by name unless it adds a
    // using-declaration.
    void OnSearchTab(TabControl* tabBar, Button* box) { OnSearchTab(tabBar, box, true); }
    void SortViewItemSelected(int32_t index);
    virtual void OnCloseButtonPressed();
    virtual void OnShiftFinish();
    void UpdateSortView(SearchTab* tab);
    void SortViewSetActive(bool active);

protected:
    virtual void FirstFrame();
    virtual void CreateCheckBoxes();

private:
    void StartAnimation(bool moveLeft, bool animated);
    void ApplyListBorders(SearchTabView* page, bool countInListSearch);
    void SetQuery(const std::string& text);
    // The shared handle of a tab that was shown here, by its address.
    std::shared_ptr<SearchTab> Known(const SearchTab* tab) const;
    void Remember(const std::shared_ptr<SearchTab>& tab);
    void Show(SearchTabView* page, const std::shared_ptr<SearchTab>& tab);

    ISearchProvider* _searchProvider = nullptr;
    MathLib::AnimatedFloat _shiftAnimation;
    bool _moveLeft = false;
    float _shift = 0;
    float _lastPanelWidth = 0;
    bool started_ = false;
    bool sortShown_ = true;
    // Empty until assigned; calling an empty std::function throws, so test it first.
    std::function<void()> afterShift_;
    int didOpenHandler_ = 0;
    int tabBarHandler_ = 0;
    int sortHandler_ = 0;
    std::vector<std::pair<SearchTabView*, std::array<int, 3>>> pageHandlers_;
    // Remembering a tab does not keep it alive: lock() gives null once the last owner is gone. A
    // later tab may get the same address, so the key alone does not prove that it is the same tab.
    std::unordered_map<const SearchTab*, std::weak_ptr<SearchTab>> known_;
};

} // namespace Morvane::Interface
