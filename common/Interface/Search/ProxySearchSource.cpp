/*
 * Forwards a query to each source and collects the answers through one handler per source.
 * OnSourceFound marks the source as answered and appends its items; the answer that completes the
 * set raises this object's own Found. The marks and gathered items are then reset for the next
 * query, as StopSearching also does.
 */
#include "common/Interface/Search/ProxySearchSource.h"
#include "common/Interface/Search/SearchEngine.h"

#include <algorithm>

namespace Morvane::Interface {

ProxySearchSource::ProxySearchSource(std::vector<std::shared_ptr<IExternalSearchSource>> sources) {
    for (auto& source : sources) {
        if (!source) continue;
        Source entry{source, false, 0};
        // The handler captures this, so the destructor has to remove it: a source is shared and
        // may outlive the proxy.
        entry.handler = source->Found.Add(
            [this](IExternalSearchSource* from, const SearchItemList& items) { OnSourceFound(from, items); });
        externalSearches_.push_back(std::move(entry));
    }
}

ProxySearchSource::~ProxySearchSource() {
    for (Source& entry : externalSearches_) entry.source->Found.Remove(entry.handler);
}

bool ProxySearchSource::IsSearchEnded() const {
    return std::all_of(externalSearches_.begin(), externalSearches_.end(),
                       [](const Source& entry) { return entry.source->IsSearchEnded(); });
}

void ProxySearchSource::StartSearching(const std::u16string& text) {
    isSearching_ = true;
    // The state and words are set before the sources start, so a source that answers at once finds
    // them ready.
    searchWords_ = SearchEngine::PrepareSearchWordArray(text);
    for (Source& entry : externalSearches_) entry.source->StartSearching(text);
}

void ProxySearchSource::StopSearching() {
    isSearching_ = false;
    searchItems_.clear();
    for (Source& entry : externalSearches_) entry.source->StopSearching();
    MarkAllUnanswered();
}

void ProxySearchSource::MarkAllUnanswered() {
    for (Source& entry : externalSearches_) entry.answered = false;
}

void ProxySearchSource::OnSourceFound(IExternalSearchSource* source, const SearchItemList& items) {
    for (Source& entry : externalSearches_)
        if (entry.source.get() == source) entry.answered = true;
    // A source may answer more than once: each answer adds its items, while the mark stays set.
    searchItems_.insert(searchItems_.end(), items.begin(), items.end());
    const bool allAnswered =
        std::all_of(externalSearches_.begin(), externalSearches_.end(), [](const Source& e) { return e.answered; });
    if (!allAnswered || Found.Empty()) return;
    isSearching_ = false;
    // Handlers may start the next query, so hand over a copy and reset first.
    SearchItemList gathered = std::move(searchItems_);
    // A moved-from list has no guaranteed content, so it is emptied explicitly.
    searchItems_.clear();
    MarkAllUnanswered();
    Found.Invoke(this, gathered);
}

} // namespace Morvane::Interface
