#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <string>

namespace Morvane::Sky::Calendar {

// The localization tags of an event the app makes itself rather than the
// server: "eventName_", "eventDesc_" and "eventType_" followed by the kind's name.
inline void FillComputedEventTags(SkyCalculator::CalendarEvent& event) {
    const std::string kind = SkyCalculator::CalendarEventTypeExtensions::Name(event.Type);
    event.NameTag = "eventName_" + kind;
    event.DescriptionTag = "eventDesc_" + kind;
    event.TypeTag = "eventType_" + kind;
}

} // namespace Morvane::Sky::Calendar
