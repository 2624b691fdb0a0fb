#pragma once
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Calendar {

// The user's calendar notification settings: reminders on or off, station
// pass reminders, the quiet hours and the reminder lead time. Every change is
// saved to the app's settings and to the container the widgets share, then
// announced through SettingsUpdated, raised inside the setter. Loading rounds
// the quiet hours to the half hour within -2 .. 10; the setters store what
// they are given. Main thread only.
class CalendarSettings {
public:
    static constexpr const char* IsCalendarOnKey = "CalendarNotificationsOn";
    static constexpr const char* IsISSOnKey = "ISSNotificationsOn";
    static constexpr const char* IsDoNotDisturbOnKey = "SilentModeNotificationsOn";
    static constexpr const char* DoNotDisturbEveningHourKey = "DoNotDisturbEveningHour";
    static constexpr const char* DoNotDisturbMorningHourKey = "DoNotDisturbMorningHour";
    static constexpr const char* ShortTimeDelayKey = "ShortTimeDelay";

    static constexpr bool DefaultIsCalendarOn = true;
    static constexpr bool DefaultIsISSOn = false;
    static constexpr bool DefaultIsDoNotDisturbOn = true;
    static constexpr float DefaultEveningHour = -2;              // 22:00
    static constexpr float DefaultMorningHour = 8;               // 08:00
    static constexpr float DefaultShortTimeDelay = 1.0f / 12.0f; // hours: five minutes
    // Hours closer than this count as unchanged.
    static constexpr float HourTolerance = 1e-5f;

    // Loads the app's settings, then saves them, so that the container
    // mirrors them from the first run on.
    explicit CalendarSettings(std::string containerName);

    bool IsCalendarOn() const { return isCalendarOn_; }
    void IsCalendarOn(bool value);
    bool IsISSOn() const { return isISSOn_; }
    void IsISSOn(bool value);
    bool IsDoNotDisturbOn() const { return isDoNotDisturbOn_; }
    void IsDoNotDisturbOn(bool value);
    // Hours before midnight, negative: -2 is 22:00.
    float DoNotDisturbEveningHour() const { return doNotDisturbEveningHour_; }
    void DoNotDisturbEveningHour(float hours);
    // Hours after midnight.
    float DoNotDisturbMorningHour() const { return doNotDisturbMorningHour_; }
    void DoNotDisturbMorningHour(float hours);
    // Both quiet-hour ends with one save and one announcement.
    void DoNotDisturbRange(float evening, float morning);
    // The lead time in whole minutes, truncated.
    int ShortTimeDelay() const { return static_cast<int>(shortTimeDelay_ * 60.0f); }
    void ShortTimeDelay(int minutes);
    // The lead time as stored, in hours.
    float ShortTimeDelayHours() const { return shortTimeDelay_; }
    const std::string& ContainerName() const { return containerName_; }

    void Save();
    void Load();

    // Argument: immediately.
    Event<bool> SettingsUpdated;

private:
    void Changed();
    void Write(const std::string& container);

    std::string containerName_;
    bool isCalendarOn_ = DefaultIsCalendarOn;
    bool isISSOn_ = DefaultIsISSOn;
    bool isDoNotDisturbOn_ = DefaultIsDoNotDisturbOn;
    float doNotDisturbEveningHour_ = DefaultEveningHour;
    float doNotDisturbMorningHour_ = DefaultMorningHour;
    float shortTimeDelay_ = DefaultShortTimeDelay;
};

} // namespace Morvane::Noctilo::Calendar
