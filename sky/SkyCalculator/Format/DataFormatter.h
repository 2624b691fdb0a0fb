#pragma once
#include "common/LocationService/Location.h"
#include "common/Notification/LocalNotification.h"
#include "sky/Objects/MoonPhase.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
}

namespace Morvane::Sky::SkyCalculator {

// The short words of an event: its name, type names and synonyms, object
// titles, the reminder body and the moment the reminder fires, the reminders'
// quiet-hours filter and the Moon phase names. Texts come from the "event",
// "eventNames", "eventTypes" and "astroterms" tables; a missing piece gives
// none, never an error. One per caller; the caller's thread.
class DataFormatter {
public:
    using Text = std::optional<std::string>;
    using Location = LocationService::Location;
    using TypeTable = std::vector<std::pair<CalendarEventType, const char*>>;
    // The nearest sunset before a date, 0 or less for none.
    using SunSetBefore = std::function<double(double jdUtc)>;

    static constexpr double SecondsToDays = 1.1574074074074073e-05;
    static constexpr double DefaultMorningFireTime = 36000; // seconds after local midnight
    static constexpr double DefaultEveningFireTime = 72000; // seconds after local midnight

    // Reminder template suffixes, in the order they are looked through.
    static const TypeTable& AlertTypeNames();
    // Type tags; a type without one is "Custom".
    static const TypeTable& CalendarEventTypeTags();

    explicit DataFormatter(ISkyObjectsInfoProvider* infoProvider) : infoProvider_(infoProvider) {}

    Text FormatEventObjectTitle(const CalendarEvent* e, const CalendarEventObject* eventObject) const;
    Text FormatEventName(const CalendarEvent* e) const;
    static std::string EventTypeTag(CalendarEventType type);
    static std::optional<CalendarEventObject> GetNonMoon(const CalendarEvent::Objects_t* objs);

    // None for no event, and for a solstice without a place.
    Text FormatEventAlertBody(const CalendarEvent* e, const Location* location,
                              const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const;
    // "Default0" or "Default1" by the clock's millisecond.
    static std::string AlertDefaultBodyPrefix();
    Text FormatEventAlertBody(const CalendarEvent* e, const std::string& postfix,
                              const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const;
    std::string FormatEventDelay() const;

    Text FormatEventFullName(const CalendarEvent* calendarEvent) const;
    static Text EventFullNameTag(const CalendarEvent* calendarEvent);
    static Text FormatEventTypeName(const CalendarEvent* e, bool useDefault);
    static Text FormatEventTypeNamePlural(const CalendarEvent* e, bool useDefault);
    static Text FormatEventTypeAlternativeName(const CalendarEvent* e);
    static Text FormatEventAlternativeName(const CalendarEvent* e);

    // UTC Julian date of the reminder. The morning time never falls before
    // 10:00 and the evening time never after 20:00.
    double EventFireJd(const CalendarEvent& e, const SunSetBefore& calcNearestSunSetBeforeJd,
                       const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const;
    // The date whose nearest sunset before it the event's fire time reads; none
    // for events whose reminder is not tied to a sunset.
    static std::optional<double> SunSetAskedFor(const CalendarEvent& e);
    // Those firing inside [start, finish] seconds of their local day; a fire
    // date that is not a UTC time is left out. None for no list.
    static std::optional<std::vector<Notification::LocalNotification>>
    FilterByTime(const std::vector<Notification::LocalNotification>* notifications, double startTimeInSeconds,
                 double finishTimeInSeconds, const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo);

    static int MoonPhaseIndex(MoonPhase phase);
    static std::string MoonPhaseName(MoonPhase moonPhase);

    double MorningFireTime() const { return morningFireTime_; }
    void MorningFireTime(double seconds) { morningFireTime_ = seconds; }
    double EveningFireTime() const { return eveningFireTime_; }
    void EveningFireTime(double seconds) { eveningFireTime_ = seconds; }
    double ShortTimeDelay() const { return shortTimeDelay_; }
    void ShortTimeDelay(double seconds) { shortTimeDelay_ = seconds; }

private:
    Text Title(const CalendarEventObject& eventObject) const;
    // "prefix: a, b" over the non-empty titles; the Moon left out when asked.
    std::string WithTitles(std::string base, const CalendarEvent& e, bool skipMoon) const;

    ISkyObjectsInfoProvider* infoProvider_;
    double morningFireTime_ = DefaultMorningFireTime;
    double eveningFireTime_ = DefaultEveningFireTime;
    double shortTimeDelay_ = 300;
};

} // namespace Morvane::Sky::SkyCalculator
