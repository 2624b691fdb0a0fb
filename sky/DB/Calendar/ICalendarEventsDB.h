#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Sky {

// A page of the calendar changes feed: event id to the new event, or to none
// for a removal, in the order the server sent them.
using CalendarEventsChanges = std::vector<std::pair<std::string, std::optional<SkyCalculator::CalendarEvent>>>;

// The local store of the server's calendar events and of the feed cursor that
// says how far it reaches. Dates are UTC Julian dates in days.
class ICalendarEventsDB {
public:
    virtual ~ICalendarEventsDB() = default;

    // Writes the page and its cursor in one transaction. False when the page
    // could not be written: then nothing of it is kept, the cursor included.
    virtual bool ApplyEventsChangesFeed(const CalendarEventsChanges* eventsChanges,
                                        const std::optional<std::string>& feedCursor) = 0;
    virtual std::optional<std::string> GetEventsFeedCursor() = 0;
    // Every event with its objects, in table order.
    virtual std::vector<SkyCalculator::CalendarEvent> GetEvents() = 0;
    // The events matching every filter given; a date of 0 or less sets no bound.
    virtual std::vector<SkyCalculator::CalendarEvent>
    GetEvents(const std::optional<SkyCalculator::CalendarEventObject>& eventObject,
              const std::optional<SkyCalculator::CalendarEventType>& type, double startJd, double endJd) = 0;
    virtual std::optional<SkyCalculator::CalendarEvent> GetEvent(const std::string& id) = 0;
};

} // namespace Morvane::Sky
