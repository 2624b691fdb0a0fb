#pragma once
#include <memory>
#include <optional>
#include <string>

#include "sky/DB/Calendar/ICalendarEventsDB.h"

namespace Morvane::Sky {

// The shared calendar-events store of the app.
class CalendarEventsDB {
public:
    // Created once, on first use, also when first asked from two threads;
    // kept for the life of the app.
    static ICalendarEventsDB& Instance();
    static std::unique_ptr<ICalendarEventsDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string DbFilename();
    static std::string CombineInBundleDbPath();
};

} // namespace Morvane::Sky
