#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SQLite/ISQLiteConnection.h"
#include "sky/DB/Calendar/CalendarEventsDAL.h"
#include "sky/DB/Calendar/ICalendarEventsDB.h"

namespace Morvane::Sky {

// The calendar-events store in SQLite. Without a path it works on the copy of
// the packaged seed made for the running app version; the first copy is made
// under one lock for all instances. The connection is opened thread-safe, so
// one object may be read from several threads. Without a seed it has no
// connection and every read answers nothing.
class SQLiteCalendarEventsDB : public ICalendarEventsDB {
public:
    using DAL = CalendarEventsDAL;

    static constexpr std::size_t BulkObjectsThreshold = 200;
    static constexpr const char* Select_Events_SqlExpr = "SELECT * FROM events";
    static constexpr const char* Events_TypeEqualTo_SqlExpr = " events.type = ?";
    static constexpr const char* Events_DateGreaterThan_SqlExpr =
        " ( events.startDate >= ? OR ( events.endDate IS NOT NULL AND events.endDate >= ? ) )";
    static constexpr const char* Events_DateLessThan_SqlExpr = " ( events.startDate < ? )";
    static constexpr const char* Events_ExistsEventObjectEqualTo_SqlExpr =
        " EXISTS ( SELECT 1 from event_objects WHERE event_objects.eventId = events.eventId AND event_objects.type "
        "= ? AND event_objects.objectId = ? )";
    static constexpr const char* EventsFeedCursorName = "events";
    static constexpr const char* DbFilename = "calendar_events.sqlite";
    static constexpr const char* VersionPrefKey = "SQLiteCalendarEventsDB.AppVersion";

    explicit SQLiteCalendarEventsDB(const std::optional<std::string>& dbPath = std::nullopt);
    ~SQLiteCalendarEventsDB() override;
    SQLiteCalendarEventsDB(const SQLiteCalendarEventsDB&) = delete;
    SQLiteCalendarEventsDB& operator=(const SQLiteCalendarEventsDB&) = delete;

    static std::unique_ptr<SQLiteCalendarEventsDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string CombineDbFilename(const std::string& suffix = {});
    static std::string CombineDbPath(const std::string& suffix = {});
    static std::string CombineInBundleDbPath();
    static std::string Combine_Delete_ByEventId_Sql(const std::string& table);
    // The filtered select with its bound values, in question-mark order.
    static std::pair<std::string, SQLite::Args>
    CombineEventsQuery(const std::optional<SkyCalculator::CalendarEventObject>& eventObject,
                       const std::optional<SkyCalculator::CalendarEventType>& type, double startJd, double endJd);

    void Dispose();
    // None when no file was provided; for diagnostics and tests.
    SQLite::ISQLiteConnection* Connection() const { return connection_.get(); }

    bool ApplyEventsChangesFeed(const CalendarEventsChanges* eventsChanges,
                                const std::optional<std::string>& feedCursor) override;
    std::optional<std::string> GetEventsFeedCursor() override;
    std::vector<SkyCalculator::CalendarEvent> GetEvents() override;
    std::vector<SkyCalculator::CalendarEvent>
    GetEvents(const std::optional<SkyCalculator::CalendarEventObject>& eventObject,
              const std::optional<SkyCalculator::CalendarEventType>& type, double startJd, double endJd) override;
    std::optional<SkyCalculator::CalendarEvent> GetEvent(const std::string& id) override;

private:
    static bool PrepareWorkingFile(const std::string& path);
    std::vector<SkyCalculator::CalendarEvent> CompleteEvents(const std::vector<DAL::events>& rows, bool bulk);
    void WriteChanges(const CalendarEventsChanges& eventsChanges, const std::optional<std::string>& feedCursor);
    void ReportFailedPage(const std::exception& e);

    std::unique_ptr<SQLite::ISQLiteConnection> connection_;
    bool disposed_ = false;
};

} // namespace Morvane::Sky
