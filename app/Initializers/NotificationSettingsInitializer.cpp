/*
 * Creating the object fills two static hooks of the notification script: the date conversion and
 * the factory for its push service.
 */
#include "app/Initializers/NotificationSettingsInitializer.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/NotificationScript.h"
#include "common/Services/Notification/PushNotificationService.h"

namespace Morvane::Noctilo::Initializer {

NotificationSettingsInitializer::NotificationSettingsInitializer() {
    NotificationScript::ConvertJDToUTC = &ConvertJDToUTC;
    NotificationScript::CreatePushService = [] {
        return std::make_unique<Service::Notification::PushNotificationService>();
    };
}

std::chrono::system_clock::time_point NotificationSettingsInitializer::ConvertJDToUTC(double jdUtc) {
    const Astronomy::AstroDate date(jdUtc, Astronomy::AstronomyTimeZoneInfo::Utc());
    // The millisecond count starts at the system clock's own epoch, 1970, so it becomes a time
    // point without an offset. An empty result falls through to the current time.
    if (auto utc = Astronomy::AstroDate::Convert(date))
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(utc->UnixMs()));
    return std::chrono::system_clock::now();
}

} // namespace Morvane::Noctilo::Initializer
