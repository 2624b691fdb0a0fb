/*
 * Keeps the server's calendar events, their objects and the feed cursor in one SQLite file. The
 * constructor opens a given path as it is, or first prepares a working copy of the packaged seed;
 * if that fails, connection_ stays null and each public read or write checks for it. Changes go
 * through ApplyEventsChangesFeed, which runs WriteChanges in a transaction so that events and
 * cursor move together. Reads fetch event rows first, and CompleteEvents then joins the objects to
 * them.
 */
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"

#include "common/SQLite/SQLiteFactory.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SQLiteSeedCopy.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Morvane::Sky {
namespace {

using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using SkyCalculator::CalendarEventType;
using DAL = CalendarEventsDAL;

constexpr const char* kLogTitle = "SQLiteCalendarEventsDB";
constexpr const char* kApplyTitle = "SQLiteCalendarEventsDB.ApplyEventsChangesFeed";
// Ordering by rowid, here and in the bulk query, gives an event's objects in the same order
// whichever way CompleteEvents reads them.
constexpr const char* kObjectsOfEventSql = "SELECT * FROM event_objects WHERE eventId = ? ORDER BY rowid;";
constexpr const char* kAllObjectsSql = "SELECT * FROM event_objects ORDER BY rowid;";
// Returns the stored definition of the events table, so the log of a failed page shows whether the
// table is there and in what shape.
constexpr const char* kTableTestSql = "select sql from sqlite_schema where type='table' and name='events';";

// One mutex for the whole process: two instances preparing the same file take turns. As a
// function-local static it is also created only once when threads race.
std::mutex& CopySyncRoot() {
    static std::mutex m;
    return m;
}

DAL::events ToRow(const std::string& id, const CalendarEvent& e) {
    // Filled by position, so the values must follow the member order of DAL::events. The key is
    // the id passed in, which WriteChanges takes from the feed page and not from the event itself.
    return DAL::events{id,
                       static_cast<std::int32_t>(e.Type),
                       e.StartDate,
                       e.EndDate,
                       e.TypeTag,
                       e.NameTag,
                       e.DescriptionTag,
                       e.WikiUrlTag,
                       e.HintTag,
                       e.FullnameTag,
                       e.Magnitude};
}

// A stored end of NULL reads as the start: such an event is a moment, and an
// end of 0 would hide it from every query that looks at ends.
CalendarEvent FromRow(const DAL::events& row, CalendarEvent::Objects_t objects) {
    CalendarEvent e(row.eventId, static_cast<CalendarEventType>(row.type), row.startDate,
                    row.endDate.value_or(row.startDate), std::move(objects));
    e.TypeTag = row.typeTag;
    e.NameTag = row.nameTag;
    e.DescriptionTag = row.descriptionTag;
    e.WikiUrlTag = row.wikiUrlTag;
    e.HintTag = row.hintTag;
    e.FullnameTag = row.fullnameTag;
    e.Magnitude = row.magnitude;
    return e;
}

CalendarEvent::Objects_t ToObjects(const std::vector<DAL::event_objects>& rows) {
    // No rows gives none, not an empty list, so an event written with an empty object list reads
    // back with no list at all.
    if (rows.empty()) return std::nullopt;
    std::vector<CalendarEventObject> objects;
    objects.reserve(rows.size());
    for (const auto& r : rows) objects.emplace_back(static_cast<SkyObjectType>(r.type), r.objectId);
    return objects;
}

} // namespace

SQLiteCalendarEventsDB::SQLiteCalendarEventsDB(const std::optional<std::string>& dbPath) {
    std::string path;
    if (dbPath) {
        path = *dbPath;
    } else {
        path = CombineDbPath(Versions::Version().ToString());
        // Leaves the object usable but without a connection: reads then answer nothing and
        // ApplyEventsChangesFeed returns false.
        if (!PrepareWorkingFile(path)) return;
    }
    connection_ = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
}

SQLiteCalendarEventsDB::~SQLiteCalendarEventsDB() { Dispose(); }

bool SQLiteCalendarEventsDB::PrepareWorkingFile(const std::string& path) {
    // The last argument names the row types this store reads; a table added to the DAL has to be
    // added there as well to take part in the check of the working copy.
    const SQLiteSeedCopy copy{kLogTitle,
                              CombineInBundleDbPath(),
                              VersionPrefKey,
                              [](const std::string& suffix) { return CombineDbPath(suffix); },
                              [](const std::optional<std::vector<std::uint8_t>>&) {
                                  Engine::Debug::LogError(std::string(kLogTitle) +
                                                          ": No DB file to copy: " + CombineInBundleDbPath() + ". ");
                              },
                              {},
                              true,
                              SQLite::WorkingCopyCheck::Reading<DAL::events, DAL::event_objects, DAL::feed_cursors>()};
    return copy.Prepare(path, CopySyncRoot());
}

std::unique_ptr<SQLiteCalendarEventsDB> SQLiteCalendarEventsDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteCalendarEventsDB>(dbPath);
}

std::string SQLiteCalendarEventsDB::CombineDbFilename(const std::string& suffix) {
    // The suffix goes before the extension, so "-x" gives "calendar_events-x.sqlite" and each app
    // version works on a file of its own.
    return "calendar_events" + suffix + ".sqlite";
}

std::string SQLiteCalendarEventsDB::CombineDbPath(const std::string& suffix) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / CombineDbFilename(suffix)).string();
}

std::string SQLiteCalendarEventsDB::CombineInBundleDbPath() {
    // generic_string keeps forward slashes on every platform: "catalogs/calendar_events.sqlite".
    return (std::filesystem::path("catalogs") / DbFilename).generic_string();
}

std::string SQLiteCalendarEventsDB::Combine_Delete_ByEventId_Sql(const std::string& table) {
    return "DELETE FROM " + table + " WHERE eventId = ?;";
}

void SQLiteCalendarEventsDB::Dispose() {
    // The destructor calls this again after an explicit Dispose; the flag makes that second call
    // do nothing. Afterwards the object behaves like one that never had a connection.
    if (disposed_) return;
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    disposed_ = true;
}

// ---- writes

bool SQLiteCalendarEventsDB::ApplyEventsChangesFeed(const CalendarEventsChanges* eventsChanges,
                                                    const std::optional<std::string>& feedCursor) {
    // Only a null page is refused. An empty one still runs the transaction and stores its cursor.
    if (!eventsChanges || !connection_) return false;
    try {
        // An exception has to leave WriteChanges for the page to be undone, so nothing in there
        // may swallow one.
        connection_->RunInTransaction([&] { WriteChanges(*eventsChanges, feedCursor); });
        return true;
    } catch (const std::exception& e) {
        ReportFailedPage(e);
        return false;
    }
}

void SQLiteCalendarEventsDB::WriteChanges(const CalendarEventsChanges& eventsChanges,
                                          const std::optional<std::string>& feedCursor) {
    auto& db = *connection_;
    const std::string deleteObjects = Combine_Delete_ByEventId_Sql("event_objects");
    // Page order matters: if an id comes twice, the later entry decides. An event followed by a
    // removal of the same id ends up removed.
    for (const auto& [id, event] : eventsChanges) {
        if (event) {
            db.InsertOrReplace(ToRow(id, *event));
            // The old objects go before the new ones are inserted; otherwise an event sent again
            // would keep objects it no longer has and gain duplicates.
            db.Execute(deleteObjects, SQLite::MakeArgs(id));
            if (event->Objects)
                for (const auto& o : *event->Objects)
                    db.Insert(DAL::event_objects{id, static_cast<std::int32_t>(o.Type()), o.Number()});
        } else {
            db.Execute(deleteObjects, SQLite::MakeArgs(id));
            db.Delete<DAL::events>(id);
        }
    }
    // An UPDATE adds no row, so the cursor is kept only if feed_cursors already holds one with
    // this name. A missing cursor is written as NULL.
    db.Execute("UPDATE feed_cursors SET cursor = ? WHERE name = ?;",
               SQLite::Args{feedCursor ? SQLite::Orm::Value(*feedCursor) : SQLite::Orm::Value(),
                            SQLite::Orm::Value(std::string(EventsFeedCursorName))});
}

void SQLiteCalendarEventsDB::ReportFailedPage(const std::exception& e) {
    SQLiteLogHelper::LogDbState(
        kApplyTitle, CombineDbPath(Versions::Version().ToString()),
        [this]() -> std::optional<std::string> { return connection_->ExecuteScalar<std::string>(kTableTestSql); });
    std::string cursor = "NULL";
    // Read after the transaction has failed, so the log shows the cursor from before this page,
    // which is where the feed stands.
    if (auto stored = GetEventsFeedCursor()) cursor = *stored;
    SQLiteLogHelper::LogLine(std::string(kApplyTitle) + ": cursor: " + cursor);
    SQLiteLogHelper::ReportError(std::string(kApplyTitle) + ": " + e.what());
}

// ---- reads

std::optional<std::string> SQLiteCalendarEventsDB::GetEventsFeedCursor() {
    // No connection, no row, a NULL cursor and a failed read all come back as none; the caller
    // cannot tell them apart.
    if (!connection_) return std::nullopt;
    try {
        auto row = connection_->Find<DAL::feed_cursors>(std::string(EventsFeedCursorName));
        if (!row) return std::nullopt;
        return row->cursor;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::pair<std::string, SQLite::Args>
SQLiteCalendarEventsDB::CombineEventsQuery(const std::optional<CalendarEventObject>& eventObject,
                                           const std::optional<CalendarEventType>& type, double startJd, double endJd) {
    std::string sql = Select_Events_SqlExpr;
    SQLite::Args args;
    if (type || startJd > 0 || endJd > 0 || eventObject) sql += " WHERE";
    // Tells by args whether a condition came before, so each filter must call append first and add
    // its values afterwards. The other way round, the first condition would get a stray AND.
    const auto append = [&](const char* fragment) {
        if (!args.empty()) sql += " AND";
        sql += fragment;
    };
    if (type) {
        append(Events_TypeEqualTo_SqlExpr);
        args.emplace_back(static_cast<std::int64_t>(*type));
    }
    if (startJd > 0) {
        append(Events_DateGreaterThan_SqlExpr);
        // Bound twice because the fragment has two question marks, one for the start and one for
        // the end. With startJd 100, an event from 95 to 102 matches through its end, while one
        // from 95 to 99 does not.
        args.emplace_back(startJd);
        args.emplace_back(startJd);
    }
    if (endJd > 0) {
        append(Events_DateLessThan_SqlExpr);
        // The upper bound is exclusive and looks at the start alone: with endJd 110, an event
        // starting at 109.9 matches and one starting at 110 does not.
        args.emplace_back(endJd);
    }
    if (eventObject) {
        append(Events_ExistsEventObjectEqualTo_SqlExpr);
        args.emplace_back(static_cast<std::int64_t>(eventObject->Type()));
        args.emplace_back(static_cast<std::int64_t>(eventObject->Number()));
    }
    sql += ";";
    return {sql, args};
}

std::vector<CalendarEvent> SQLiteCalendarEventsDB::GetEvents() {
    if (!connection_) return {};
    // Without filters every event is wanted, so the objects are read in bulk whatever the number
    // of rows.
    return CompleteEvents(connection_->Query<DAL::events>(std::string(Select_Events_SqlExpr) + ";"), true);
}

std::vector<CalendarEvent> SQLiteCalendarEventsDB::GetEvents(const std::optional<CalendarEventObject>& eventObject,
                                                             const std::optional<CalendarEventType>& type,
                                                             double startJd, double endJd) {
    if (!connection_) return {};
    auto [sql, args] = CombineEventsQuery(eventObject, type, startJd, endJd);
    auto rows = connection_->Query<DAL::events>(sql, args);
    // 200 rows still cost 200 object queries; from 201 on, a single read of the whole object table
    // replaces them.
    return CompleteEvents(rows, rows.size() > BulkObjectsThreshold);
}

std::optional<CalendarEvent> SQLiteCalendarEventsDB::GetEvent(const std::string& id) {
    if (!connection_) return std::nullopt;
    try {
        auto row = connection_->Find<DAL::events>(id);
        if (!row) return std::nullopt;
        // One row in gives one event out, so front() has an element to return.
        return CompleteEvents({*row}, false).front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Keeps the order of rows and returns one event for each. Both ways must give equal results, as
// bulk is only a choice of cost.
std::vector<CalendarEvent> SQLiteCalendarEventsDB::CompleteEvents(const std::vector<DAL::events>& rows, bool bulk) {
    std::vector<CalendarEvent> events;
    events.reserve(rows.size());
    if (bulk) {
        // One read of the whole object table instead of one query per event.
        std::map<std::string, std::vector<DAL::event_objects>> byEvent;
        for (auto& o : connection_->Query<DAL::event_objects>(kAllObjectsSql)) byEvent[o.eventId].push_back(o);
        for (const auto& row : rows) {
            auto it = byEvent.find(row.eventId);
            // An event missing from the map has no objects and gets none, as ToObjects gives for
            // an empty result in the other branch.
            events.push_back(FromRow(row, it == byEvent.end() ? std::nullopt : ToObjects(it->second)));
        }
        return events;
    }
    for (const auto& row : rows)
        events.push_back(FromRow(
            row, ToObjects(connection_->Query<DAL::event_objects>(kObjectsOfEventSql, SQLite::MakeArgs(row.eventId)))));
    return events;
}

} // namespace Morvane::Sky
