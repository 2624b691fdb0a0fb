#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/NewsFeed/INewsFeedDB.h"
#include "common/Services/NewsFeed/NewsChangesParams.h"
#include "common/Utils/DateTime.h"
#include "common/Utils/JsonHelper.h"

namespace Engine {
class Routine;
}
namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Service::NewsFeed {

// Keeps the news store current from the server's changes feed: the pages
// after the stored cursor, each stored with its cursor in one transaction.
// One download at a time; callers during a download join it and are answered
// once, when its last page is stored, when a page fails, or when a page has
// not come within PortionWaitingTime. A page that comes after its download
// was given up is still stored (when the store's cursor is still the one it
// was asked after) and reported through LatePageSaved; it asks for no further
// page and ends no other download. Main thread.
class NewsFeedDataDownloader {
public:
    struct NewsChangesFeed {
        std::int32_t TotalCount = 0;
        std::int32_t Offset = 0;
        std::optional<std::string> FeedCursor;
        NewsChanges Changes;
    };
    using DownloadAndSaveCallback =
        std::function<void(bool saved, bool modified, bool firstDownload, const ChangedNews& changedNews)>;

    static constexpr double PortionWaitingTime = 5; // seconds
    static constexpr const char* NewsChangesFeedQueryRootObject = "newsChangesFeed";
    static constexpr const char* QueryName = "GetNewsChangesFeed";

    NewsFeedDataDownloader(Core::IBaseServiceStates& states, INewsFeedDB& newsFeedDb);
    ~NewsFeedDataDownloader();
    NewsFeedDataDownloader(const NewsFeedDataDownloader&) = delete;
    NewsFeedDataDownloader& operator=(const NewsFeedDataDownloader&) = delete;

    // The completion is called once, on the main thread (at once within the
    // delay after a download in which a page arrived).
    void DownloadAndSaveNewsChangesFeed(DownloadAndSaveCallback completion);
    bool CanFillNewsFeedCache() const { return unsuccessful_ || (feedCursor_ && !feedCursor_->empty()); }
    bool IsFirstDownload() const { return !feedCursor_ || feedCursor_->empty(); }
    bool IsDownloading() const { return running_; }

    // The request text for the app's family; empty without the app catalogue.
    static std::string Query();
    static std::optional<NewsChangesFeed> ParseNewsChangesFeed(const Json& rootNode);
    // The earliest instant for a missing or unreadable text.
    static DateTime ParseNewsFeedUploadDate(const std::optional<std::string>& text);

    // The changes of a late page once stored.
    std::function<void(const ChangedNews&)> LatePageSaved;
    std::chrono::milliseconds NextDownloadDelay = std::chrono::hours(1);
    // Shortened only by tests.
    double WaitingTime = PortionWaitingTime;

private:
    void DownloadNewsChangesFeed(const std::optional<std::string>& feedCursor);
    void OnAnswer(std::uint64_t run, const std::optional<std::string>& requested, bool complete,
                  std::optional<NewsChangesFeed> page);
    void OnPage(const std::optional<std::string>& requested, std::optional<NewsChangesFeed> page);
    void OnLatePage(const std::optional<std::string>& requested, const NewsChangesFeed& page);
    // False when the store refused the page.
    bool Store(const NewsChangesFeed& page, ChangedNews& changes);
    void Finish();
    void GiveUp(std::uint64_t run);
    void StartWatchdog();
    void StopWatchdog();

    Core::IBaseServiceStates& states_;
    INewsFeedDB& db_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<DownloadAndSaveCallback> pending_;
    bool running_ = false;
    std::uint64_t run_ = 0;
    std::optional<std::int64_t> lastDownloadMs_;
    ChangedNews changed_;
    std::optional<std::string> feedCursor_, startCursor_;
    DateTime baseline_;
    bool saved_ = false, modified_ = false, unsuccessful_ = false;
    bool noServerLogged_ = false;
    std::shared_ptr<Engine::Routine> watchdog_;
};

} // namespace Morvane::Service::NewsFeed
