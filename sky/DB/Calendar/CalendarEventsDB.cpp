/*
 * Binds the ICalendarEventsDB interface to its SQLite implementation, so callers need not name it;
 * the shared instance comes from the same Create, called without a path, and thus uses the
 * versioned working copy.
 */
#include "sky/DB/Calendar/CalendarEventsDB.h"

#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"

namespace Morvane::Sky {

ICalendarEventsDB& CalendarEventsDB::Instance() {
    static const std::unique_ptr<ICalendarEventsDB> instance = Create();
    return *instance;
}

std::unique_ptr<ICalendarEventsDB> CalendarEventsDB::Create(const std::optional<std::string>& dbPath) {
    return SQLiteCalendarEventsDB::Create(dbPath);
}

std::string CalendarEventsDB::DbFilename() { return SQLiteCalendarEventsDB::DbFilename; }
std::string CalendarEventsDB::CombineInBundleDbPath() { return SQLiteCalendarEventsDB::CombineInBundleDbPath(); }

} // namespace Morvane::Sky
