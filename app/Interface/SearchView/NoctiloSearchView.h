#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "common/Interface/Search/SearchItem.h"
#include "common/Interface/Search/SearchView.h"

namespace Morvane::Noctilo {

class NoctiloSearchProvider;

// The sky search panel: the search screen over the sky search provider, a
// panel of the navigation stack that minimises while the sky turns to a
// chosen object and comes back with the text and the tab the user left.
class NoctiloSearchView : public Interface::SearchView, public Navigation::INavigationPanel {
public:
    // Where the panel takes its provider from: the main screen's, made on first use.
    static std::function<NoctiloSearchProvider*()> ProviderSource;

    void Awake() override;
    void DidOpen() override;
    void Close() override;
    void OnCloseButtonPressed() override;
    void OpenTab(const std::shared_ptr<Interface::SearchTab>& tab, bool moveLeft, bool animated) override;
    void OnSearchTab(Interface::TabControl* tabBar, Interface::Button* box, bool logAnalytics) override;

    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override { Close(); }
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return true; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Left; }
    bool SupportPanelAnimation() const override { return false; }

    const std::shared_ptr<SearchPanelState>& NavigationState() const { return navigationState_; }
    void ChangeSearchItemInfo(const Interface::SearchItemPtr& item, Interface::Control* icon);
    std::optional<SearchTabIndex> TabToIndex(const Interface::SearchTab* tab) const;
    std::shared_ptr<Interface::SearchTab> IndexToTab(const SearchTabIndex& index) const;
    void OpenTabFromState(const SearchTabIndex& index);
    void ResetTab();
    void ResetCurrentTabs(const std::shared_ptr<Interface::SearchTab>& tab);
    Interface::CheckBox* ResetTabBar(const std::shared_ptr<Interface::SearchTab>& tab);
    bool Initialized() const { return initialized_; }

protected:
    void FirstFrame() override;
    // The tab boxes in one row, each labelled with its tab's title.
    void CreateCheckBoxes() override;

private:
    NoctiloSearchProvider* Provider() const;

    bool initialized_ = false;
    std::function<void()> actionAfterInitialization_;
    std::shared_ptr<SearchPanelState> navigationState_;
    bool isMinimized_ = false;
};

} // namespace Morvane::Noctilo
