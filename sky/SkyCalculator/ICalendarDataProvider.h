#pragma once
#include "common/Utils/Event.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky::Calendar {

// The one entry for calendar events: the server's events kept in memory,
// those of a period (optionally of one object), one event by id (the server's,
// else a computed Jupiter-moon or Great Red Spot event) and the Jupiter-moon
// events of a moon and period. All dates are UTC Julian dates in days; lists
// are copies. The header sits with the calculators because the day summary
// here holds one, while the implementation (sky/Calendar) builds on them.
class ICalendarDataProvider {
public:
    using CalendarEvent = SkyCalculator::CalendarEvent;
    using CalendarEventObject = SkyCalculator::CalendarEventObject;
    // Makes a provider for a zone; installed by the calendar at start-up.
    using Factory = std::function<std::unique_ptr<ICalendarDataProvider>(const Astronomy::AstronomyTimeZoneInfo*)>;

    virtual ~ICalendarDataProvider() = default;

    // (provider, saved, notModified) after each update, on the main thread.
    Morvane::Event<ICalendarDataProvider*, bool, bool> CalendarDataUpdated;

    // Runs the changes feed, refreshes the events when data was written,
    // then raises CalendarDataUpdated.
    virtual void Update() = 0;
    // All server events sorted by start; empty when none could be read.
    virtual std::vector<CalendarEvent> GetEvents() = 0;
    virtual std::optional<CalendarEvent> GetEvent(const std::string& id) = 0;
    // One day from jdUtc.
    virtual std::vector<CalendarEvent> GetEvents(double jdUtc, bool startDuringPeriod) = 0;
    virtual std::vector<CalendarEvent> GetEvents(double jdUtc, double jdPeriod, bool startDuringPeriod) = 0;
    // Events starting before jdUtc + jdPeriod whose start (startDuringPeriod) or
    // end is not before jdUtc, of the object when one is given.
    virtual std::vector<CalendarEvent> GetEvents(const std::optional<CalendarEventObject>& eventObject, double jdUtc,
                                                 double jdPeriod, bool startDuringPeriod) = 0;
    virtual std::vector<CalendarEvent> GetJupiterMoonEvents(const std::optional<CalendarEventObject>& moon,
                                                            double jdUtc, double jdPeriod) = 0;
    // The zone in which meteor-shower dates are meant; may be none (UTC).
    virtual const Astronomy::AstronomyTimeZoneInfo* TimeZone() const = 0;
    virtual void TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) = 0;

    // A new provider from the installed factory; none before one is installed.
    static std::unique_ptr<ICalendarDataProvider> Create(const Astronomy::AstronomyTimeZoneInfo* zone) {
        return CreateHook() ? CreateHook()(zone) : nullptr;
    }
    static Factory& CreateHook() {
        static Factory factory;
        return factory;
    }
};

} // namespace Morvane::Sky::Calendar

namespace Morvane::Sky::SkyCalculator {
using Calendar::ICalendarDataProvider;
}
