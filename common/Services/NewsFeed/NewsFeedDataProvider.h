#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/INewsFeedDataProvider.h"
#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"

namespace Morvane::Service::NewsFeed {

// The registered news data service: one downloader and the in-memory list of
// stored items, newest first (equal dates in store order), made on the first
// read once a cursor is stored or a download failed, and brought up to date
// after each download that stored a page. Main thread.
class NewsFeedDataProvider : public INewsFeedDataProvider {
public:
    NewsFeedDataProvider(Core::IBaseServiceStates& states, INewsFeedDB& newsFeedDb);

    void RequestNewsServerSkyObjects(RequestNewsServerSkyObjectsHandler handler) override {
        requestSkyObjects_ = std::move(handler);
    }
    bool IsUpdating() const override { return isUpdating_; }
    void Update() override;
    std::optional<std::vector<NewsFeedItemPtr>> GetNewsFeedItems() override;
    NewsFeedItemPtr GetNewsFeedItem(const std::string& id) override;

    NewsFeedDataDownloader& Downloader() { return downloader_; }

private:
    void FillNewsFeedCache();
    void ApplyChanges(const ChangedNews& changes);
    void Adopt(const NewsFeedItemPtr& item);
    void Sort();

    INewsFeedDB& db_;
    NewsFeedDataDownloader downloader_;
    std::optional<std::vector<NewsFeedItemPtr>> cache_;
    RequestNewsServerSkyObjectsHandler requestSkyObjects_;
    bool isUpdating_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Morvane::Service::NewsFeed
