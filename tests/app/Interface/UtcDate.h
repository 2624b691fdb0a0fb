#pragma once
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"

namespace TestSupport {

// A calendar moment in the shared UTC zone, seconds 0.
inline Morvane::Astronomy::AstroDate UtcDate(int year, int month, int day, int hour, int minute) {
    return Morvane::Astronomy::AstroDate(year, month, day, hour, minute, 0,
                                         Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
}

} // namespace TestSupport
