#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/Calendar/ICalendarService.h"
#include "common/Utils/Event.h"
#include "common/Utils/Singleton.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Service {
class IUpdateManager;
}

namespace Morvane::Noctilo::Calendar {

class CalendarSettings;

// The one front of the calendar service for the screens, alive for the whole
// run: holds the notification settings, turns a burst of settings changes into
// one reschedule a second after the last, forwards the single-event
// operations and re-raises the service's two events. Main thread only.
class CalendarManager : public Singleton<CalendarManager> {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    static constexpr double WaitPeriod = 1.0; // seconds of engine time

    CalendarManager();
    ~CalendarManager() override;
    void OnDestroy() override;

    const std::shared_ptr<CalendarSettings>& Settings() const { return settings_; }
    // Moves the reschedule subscription from the old settings to the new.
    void Settings(std::shared_ptr<CalendarSettings> settings);
    // The settings loader's step: the stored settings, made once with the
    // widgets' container when the manager has none. None while quitting.
    static CalendarSettings* LoadSettings();

    // Replaces a pending reschedule: at once, or after WaitPeriod.
    void UpdateCalendarNotifications(bool immediately);
    bool IsUpdatePending() const { return notificationUpdateRoutine_.has_value(); }

    // The widget and watch day files for the week from today, in the sky's
    // zone; the first call also renews them after each local midnight.
    static constexpr double WidgetDataDays = 7;
    void UpdateWidgetData();

    void RequestDovUzevavaEvents(double localNightJd);
    bool HasNotification(const CalendarEvent& event);
    bool CanAddNotification(const CalendarEvent& event);
    void AddNotification(const CalendarEvent& event);
    void CancelNotification(const CalendarEvent& event);
    void UpdateUserNotificationState(const CalendarEvent& event, bool hasNotification);
    std::optional<std::vector<CalendarEvent>> GetNotificationEvents();

    const std::shared_ptr<ICalendarService>& Service() const { return service_; }
    // Takes another service in place of the built one (tests); none leaves the manager without.
    void Service(std::shared_ptr<ICalendarService> service);

    Event<const std::vector<CalendarEvent>&, double> DovUzevavaEventsReceived;
    Event<> CalendarNotificationsReceived;

private:
    Engine::Routine DelayedUpdate();
    void Unsubscribe();

    std::shared_ptr<ICalendarService> service_;
    std::shared_ptr<CalendarSettings> settings_;
    int settingsSubscription_ = 0;
    int eventsSubscription_ = 0, notificationsSubscription_ = 0;
    std::optional<Engine::RoutineHandle> notificationUpdateRoutine_;
    Service::IUpdateManager* updateManager_ = nullptr;
    int skyTearingDownSubscription_ = 0;
};

} // namespace Morvane::Noctilo::Calendar
