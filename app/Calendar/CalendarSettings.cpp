/*
 * Holds the notification settings in memory and mirrors them into two preference stores. A setter
 * ignores a value that equals the current one; otherwise it assigns the field and calls Changed,
 * which saves before it raises SettingsUpdated, so a listener that reads the stores finds the new
 * value there. Load reads the app's settings alone, so the container is only written here.
 */
#include "app/Calendar/CalendarSettings.h"

#include <cmath>

#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Noctilo::Calendar {

namespace {
// The difference must be below the tolerance: 1e-5 hours is 0.036 seconds. A NaN compares false
// and so counts as a change.
bool Near(float a, float b) { return std::fabs(a - b) < CalendarSettings::HourTolerance; }
} // namespace

CalendarSettings::CalendarSettings(std::string containerName) : containerName_(std::move(containerName)) {
    // Neither call raises SettingsUpdated. Load must come first, or Save would overwrite the
    // stored values with the defaults.
    Load();
    Save();
}

void CalendarSettings::Changed() {
    Save();
    SettingsUpdated.Raise(false);
}

void CalendarSettings::IsCalendarOn(bool value) {
    if (value == isCalendarOn_) return;
    isCalendarOn_ = value;
    Changed();
}

void CalendarSettings::IsISSOn(bool value) {
    if (value == isISSOn_) return;
    isISSOn_ = value;
    Changed();
}

void CalendarSettings::IsDoNotDisturbOn(bool value) {
    if (value == isDoNotDisturbOn_) return;
    isDoNotDisturbOn_ = value;
    Changed();
}

void CalendarSettings::DoNotDisturbEveningHour(float hours) {
    if (Near(hours, doNotDisturbEveningHour_)) return;
    doNotDisturbEveningHour_ = hours;
    Changed();
}

void CalendarSettings::DoNotDisturbMorningHour(float hours) {
    if (Near(hours, doNotDisturbMorningHour_)) return;
    doNotDisturbMorningHour_ = hours;
    Changed();
}

void CalendarSettings::DoNotDisturbRange(float evening, float morning) {
    // One changed end is enough to go on. Both are assigned before Changed, so a listener does not
    // meet a new evening with an old morning.
    if (Near(evening, doNotDisturbEveningHour_) && Near(morning, doNotDisturbMorningHour_)) return;
    doNotDisturbEveningHour_ = evening;
    doNotDisturbMorningHour_ = morning;
    Changed();
}

void CalendarSettings::ShortTimeDelay(int minutes) {
    // Kept in hours: 5 minutes become 0.0833, which matches the default of 1/12 and so saves
    // nothing.
    const float hours = static_cast<float>(minutes) / 60.0f;
    if (Near(hours, shortTimeDelay_)) return;
    shortTimeDelay_ = hours;
    Changed();
}

void CalendarSettings::Write(const std::string& container) {
    PlayerPrefsEx::SetBool(IsCalendarOnKey, isCalendarOn_, container);
    PlayerPrefsEx::SetBool(IsISSOnKey, isISSOn_, container);
    PlayerPrefsEx::SetBool(IsDoNotDisturbOnKey, isDoNotDisturbOn_, container);
    PlayerPrefsEx::SetFloat(DoNotDisturbEveningHourKey, doNotDisturbEveningHour_, container);
    PlayerPrefsEx::SetFloat(DoNotDisturbMorningHourKey, doNotDisturbMorningHour_, container);
    PlayerPrefsEx::SetFloat(ShortTimeDelayKey, shortTimeDelay_, container);
    PlayerPrefsEx::Save(container);
}

void CalendarSettings::Save() {
    Write({});
    Write(containerName_);
    // The watch has no counterpart on this platform, so nothing is synced to it.
}

void CalendarSettings::Load() {
    using Interface::Menu::DoNotDisturbHelper;
    isCalendarOn_ = PlayerPrefsEx::GetBool(IsCalendarOnKey, DefaultIsCalendarOn);
    isISSOn_ = PlayerPrefsEx::GetBool(IsISSOnKey, DefaultIsISSOn);
    isDoNotDisturbOn_ = PlayerPrefsEx::GetBool(IsDoNotDisturbOnKey, DefaultIsDoNotDisturbOn);
    doNotDisturbEveningHour_ =
        DoNotDisturbHelper::FilterHour(PlayerPrefsEx::GetFloat(DoNotDisturbEveningHourKey, DefaultEveningHour));
    doNotDisturbMorningHour_ =
        DoNotDisturbHelper::FilterHour(PlayerPrefsEx::GetFloat(DoNotDisturbMorningHourKey, DefaultMorningHour));
    // Taken as stored, without the rounding that the quiet hours get.
    shortTimeDelay_ = PlayerPrefsEx::GetFloat(ShortTimeDelayKey, DefaultShortTimeDelay);
}

} // namespace Morvane::Noctilo::Calendar
