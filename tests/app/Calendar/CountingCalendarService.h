/*
 * Stands in for the calendar service and does no work: requests are kept in order in two lists,
 * the other operations only raise a shared counter, and no received signal is raised.
 */
#pragma once
#include <vector>

#include "app/Calendar/ICalendarService.h"
#include "platform/Time/Time.h"

namespace CalendarTestSupport {

// Records what the manager forwards, with the engine time of each reschedule.
class CountingCalendarService : public Morvane::Noctilo::Calendar::ICalendarService {
public:
    void RequestDovUzevavaEvents(double localNightJd) override { nights.push_back(localNightJd); }
    void RequestCalendarNotifications() override { requests.push_back(Engine::Time::time()); }
    // The comma operator counts the call and then answers true, so a caller finds each event both
    // scheduled and allowed.
    bool HasNotification(const CalendarEvent&) override { return ++calls, true; }
    bool CanAddNotification(const CalendarEvent&) override { return ++calls, true; }
    void AddNotification(const CalendarEvent&) override { ++calls; }
    void CancelNotification(const CalendarEvent&) override { ++calls; }
    void UpdateUserNotificationState(const CalendarEvent&, bool) override { ++calls; }
    std::vector<CalendarEvent> GetNotificationEvents() override { return ++calls, std::vector<CalendarEvent>{}; }

    std::vector<double> nights;
    std::vector<float> requests;
    int calls = 0;
};

} // namespace CalendarTestSupport
