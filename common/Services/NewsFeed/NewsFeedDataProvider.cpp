/*
 * Keeps the news items in memory and in step with the store that the downloader writes to. Update
 * starts a download; its completion, or a late page, patches the list through ApplyChanges and
 * then raises NewsFeedDataUpdated, so listeners read the new state. Reads go through
 * FillNewsFeedCache, which loads the store once and serves cache_ from then on. ApplyChanges and
 * Sort need cache_ to be present.
 */
#include "common/Services/NewsFeed/NewsFeedDataProvider.h"

#include <algorithm>

#include "platform/Core/Debug.h"

namespace Morvane::Service::NewsFeed {

NewsFeedDataProvider::NewsFeedDataProvider(Core::IBaseServiceStates& states, INewsFeedDB& newsFeedDb)
    : db_(newsFeedDb), downloader_(states, newsFeedDb) {
    downloader_.LatePageSaved = [this](const ChangedNews& changes) {
        if (cache_) ApplyChanges(changes);
        NewsFeedDataUpdated.Raise(true, true, false, changes);
    };
}

void NewsFeedDataProvider::Update() {
    if (isUpdating_) return;
    // Set before the call, as the completion may run inside it; set afterwards, the flag would
    // stay true and block later updates.
    isUpdating_ = true;
    std::weak_ptr<int> alive = alive_;
    downloader_.DownloadAndSaveNewsChangesFeed(
        [this, alive](bool saved, bool modified, bool firstDownload, const ChangedNews& changes) {
            // alive_ is the last member and so the first destroyed: a completion that comes later
            // must not touch the provider.
            if (!alive.lock()) return;
            isUpdating_ = false;
            if (saved && modified && cache_) ApplyChanges(changes);
            NewsFeedDataUpdated.Raise(saved, modified, firstDownload, changes);
        });
}

std::optional<std::vector<NewsFeedItemPtr>> NewsFeedDataProvider::GetNewsFeedItems() {
    FillNewsFeedCache();
    return cache_;
}

NewsFeedItemPtr NewsFeedDataProvider::GetNewsFeedItem(const std::string& id) {
    FillNewsFeedCache();
    if (!cache_) return nullptr;
    auto it = std::find_if(cache_->begin(), cache_->end(), [&id](const auto& item) { return item->ID == id; });
    return it == cache_->end() ? nullptr : *it;
}

void NewsFeedDataProvider::Adopt(const NewsFeedItemPtr& item) {
    INewsFeedDB* db = &db_;
    // Captures the store, not the provider, so an item may outlive the provider but must not load
    // its full data after the store is gone.
    item->FillFullNewsFeedItemData = [db](NewsFeedItem& target) { db->FillFullNewsFeedItemData(target); };
}

void NewsFeedDataProvider::Sort() {
    std::stable_sort(cache_->begin(), cache_->end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
}

void NewsFeedDataProvider::FillNewsFeedCache() {
    if (cache_ || !downloader_.CanFillNewsFeedCache()) return;
    auto items = db_.GetNewsFeedItems();
    // cache_ stays absent, so the next read tries the store again.
    if (!items) return;
    cache_ = std::move(*items);
    Sort();
    for (const auto& item : *cache_) Adopt(item);
    if (requestSkyObjects_) requestSkyObjects_(*cache_);
}

void NewsFeedDataProvider::ApplyChanges(const ChangedNews& changes) {
    for (const auto& change : changes) {
        // Named copies, not bindings: a lambda cannot capture a binding in every compiler we build with.
        const auto& id = change.first;
        const auto& params = change.second;
        auto it = std::find_if(cache_->begin(), cache_->end(), [&](const auto& item) { return item->ID == id; });
        if (params.IsRemoved) {
            if (it != cache_->end()) cache_->erase(it);
            continue;
        }
        if (it != cache_->end()) {
            // Refilled in place, so pointers handed out earlier show the new data.
            db_.RefillBaseNewsFeedItemData(**it);
        } else if (auto item = db_.GetNewsFeedItem(id)) {
            Adopt(item);
            cache_->push_back(std::move(item));
        } else {
            Engine::Debug::LogError("UpdateNewsFeedItemsData: can't get news feed item for [" + id + "]");
        }
        // A refill can change the date and a new item was put at the end; an erase keeps the
        // order, so it skips this.
        Sort();
    }
}

} // namespace Morvane::Service::NewsFeed
