#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Service/IUpdateManager.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"

namespace Morvane::Apps {
class AppIds;
struct AppInfo;
} // namespace Morvane::Apps

namespace Morvane::Service::NewsFeed {

// The registered news service. Refreshes the feed when made, every hour and
// when the network comes back; keeps the ids of news the reader has not
// opened yet, in order, in memory and in a small file of the cache folder
// (one id a line; a cleared folder means everything was read); and turns an
// article's buttons and promoted apps into the article view's actions. The
// data provider, update manager and app catalogue outlive it. Main thread.
class NewsProvider : public INewsFeedProvider {
public:
    static constexpr int MaxInSkyInSpaceActions = 2;
    static constexpr const char* ReadItemIdsFileName = "NewsFeedUnreadItems";

    NewsProvider(INewsFeedDataProvider& dataProvider, IUpdateManager* updateManager, Apps::AppIds* appIds);
    ~NewsProvider() override;
    NewsProvider(const NewsProvider&) = delete;
    NewsProvider& operator=(const NewsProvider&) = delete;

    void RequestNewsServerSkyObjects(INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler handler) override {
        data_.RequestNewsServerSkyObjects(std::move(handler));
    }
    std::optional<std::vector<NewsFeedItemPtr>> NewsFeedItems() override { return data_.GetNewsFeedItems(); }
    NewsFeedItemPtr NewsFeedItem(const std::string& id) override { return data_.GetNewsFeedItem(id); }
    bool IsUpdating() const override { return data_.IsUpdating(); }
    int NewItemCount() const override { return static_cast<int>(unread_.size()); }
    bool IsAnyUnread() const override { return !unread_.empty(); }
    bool IsItemRead(const std::string& itemId) const override;
    void MarkAsRead(const std::string& itemId) override;
    void MarkAllAsRead() override;
    std::optional<std::vector<NewsFeedAction>> GetNewsFeedActions(NewsFeed::NewsFeedItem& newsItem) override;

    const std::vector<std::string>& UnreadIds() const { return unread_; }
    static std::string UnreadFilePath();
    // "GooglePlay", "AppStore" or "" for the platform this build reports.
    static std::string StoreIconName();

private:
    void Refresh();
    void OnDataUpdated(bool saved, bool modified, bool firstDownload, const ChangedNews& changes);
    void LoadUnreadItems();
    void SaveUnreadItems();
    std::optional<std::vector<NewsFeedAction>> ButtonActions(NewsFeed::NewsFeedItem& item, bool trySelfOpen);
    std::optional<std::vector<NewsFeedAction>> InSkyInSpaceActions(NewsFeed::NewsFeedItem& item, bool trySelfOpen);
    static NewsFeedAction ButtonAction(const NewsFeedButton& button, bool trySelfOpen);
    NewsFeedAction InstallAction(const std::string& marketUrl) const;

    INewsFeedDataProvider& data_;
    IUpdateManager* updates_;
    Apps::AppIds* apps_;
    int dataSubscription_ = 0;
    int appsSubscription_ = 0;
    std::vector<std::string> unread_;
};

} // namespace Morvane::Service::NewsFeed
