#pragma once
#include "astronomy/CalendarTime.h"

#include <optional>
#include <string>

namespace Morvane::Notification {

// A scheduled local notification: what the reminder filters read of one.
// Stand-in until the calendar and notifications subsystem lands; it will
// carry the title, body and user info there. A plain value.
struct LocalNotification {
    // The calendar time at which it fires; only a UTC time converts to a date.
    std::optional<Astronomy::CalendarTime> FireDate;
    std::string AlertBody;
};

} // namespace Morvane::Notification
