#pragma once
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Menu {

// Stand-in for the calendar service's notification settings until that
// service lands: the switches and quiet hours with their stored keys and
// defaults. A change saves and raises SettingsUpdated; quiet hours within
// 1e-5 of the stored ones change nothing. Loading rounds the stored hours to
// the half hour. Main thread.
class CalendarSettings {
public:
    static CalendarSettings& Instance();
    // Read again from the stored settings on next use (tests).
    static void ResetForTests();
    void Load();

    bool IsCalendarOn() const { return isCalendarOn_; }
    void IsCalendarOn(bool value);
    bool IsISSOn() const { return isISSOn_; }
    void IsISSOn(bool value);
    bool IsDoNotDisturbOn() const { return isDoNotDisturbOn_; }
    void IsDoNotDisturbOn(bool value);
    float EveningHour() const { return eveningHour_; }
    float MorningHour() const { return morningHour_; }
    void DoNotDisturbRange(float evening, float morning);

    Event<> SettingsUpdated;

private:
    void Changed();

    bool isCalendarOn_ = true, isISSOn_ = false, isDoNotDisturbOn_ = true;
    float eveningHour_ = -2, morningHour_ = 8;
};

} // namespace Morvane::Noctilo::Menu
