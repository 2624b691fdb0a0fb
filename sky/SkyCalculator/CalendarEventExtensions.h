#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Sky::SkyCalculator {

// Questions about an event's objects.
class CalendarEventExtensions {
public:
    // The space station is the event's main (first) object.
    static bool HasIss(const CalendarEvent& event) {
        return event.Objects && !event.Objects->empty() && event.Objects->front() == CalendarEventObject::Iss;
    }
};

} // namespace Morvane::Sky::SkyCalculator
