#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/Interface/Search/IExternalSearchSource.h"
#include "common/Interface/Search/SearchTab.h"

namespace Morvane::Interface {

class ISearchProvider;

// Where typed queries land: a results section filled by the provider's
// filter, and a find-more section (one row: find more, nothing found or no
// more). Outside results join the results when the query words start them.
// Main thread only.
class SearchResultsTab : public SearchTab {
public:
    explicit SearchResultsTab(ISearchProvider* provider);
    ~SearchResultsTab() override;

    const std::shared_ptr<IExternalSearchSource>& ExternalSearchSource() const { return externalSearchSource_; }
    void ExternalSearchSource(std::shared_ptr<IExternalSearchSource> source);

    SearchItemPtr FindMoreItem;
    SearchItemPtr NoMoreItem;
    SearchItemPtr NothingFoundItem;

    const std::u16string& SearchText() const { return searchText_; }
    void SearchText(const std::u16string& text);
    void UpdateResults(const std::u16string& text);
    void UpdateResults();
    // The text that matched the item in the last filtering, or none.
    SearchTextPtr FoundedText(const SearchItemPtr& item) const;
    const SearchItemList& Results() const { return results_; }
    const SearchItemList& PreviousExternalResults() const { return previousExternalResults_; }
    void FindMore();
    virtual bool IsRelevant(const SearchItemPtr& item, const IExternalSearchSource& source) const;

private:
    void OnExternalFound(IExternalSearchSource* source, const SearchItemList& items);

    std::shared_ptr<IExternalSearchSource> externalSearchSource_;
    int foundHandler_ = 0;
    std::u16string searchText_;
    SearchItemList results_;
    std::unordered_map<const SearchItem*, SearchTextPtr> foundedText_;
    std::shared_ptr<SearchSection> resultsSection_;
    std::shared_ptr<SearchSection> findMoreSection_;
    ISearchProvider* searchProvider_;
    // In arrival order; the set answers membership.
    SearchItemList previousExternalResults_;
    std::unordered_set<const SearchItem*> previousExternalSet_;
};

} // namespace Morvane::Interface
