#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/INewsFeedDataProvider.h"
#include "common/Services/NewsFeed/NewsFeedRecords.h"

namespace Morvane::Service::NewsFeed {

// The one way the screens, the menu badge and the search index see the news
// feed: its items, refreshes, which items are unread, and an item's actions.
// Main thread.
class INewsFeedProvider {
public:
    virtual ~INewsFeedProvider() = default;
    // (saved, modified, first download, changed news) after every download report.
    Event<bool, bool, bool, const ChangedNews&> NewsFeedItemsUpdated;
    Event<> NewsFeedLoadStateChanged;
    Event<> NewItemCountChanged;

    virtual void RequestNewsServerSkyObjects(INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler handler) = 0;
    virtual std::optional<std::vector<NewsFeedItemPtr>> NewsFeedItems() = 0;
    virtual NewsFeedItemPtr NewsFeedItem(const std::string& id) = 0;
    virtual bool IsUpdating() const = 0;
    virtual int NewItemCount() const = 0;
    virtual bool IsAnyUnread() const = 0;
    virtual bool IsItemRead(const std::string& itemId) const = 0;
    virtual void MarkAsRead(const std::string& itemId) = 0;
    virtual void MarkAllAsRead() = 0;
    virtual std::optional<std::vector<NewsFeedAction>> GetNewsFeedActions(NewsFeed::NewsFeedItem& newsItem) = 0;
};

} // namespace Morvane::Service::NewsFeed
