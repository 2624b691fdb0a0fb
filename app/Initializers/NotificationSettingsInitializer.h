#pragma once
#include <chrono>

namespace Morvane::Noctilo::Initializer {

// Installs the notification service's conversion from a Julian date (UTC) to
// universal time, used for the firing time of a stored notification.
class NotificationSettingsInitializer {
public:
    NotificationSettingsInitializer();
    // The date's universal time; the current time for a date before year 1.
    static std::chrono::system_clock::time_point ConvertJDToUTC(double jdUtc);
};

} // namespace Morvane::Noctilo::Initializer
