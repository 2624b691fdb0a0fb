#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/NewsChangesParams.h"
#include "common/Services/NewsFeed/NewsFeedItem.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::NewsFeed {

// The news the screens read: downloads on request and the items of the store,
// newest first. Main thread.
class INewsFeedDataProvider {
public:
    using RequestNewsServerSkyObjectsHandler = std::function<void(const std::vector<NewsFeedItemPtr>&)>;
    virtual ~INewsFeedDataProvider() = default;

    // (saved, modified, first download, changed news) after each download.
    Event<bool, bool, bool, const ChangedNews&> NewsFeedDataUpdated;
    virtual void RequestNewsServerSkyObjects(RequestNewsServerSkyObjectsHandler handler) = 0;
    virtual bool IsUpdating() const = 0;
    virtual void Update() = 0;
    // None while nothing can be shown (no feed stored and no download failed yet).
    virtual std::optional<std::vector<NewsFeedItemPtr>> GetNewsFeedItems() = 0;
    virtual NewsFeedItemPtr GetNewsFeedItem(const std::string& id) = 0;
};

} // namespace Morvane::Service::NewsFeed
