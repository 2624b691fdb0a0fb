#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Services/NewsFeed/NewsFeedItem.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::NewsFeed {

// One page of changes: news id to news node in page order, one entry per id;
// no node means the news was removed.
using NewsChanges = std::vector<std::pair<std::string, std::optional<Json>>>;

// The local news store: the feed's cursor and parameters and the stored
// articles, built as items in their base state. Main thread.
class INewsFeedDB {
public:
    virtual ~INewsFeedDB() = default;
    virtual std::optional<std::string> GetNewsFeedCursor() = 0;
    virtual std::optional<std::string> GetNewsFeedUploadDate() = 0;
    virtual std::optional<std::string> GetNewsFeedLanguage() = 0;
    // Empties the feed and its cursor and keeps the language's code.
    virtual void UpdateNewsFeedLanguage(const std::string& feedLanguage) = 0;
    // Stores one page with its cursor in one transaction; false, nothing
    // changed, when the transaction failed. Nodes that cannot be read are
    // logged and skipped.
    virtual bool ApplyNewsChangesFeed(const NewsChanges* newsChanges, const std::optional<std::string>& feedCursor,
                                      const std::string& uploadDate) = 0;
    // Every stored item in table order; none when the table cannot be read.
    virtual std::optional<std::vector<NewsFeedItemPtr>> GetNewsFeedItems() = 0;
    virtual NewsFeedItemPtr GetNewsFeedItem(const std::string& newsId) = 0;
    virtual void RefillBaseNewsFeedItemData(NewsFeedItem& newsFeedItem) = 0;
    virtual void FillFullNewsFeedItemData(NewsFeedItem& newsFeedItem) = 0;
    virtual void Dispose() = 0;
};

} // namespace Morvane::Service::NewsFeed
