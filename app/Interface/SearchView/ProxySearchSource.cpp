/*
 * Joins two outside searches into one that answers with a single batch. StartSearching passes the
 * text to both sources, OnFound gathers their items and marks who has answered, and the batch goes
 * out through Found after the last of them. StopSearching drops whatever was gathered.
 */
#include "app/Interface/SearchView/ProxySearchSource.h"

#include "app/Interface/SearchView/SatellitesSearchSource.h"
#include "app/Interface/SearchView/StarsSearchSource.h"

#include <algorithm>

namespace Morvane::Noctilo {

ProxySearchSource::ProxySearchSource(NoctiloSearchProvider* provider) {
    externalSearches_.emplace_back(std::make_shared<SatellitesSearchSource>(provider), false);
    externalSearches_.emplace_back(std::make_shared<StarsSearchSource>(provider), false);
    // Handler k belongs to source k, and the destructor relies on this order. It must remove them
    // because they capture this, while a source can live on through the pointer that Source hands
    // out.
    for (auto& [source, answered] : externalSearches_)
        handlers_.push_back(
            source->Found.Add([this](Interface::IExternalSearchSource* from, const Interface::SearchItemList& items) {
                OnFound(from, items);
            }));
}

ProxySearchSource::~ProxySearchSource() {
    for (size_t k = 0; k < externalSearches_.size(); ++k) externalSearches_[k].first->Found.Remove(handlers_[k]);
}

bool ProxySearchSource::IsSearchEnded() const {
    return std::all_of(externalSearches_.begin(), externalSearches_.end(),
                       [](const auto& entry) { return entry.first->IsSearchEnded(); });
}

void ProxySearchSource::StartSearching(const std::u16string& text) {
    // One pass at a time: a second tap while both sources work adds nothing.
    if (isSearching_) return;
    isSearching_ = true;
    for (auto& entry : externalSearches_) entry.first->StartSearching(text);
}

void ProxySearchSource::OnFound(Interface::IExternalSearchSource* source, const Interface::SearchItemList& items) {
    auto entry = std::find_if(externalSearches_.begin(), externalSearches_.end(),
                              [source](const auto& e) { return e.first.get() == source; });
    // An answer that arrives after StopSearching is dropped here.
    if (entry == externalSearches_.end() || !isSearching_) return;
    entry->second = true;
    if (!searchItems_) searchItems_.emplace();
    // Items stand in the order of arrival: 2 stars followed by 3 satellites make a batch of 5 with
    // the stars first.
    searchItems_->insert(searchItems_->end(), items.begin(), items.end());
    const bool all =
        std::all_of(externalSearches_.begin(), externalSearches_.end(), [](const auto& e) { return e.second; });
    if (!all || Found.Empty()) return;
    isSearching_ = false;
    // The batch is moved to a local and the state cleared before Found is raised, so a listener
    // may start the next search from inside its handler.
    const Interface::SearchItemList batch = std::move(*searchItems_);
    searchItems_.reset();
    for (auto& e : externalSearches_) e.second = false;
    Found.Invoke(this, batch);
}

void ProxySearchSource::StopSearching() {
    // Cleared first, so that OnFound ignores a source that still answers while it is being
    // stopped.
    isSearching_ = false;
    searchItems_.reset();
    for (auto& entry : externalSearches_) {
        entry.first->StopSearching();
        entry.second = false;
    }
}

} // namespace Morvane::Noctilo
