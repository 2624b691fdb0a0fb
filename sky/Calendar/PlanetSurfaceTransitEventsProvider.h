#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::LocationService {
class Location;
}

namespace Morvane::Sky {
class INavigator;
}

namespace Morvane::Sky::SkyCalculator {
class Calculator;
}

namespace Morvane::Sky::Calendar {

// Great Red Spot transits as calendar events: the calculators' transits with
// stable ids ("planet-surface-transit_jupiter_2460919.843", the start's UTC
// Julian date with three decimals and a decimal point whatever the locale)
// and text tags; an event is rebuilt from its id alone by computing it again.
// Nothing is stored. An instance over its own calculator; one thread at a time.
class PlanetSurfaceTransitEventsProvider {
public:
    using CalendarEvent = SkyCalculator::CalendarEvent;
    static constexpr const char* IdPrefix = "planet-surface-transit";
    static constexpr double GrsMagnitude = 10;

    PlanetSurfaceTransitEventsProvider(std::shared_ptr<const LocationService::Location> location,
                                       std::shared_ptr<INavigator> navigator);
    ~PlanetSurfaceTransitEventsProvider();

    // The transits of [jdUtc, jdUtc + jdPeriod], visible or not, completed.
    std::vector<CalendarEvent> GetGrsEvents(double jdUtc, double jdPeriod);

    // One completed event per computed one, in order; ids name bodies as the calculator's cache does.
    static std::vector<CalendarEvent> GetFillEvents(const std::vector<CalendarEvent>& events,
                                                    SkyCalculator::Calculator& calculator);
    // The transit rebuilt from its id, or none for a malformed id.
    static std::optional<CalendarEvent> GetEvent(const std::string& id);
    static std::optional<std::string> CombineId(const CalendarEvent& event, SkyCalculator::Calculator& calculator);
    static void FillTags(CalendarEvent& event);

private:
    std::shared_ptr<SkyCalculator::Calculator> calculator_;
};

} // namespace Morvane::Sky::Calendar
