#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Calendar/ICalendarService.h"
#include "common/Notification/LocalNotification.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
}

namespace Morvane::Sky::SkyCalculator {
class DataFormatter;
class TodayData;
} // namespace Morvane::Sky::SkyCalculator

namespace Morvane::Noctilo::Calendar {

class CalendarSettings;

// The calendar's one service: picks a night's notable events, turns the
// calendar's notified events (and, when asked, the station's passes) into
// local notifications inside the user's quiet hours, and keeps the user's
// per-event reminder choices in "user_notifications.json". Each request
// builds its own day summary; the event selection and the sunsets its
// reminders are timed by run on a pool thread, everything else (the choices,
// every notification call, both events) on the main thread. Hold it in a shared_ptr: a request whose service is gone by
// its end does nothing.
class BaseCalendarService : public ICalendarService, public std::enable_shared_from_this<BaseCalendarService> {
public:
    using LocalNotification = Notification::LocalNotification;
    using SettingsSource = std::function<CalendarSettings*()>;

    static constexpr const char* CalendarEventKey = "CalendarEvent_v2";
    static constexpr int IOSLocalNotificationLimit = 64;
    // Reminders handed over at most.
    static constexpr int NotificationLimit = 51;
    static constexpr const char* UserNotificationsFile = "user_notifications.json";

    // The settings in force at each request; none reads as the defaults.
    explicit BaseCalendarService(SettingsSource settings);
    ~BaseCalendarService() override;

    void RequestDovUzevavaEvents(double localNightJd) override;
    void RequestCalendarNotifications() override;
    bool HasNotification(const CalendarEvent& event) override;
    bool CanAddNotification(const CalendarEvent& event) override;
    void AddNotification(const CalendarEvent& event) override;
    void CancelNotification(const CalendarEvent& event) override;
    void UpdateUserNotificationState(const CalendarEvent& event, bool hasNotification) override;
    std::vector<CalendarEvent> GetNotificationEvents() override;

    // The nearest sunset before each date a candidate's fire time asks about,
    // sorted by that date. The search is most of a reschedule's time, so the
    // pool finds them after its selection and the main thread only reads them.
    using SunSets = std::vector<std::pair<double, double>>;
    // The reminder for one event, none when its time is past or cannot be a date.
    std::optional<LocalNotification> CreateNotification(const CalendarEvent& event,
                                                        const Sky::SkyCalculator::DataFormatter& formatter,
                                                        Sky::SkyCalculator::TodayData& todayData,
                                                        const Astronomy::AstronomyTimeZoneInfo& timeZone,
                                                        const SunSets* sunSets = nullptr) const;
    // The event id a calendar reminder carries; empty for any other notification.
    static std::string StoredEventId(const LocalNotification& notification);
    static bool IsCalendarReminder(const LocalNotification& notification);
    static std::string UserNotificationsPath();

    // The settings' quiet hours and lead time, in seconds as the formatter takes them.
    struct FireTimes {
        double morning = 0, evening = 0, shortTimeDelay = 0;
    };
    static FireTimes FireTimesOf(const CalendarSettings* settings);
    // What a reschedule reads of the settings, copied on the main thread at its start.
    struct NotificationSettings {
        bool isCalendarOn = true, isISSOn = false, isDoNotDisturbOn = true;
        FireTimes fireTimes;
    };
    static NotificationSettings NotificationSettingsOf(const CalendarSettings* settings);

    using Events = std::optional<std::vector<CalendarEvent>>;
    static SunSets SunSetsOf(const Events& candidates, Sky::SkyCalculator::TodayData& todayData);
    // The list a reschedule hands over: the qualifying candidates' reminders,
    // then the user's own reminders no candidate replaces, inside the quiet
    // hours' window, at most NotificationLimit. A sunset missing from sunSets is searched for.
    std::vector<LocalNotification> NewNotifications(const Events& candidates, Sky::SkyCalculator::TodayData* todayData,
                                                    const NotificationSettings& settings,
                                                    const Astronomy::AstronomyTimeZoneInfo& timeZone,
                                                    const SunSets& sunSets = {});
    // The night list from the day's notable events; none means no day data.
    static std::vector<CalendarEvent> NightList(const Events& events, bool hasDayData, double localNightJd);

protected:
    // The hand-over of a new list; replaces every scheduled calendar reminder.
    virtual void UpdateCalendarNotifications(std::vector<LocalNotification>& notifications);

private:
    void FinishCalendarNotifications(const std::shared_ptr<Sky::SkyCalculator::TodayData>& todayData,
                                     const Events& candidates, const SunSets& sunSets,
                                     const NotificationSettings& settings,
                                     const Astronomy::AstronomyTimeZoneInfo& timeZone);
    std::vector<LocalNotification> ScheduledCalendarReminders();
    Sky::ISkyObjectsInfoProvider* InfoProvider();
    void LoadUserNotifications();
    void SaveUserNotifications();
    bool IsCanceledUserNotification(const std::optional<std::string>& id);
    bool IsScheduledUserNotification(const std::optional<std::string>& id);

    SettingsSource settings_;
    std::map<std::string, bool> userNotifications_;
    bool loadUserNotifications_ = false;
};

} // namespace Morvane::Noctilo::Calendar
