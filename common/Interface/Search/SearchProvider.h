/*
 * Gives default answers to what a search list asks about tabs, rows, sizes and clicks, so a
 * subclass overrides just what differs. SearchList calls these methods while it builds rows and
 * handles clicks, and SearchResultsTab calls FilterItems when it updates its results. Methods
 * marked final are fixed for the subclasses, among them tab lookup and the template paths for
 * icons and headers.
 */
#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchResultsTab.h"

namespace Morvane::Interface {

// The base of application searches: browsing tabs in tab-bar order and one
// results tab. Subclasses fill the tabs, index their items and filter.
class SearchProvider : public ISearchProvider {
public:
    SearchProvider();

    int NumTabs() const final { return static_cast<int>(Tabs.size()); }
    std::shared_ptr<SearchTab> GetTab(int index) const final;
    // Selects nothing by itself: it answers whether the item may be used, and null counts as not.
    bool SelectItem(const SearchItemPtr& item) override { return item && item->isAccessible(); }
    bool DetailClick(const SearchItemPtr& item) override { return item && item->isAccessible(); }
    // A click opens the tab below only for an item that can't be selected. A selectable item with
    // children goes to SelectItem instead, and its children are reached through the details
    // button.
    bool ShouldOpenGroup(const SearchItemPtr& item) const final {
        return item && !item->isSelectable() && item->HasChildren();
    }
    std::string PanelShadowTemplatePath() const final { return "Templates/Interface/PanelShadow"; }
    std::string SectionHeaderTemplatePath() const final { return "Templates/Interface/Header"; }
    const std::shared_ptr<SearchResultsTab>& SearchResults() const final { return searchResults_; }
    SearchItemList Items() override;
    SearchColorTags GetColorTags(const SearchItemPtr&, const SearchTab*) const override { return {}; }
    // Not offered by the base: logs and answers an empty id.
    std::string GetItemCacheId(int tabIndex, int section, int index) const final;
    std::string GetItemTemplatePath(int, int, int) const override {
        return "Templates/Interface/ListItems/ListItemSimple";
    }
    std::string GetItemGroupControlTemplatePath(int, int, int) const override {
        return "Templates/Interface/ListItems/ListItemDetails";
    }
    int32_t GetItemDetailType(const SearchItemPtr&, const SearchTab*) const override { return 0; }
    std::string GetItemIconTemplatePath(int, int, int) const final { return "Templates/Interface/Search/Icon"; }
    Control* GetCustomIcon(const SearchItemPtr& item) override;
    // Zero means no header, and SearchList then draws a separator between this section and the one
    // before it.
    float GetSectionSpace(const SearchSection& section, const SearchTab*) const override {
        return section.Title.empty() ? 0.0f : 20.0f;
    }
    float GetItemSpace(const SearchItemPtr&, const SearchTab*) const override { return 48.0f; }
    bool GetPlayClickOnItemAudio(int, int, int) const override { return true; }
    bool GetPlayClickOnGroupAudio(int, int, int) const override { return true; }
    void AddToSearchableItems(const SearchItemPtr&) override {}
    // Finds nothing, but still has to empty both outputs: SearchResultsTab passes in the results
    // of the previous search, which would otherwise be shown again.
    void FilterItems(const std::u16string&, SearchItemList& result, FoundedTextMap& foundedText) override {
        result.clear();
        foundedText.clear();
    }
    void InitTitle(SpriteText*) override {}
    void SetActiveNavigationBar(NavigationBar* bar, bool isSearchable) override;
    void LocalizeTitle(SpriteText* title, const std::string& key) override;
    void SetPlaceHolder(EditText*) override {}
    void SetSearchInfo(Control*, const SearchItemPtr&, const SearchColorTags&, bool) override {}
    void SetSearchInfo(const VisibleRows&, const SearchTab*, bool) override {}

    // The position in this vector is the index that GetTab takes; Items expects no null entries.
    std::vector<std::shared_ptr<SearchTab>> Tabs;

protected:
    // An application's own results tab in place of the plain one.
    void SearchResults(std::shared_ptr<SearchResultsTab> tab) { searchResults_ = std::move(tab); }

private:
    // Must stay non-null, also after the protected setter, because Items and GetCustomIcon read
    // through it directly.
    std::shared_ptr<SearchResultsTab> searchResults_;
};

} // namespace Morvane::Interface
