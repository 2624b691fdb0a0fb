/*
 * Runs a search and shows it in two sections, the results and a closing row below them. A new text
 * goes through SearchText to the provider's FilterItems, and FindMore starts the external source
 * for the same text. What that source finds arrives in OnExternalFound, which adds to the results
 * on show without asking the provider again, so results_ and resultsSection_ have to grow
 * together.
 */
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchEngine.h"
#include "platform/Core/Debug.h"
#include "platform/Text/Utf16.h"

#include <algorithm>

namespace Morvane::Interface {

SearchResultsTab::SearchResultsTab(ISearchProvider* provider) : SearchTab("SEARCH", true), searchProvider_(provider) {
    resultsSection_ = AddSection();
    findMoreSection_ = AddSection();
}

SearchResultsTab::~SearchResultsTab() {
    // The handler captures this tab, and the source is shared and may live longer, so it must be
    // detached here.
    if (externalSearchSource_) externalSearchSource_->Found.Remove(foundHandler_);
}

void SearchResultsTab::ExternalSearchSource(std::shared_ptr<IExternalSearchSource> source) {
    if (externalSearchSource_) externalSearchSource_->Found.Remove(foundHandler_);
    externalSearchSource_ = std::move(source);
    if (externalSearchSource_)
        foundHandler_ = externalSearchSource_->Found.Add(
            [this](IExternalSearchSource* from, const SearchItemList& items) { OnExternalFound(from, items); });
}

void SearchResultsTab::SearchText(const std::u16string& text) {
    if (text == searchText_) return;
    // A running external search still belongs to the old text.
    if (externalSearchSource_) externalSearchSource_->StopSearching();
    UpdateResults(text);
    searchText_ = text;
}

void SearchResultsTab::UpdateResults() {
    if (!searchText_.empty()) UpdateResults(searchText_);
}

void SearchResultsTab::UpdateResults(const std::u16string& text) {
    std::unordered_map<const SearchItem*, SearchTextPtr> found;
    if (searchProvider_) searchProvider_->FilterItems(text, results_, found);
    foundedText_ = std::move(found);
    resultsSection_->Clear();
    resultsSection_->AddItems(results_);
    findMoreSection_->Clear();
    SearchItemPtr last;
    // With an external source the find-more row closes the list even when nothing was found.
    // NothingFoundItem needs empty results and either no source or no find-more item.
    if (externalSearchSource_ && FindMoreItem) last = FindMoreItem;
    else if (results_.empty() && NothingFoundItem) last = NothingFoundItem;
    else if (FindMoreItem) last = FindMoreItem;
    if (last) findMoreSection_->AddItem(last);
    OnLoaded();
}

SearchTextPtr SearchResultsTab::FoundedText(const SearchItemPtr& item) const {
    auto it = foundedText_.find(item.get());
    return it == foundedText_.end() ? nullptr : it->second;
}

void SearchResultsTab::FindMore() {
    if (!externalSearchSource_ || searchText_.empty()) return;
    Engine::Debug::Log("Searching for " + Engine::Utf16::ToUtf8(searchText_));
    externalSearchSource_->StartSearching(searchText_);
}

bool SearchResultsTab::IsRelevant(const SearchItemPtr& item, const IExternalSearchSource& source) const {
    return item && SearchEngine::IsRelevant(*item, source.SearchWords()) != nullptr;
}

void SearchResultsTab::OnExternalFound(IExternalSearchSource* source, const SearchItemList& items) {
    findMoreSection_->Clear();
    bool appended = false;
    for (const SearchItemPtr& item : items) {
        if (!item || std::find(results_.begin(), results_.end(), item) != results_.end()) continue;
        // Subclasses add their search texts in Initialize, so it has to run before IsRelevant
        // looks at them.
        item->Initialize();
        if (!source || !IsRelevant(item, *source)) continue;
        results_.push_back(item);
        resultsSection_->AddItem(item);
        // The set keeps an item found by several searches from being listed twice; the shared
        // pointers in the list keep its raw addresses valid.
        if (previousExternalSet_.insert(item.get()).second) previousExternalResults_.push_back(item);
        appended = true;
    }
    // More is offered only if this batch added something and the source hasn't ended; a batch of
    // duplicates closes with NoMoreItem.
    const SearchItemPtr& last = appended && source && !source->IsSearchEnded() ? FindMoreItem : NoMoreItem;
    if (last) findMoreSection_->AddItem(last);
    OnLoaded();
}

} // namespace Morvane::Interface
