#pragma once
#include <vector>

#include "common/Utils/Event.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Noctilo::Calendar {

// What the calendar screens ask of the calendar: a night's notable events,
// the reminders as local notifications and the single-event reminder
// operations. Calls and both events on the main thread.
class ICalendarService {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;

    virtual ~ICalendarService() = default;

    // The night list and the UTC Julian date of its local day's start.
    Event<const std::vector<CalendarEvent>&, double> DovUzevavaEventsReceived;
    // After each reschedule has been handed over.
    Event<> CalendarNotificationsReceived;

    virtual void RequestDovUzevavaEvents(double localNightJd) = 0;
    virtual void RequestCalendarNotifications() = 0;
    virtual bool HasNotification(const CalendarEvent& event) = 0;
    virtual bool CanAddNotification(const CalendarEvent& event) = 0;
    virtual void AddNotification(const CalendarEvent& event) = 0;
    virtual void CancelNotification(const CalendarEvent& event) = 0;
    // hasNotification: whether the reminder existed before the user's toggle.
    virtual void UpdateUserNotificationState(const CalendarEvent& event, bool hasNotification) = 0;
    virtual std::vector<CalendarEvent> GetNotificationEvents() = 0;
};

} // namespace Morvane::Noctilo::Calendar
