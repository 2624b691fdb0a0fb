#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/DB/Calendar/ICalendarEventsDB.h"

namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Sky {

// Keeps the calendar-events store current from the server's paged changes
// feed: everything after the stored cursor, page by page, each page written
// with its cursor. One run at a time; callers during a run join it, and after
// a run that ended with a page further calls within NextDownloadDelay are
// answered at once. Main thread only: requests go out and come back through
// the GraphQL client's main-thread routines.
class CalendarDataDownloader {
public:
    struct EventsChangesFeed {
        std::int32_t TotalCount = 0;
        std::int32_t Offset = 0;
        std::optional<std::string> FeedCursor;
        // One entry per event id, in the order of its first edge; none is a removal.
        CalendarEventsChanges EventsChanges;
    };
    // saved: the run ended with a parsed page; notModified: that page had no cursor.
    using DownloadAndSaveCallback = std::function<void(bool saved, bool notModified)>;

    static constexpr const char* EventsChangesFeedQueryRootObject = "eventsChangesFeed";
    static constexpr const char* QueryName = "GetEventsChangesFeed";
    static constexpr std::int32_t FeedPageSize = 500;
    // The document with "%QUERY_NAME%" where the root field goes.
    static const std::string& QueryTemplate();

    // Made on first use from the registry's states and the shared store; none
    // while the states are not registered.
    static CalendarDataDownloader* Instance();
    static std::unique_ptr<CalendarDataDownloader> Create(Service::Core::IBaseServiceStates* states,
                                                          ICalendarEventsDB* eventsDb);
    CalendarDataDownloader(Service::Core::IBaseServiceStates& states, ICalendarEventsDB& eventsDb);

    const std::string& Query() const { return query_; }

    // The callback is called exactly once, on the main thread.
    void DownloadAndSaveEventsChangesFeed(DownloadAndSaveCallback callback);
    // One page request after the cursor; the callback gets the page, or none.
    void DownloadEventsChangesFeed(const std::optional<std::string>& cursor,
                                   std::function<void(std::optional<EventsChangesFeed>)> callback);

    // ---- answers; none of these throws or logs
    static std::optional<EventsChangesFeed> ParseEventsChangesFeed(const Json& root);
    static std::optional<SkyCalculator::CalendarEvent> ParseEvent(const Json* node, bool isIdRequired);
    static std::optional<SkyCalculator::CalendarEventObject> ParseEventObject(const Json* node);

    std::chrono::milliseconds NextDownloadDelay = std::chrono::hours(1);

private:
    void OnPage(std::optional<EventsChangesFeed> page, const std::optional<std::string>& requestedCursor);
    void Finish(bool saved, bool notModified);

    Service::Core::IBaseServiceStates& states_;
    bool noServerLogged_ = false;
    ICalendarEventsDB& eventsDb_;
    std::string query_;
    std::vector<DownloadAndSaveCallback> eventsChangesFeedDownloadComplete_;
    // UTC milliseconds at which the last run ended with a page.
    std::optional<std::int64_t> eventsChangesFeedDownloadTime_;
};

} // namespace Morvane::Sky
