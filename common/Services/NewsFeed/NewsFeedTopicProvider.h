#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/INewsFeedProvider.h"

namespace Morvane::Service::NewsFeed {

// The news ids of each topic asked for, kept current after every download
// that stored changes. The news provider outlives it. Main thread.
class NewsFeedTopicProvider {
public:
    using NewsIds = std::set<std::string>;

    explicit NewsFeedTopicProvider(INewsFeedProvider& newsProvider);
    ~NewsFeedTopicProvider();
    NewsFeedTopicProvider(const NewsFeedTopicProvider&) = delete;
    NewsFeedTopicProvider& operator=(const NewsFeedTopicProvider&) = delete;

    // None while the provider has no news.
    std::optional<NewsIds> GetNewsForTopic(const std::string& topicId);
    // The ids of the topics that gained or lost news.
    Event<const std::vector<std::string>&> NewsFeedTopicsUpdated;

private:
    void OnNewsFeedItemsUpdated(const ChangedNews& changes);
    static bool HasTopic(const NewsFeedItemPtr& item, const std::string& topicId);

    INewsFeedProvider& news_;
    std::optional<std::map<std::string, NewsIds>> index_;
    int subscription_ = 0;
};

} // namespace Morvane::Service::NewsFeed
