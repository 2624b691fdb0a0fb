#include "app/Initializers/NotificationSettingsInitializer.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Services/Notifications/NotificationScript.h"

namespace Morvane::Noctilo::Initializer {

NotificationSettingsInitializer::NotificationSettingsInitializer() {
    Notifications::NotificationScript::ConvertJDToUTC = &ConvertJDToUTC;
}

std::chrono::system_clock::time_point NotificationSettingsInitializer::ConvertJDToUTC(double jd) {
    const Astronomy::AstroDate date(jd, Astronomy::AstronomyTimeZoneInfo::Utc());
    if (auto utc = Astronomy::AstroDate::Convert(date))
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(utc->UnixMs()));
    return std::chrono::system_clock::now();
}

} // namespace Morvane::Noctilo::Initializer
