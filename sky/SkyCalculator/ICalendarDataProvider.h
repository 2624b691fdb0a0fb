#pragma once
#include "common/Utils/Event.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky::SkyCalculator {

// The calendar of events as the day summary uses it: the events of the
// calendar database and one update of it from the server. Stand-in until the
// calendar subsystem lands, with only what the summary's server data needs.
class ICalendarDataProvider {
public:
    virtual ~ICalendarDataProvider() = default;

    // (provider, success: the feed was saved or was current, notModified).
    // Raised on the main thread.
    Morvane::Event<ICalendarDataProvider*, bool, bool> CalendarDataUpdated;

    virtual std::optional<CalendarEvent> GetEvent(const std::string& id) = 0;
    // A new list of all events, empty when there are none.
    virtual std::vector<CalendarEvent> GetEvents() = 0;
    // The zone in which the events' local dates are applied.
    virtual void TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) = 0;
    // Downloads the changes feed, then raises CalendarDataUpdated.
    virtual void Update() = 0;
};

} // namespace Morvane::Sky::SkyCalculator
