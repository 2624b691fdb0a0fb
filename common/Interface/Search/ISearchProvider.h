/*
 * Declares the calls between a search screen and an application's search as pure virtuals, with no
 * state of its own. Rows are addressed in two ways: by tab, section and index for cache ids,
 * template paths and click sounds, and by item for selection, colours, spacing and detail type. A
 * query goes through FilterItems, which reports matches by filling the list and map its caller
 * passes in.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/Interface/Search/SearchColorTags.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// Declarations are enough here because these types appear only behind pointers, references and
// shared_ptr; code that calls their members needs their full definitions.
class Control;
class EditText;
class NavigationBar;
class SearchResultsTab;
class SearchSection;
class SearchTab;
class SpriteText;

using FoundedTextMap = std::unordered_map<const SearchItem*, SearchTextPtr>;
// The rows a list shows, keyed by (section, index).
using VisibleRows = std::map<std::pair<int, int>, Control*>;

// What a search screen asks of an application's search: its tabs, its rows'
// looks and templates, and what a tap or a query does. Main thread only.
class ISearchProvider {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~ISearchProvider() = default;

    virtual int NumTabs() const = 0;
    virtual std::shared_ptr<SearchTab> GetTab(int index) const = 0;
    virtual bool SelectItem(const SearchItemPtr& item) = 0;
    virtual bool DetailClick(const SearchItemPtr& item) = 0;
    virtual bool ShouldOpenGroup(const SearchItemPtr& item) const = 0;
    virtual std::string PanelShadowTemplatePath() const = 0;
    virtual std::string SectionHeaderTemplatePath() const = 0;
    // An implementation must return a pointer it stores, as a reference to a temporary would
    // dangle.
    virtual const std::shared_ptr<SearchResultsTab>& SearchResults() const = 0;
    virtual SearchItemList Items() = 0;
    virtual SearchColorTags GetColorTags(const SearchItemPtr& item, const SearchTab* tab) const = 0;
    virtual std::string GetItemCacheId(int tabIndex, int section, int index) const = 0;
    virtual std::string GetItemTemplatePath(int tabIndex, int section, int index) const = 0;
    virtual std::string GetItemGroupControlTemplatePath(int tabIndex, int section, int index) const = 0;
    virtual int32_t GetItemDetailType(const SearchItemPtr& item, const SearchTab* tab) const = 0;
    virtual std::string GetItemIconTemplatePath(int tabIndex, int section, int index) const = 0;
    virtual Control* GetCustomIcon(const SearchItemPtr& item) = 0;
    virtual float GetSectionSpace(const SearchSection& section, const SearchTab* tab) const = 0;
    virtual float GetItemSpace(const SearchItemPtr& item, const SearchTab* tab) const = 0;
    virtual bool GetPlayClickOnItemAudio(int tabIndex, int section, int index) const = 0;
    virtual bool GetPlayClickOnGroupAudio(int tabIndex, int section, int index) const = 0;
    virtual void AddToSearchableItems(const SearchItemPtr& item) = 0;
    // The map is keyed by raw item address and keeps no item alive, so its keys are usable only
    // while something else owns the items.
    virtual void FilterItems(const std::u16string& text, SearchItemList& result, FoundedTextMap& foundedText) = 0;
    virtual void InitTitle(SpriteText* title) = 0;
    virtual void SetActiveNavigationBar(NavigationBar* bar, bool isSearchable) = 0;
    virtual void LocalizeTitle(SpriteText* title, const std::string& key) = 0;
    virtual void SetPlaceHolder(EditText* field) = 0;
    virtual void SetSearchInfo(Control* row, const SearchItemPtr& item, const SearchColorTags& colorTag,
                               bool isCreate) = 0;
    // VisibleRows iterates by section, then index: (0, 5) comes before (1, 0).
    virtual void SetSearchInfo(const VisibleRows& visibleRows, const SearchTab* tab, bool isCreate) = 0;
};

} // namespace Morvane::Interface
