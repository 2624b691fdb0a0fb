/*
 * Keeps the notification switches and quiet hours in memory, in step with the stored preferences.
 * The single object is created and loaded on first use, and reads after that come from memory.
 * Each setter ignores an unchanged value and otherwise goes through Changed, which stores all five
 * values before telling the listeners.
 */
#include "app/Interface/MenuController/CalendarSettings.h"

#include <cmath>
#include <memory>

#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Noctilo::Menu {

namespace {
// These names are the stored keys: renaming one makes Load miss the user's saved value and fall
// back to its default.
constexpr const char* kCalendar = "CalendarNotificationsOn";
constexpr const char* kISS = "ISSNotificationsOn";
constexpr const char* kSilent = "SilentModeNotificationsOn";
constexpr const char* kEvening = "DoNotDisturbEveningHour";
constexpr const char* kMorning = "DoNotDisturbMorningHour";
} // namespace

namespace {
std::unique_ptr<CalendarSettings>& Single() {
    static std::unique_ptr<CalendarSettings> single;
    return single;
}
} // namespace

CalendarSettings& CalendarSettings::Instance() {
    auto& single = Single();
    if (!single) {
        single = std::make_unique<CalendarSettings>();
        single->Load();
    }
    return *single;
}

// Destroys the object along with its event, so references and subscriptions taken from Instance
// before this call must not be used afterwards.
void CalendarSettings::ResetForTests() { Single().reset(); }

void CalendarSettings::Load() {
    using Interface::Menu::DoNotDisturbHelper;
    // The defaults match the field initialisers in the header. Loading neither writes anything
    // back nor raises SettingsUpdated.
    isCalendarOn_ = PlayerPrefsEx::GetBool(kCalendar, true);
    isISSOn_ = PlayerPrefsEx::GetBool(kISS, false);
    isDoNotDisturbOn_ = PlayerPrefsEx::GetBool(kSilent, true);
    eveningHour_ = DoNotDisturbHelper::FilterHour(PlayerPrefsEx::GetFloat(kEvening, -2));
    morningHour_ = DoNotDisturbHelper::FilterHour(PlayerPrefsEx::GetFloat(kMorning, 8));
}

void CalendarSettings::Changed() {
    PlayerPrefsEx::SetBool(kCalendar, isCalendarOn_);
    PlayerPrefsEx::SetBool(kISS, isISSOn_);
    PlayerPrefsEx::SetBool(kSilent, isDoNotDisturbOn_);
    PlayerPrefsEx::SetFloat(kEvening, eveningHour_);
    PlayerPrefsEx::SetFloat(kMorning, morningHour_);
    PlayerPrefsEx::Save();
    // Raised last, so a listener sees the new values both in the getters and in the stored
    // settings.
    SettingsUpdated.Raise();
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

void CalendarSettings::DoNotDisturbRange(float evening, float morning) {
    // Both ends must be unchanged to skip the save: with -2 and 8 held, (-2, 8) does nothing,
    // while (-2, 8.5) stores both hours and raises one event.
    if (std::fabs(evening - eveningHour_) < 1e-5f && std::fabs(morning - morningHour_) < 1e-5f) return;
    eveningHour_ = evening;
    morningHour_ = morning;
    Changed();
}

} // namespace Morvane::Noctilo::Menu
