/*
 * Builds a topic's set of news ids on its first request by scanning the provider's items, then
 * corrects the sets already built whenever an update reports stored changes. An update first takes
 * ids out, then adds new ones, and at the end raises one event naming the topics that changed.
 */
#include "common/Services/NewsFeed/NewsFeedTopicProvider.h"

#include <algorithm>

namespace Morvane::Service::NewsFeed {

NewsFeedTopicProvider::NewsFeedTopicProvider(INewsFeedProvider& newsProvider) : news_(newsProvider) {
    subscription_ = news_.NewsFeedItemsUpdated.Subscribe([this](bool saved, bool modified, bool, const ChangedNews& c) {
        if (saved && modified) OnNewsFeedItemsUpdated(c);
    });
}

NewsFeedTopicProvider::~NewsFeedTopicProvider() { news_.NewsFeedItemsUpdated.Unsubscribe(subscription_); }

bool NewsFeedTopicProvider::HasTopic(const NewsFeedItemPtr& item, const std::string& topicId) {
    if (!item || !item->Topics) return false;
    return std::any_of(item->Topics->begin(), item->Topics->end(), [&](const auto& t) { return t.Id == topicId; });
}

std::optional<NewsFeedTopicProvider::NewsIds> NewsFeedTopicProvider::GetNewsForTopic(const std::string& topicId) {
    if (!index_) index_.emplace();
    if (auto it = index_->find(topicId); it != index_->end()) return it->second;
    const auto items = news_.NewsFeedItems();
    if (!items || items->empty()) return std::nullopt;
    NewsIds ids;
    // An empty result is stored too, so the topic is not scanned again and can still gain news
    // from later updates.
    for (const auto& item : *items)
        if (HasTopic(item, topicId)) ids.insert(item->ID);
    (*index_)[topicId] = ids;
    return ids;
}

void NewsFeedTopicProvider::OnNewsFeedItemsUpdated(const ChangedNews& changes) {
    if (!index_) return;
    std::vector<std::string> changed;
    const auto note = [&changed](const std::string& topic) {
        if (std::find(changed.begin(), changed.end(), topic) == changed.end()) changed.push_back(topic);
    };
    std::vector<std::string> emptied;
    for (auto& [topic, ids] : *index_) {
        const std::size_t before = ids.size();
        for (const auto& [id, params] : changes)
            if (params.IsRemoved) ids.erase(id);
        // A changed article may have dropped the topic, so the remaining ids are looked up again.
        for (auto it = ids.begin(); it != ids.end();) {
            if (HasTopic(news_.NewsFeedItem(*it), topic)) ++it;
            else it = ids.erase(it);
        }
        if (ids.size() != before) {
            note(topic);
            if (ids.empty()) emptied.push_back(topic);
        }
    }
    // Erased after the loop, since erasing inside it would invalidate its iterator. An erased
    // topic is not refilled below; the next GetNewsForTopic scans for it.
    for (const auto& topic : emptied) index_->erase(topic);
    for (const auto& [id, params] : changes) {
        if (params.IsRemoved) continue;
        const auto item = news_.NewsFeedItem(id);
        if (!item || !item->Topics) continue;
        for (const auto& topic : *item->Topics) {
            auto it = index_->find(topic.Id);
            // For an id already in the set insert reports false, so an article that keeps its
            // topic causes no event.
            if (it != index_->end() && it->second.insert(id).second) note(topic.Id);
        }
    }
    if (!changed.empty()) NewsFeedTopicsUpdated.Raise(changed);
}

} // namespace Morvane::Service::NewsFeed
