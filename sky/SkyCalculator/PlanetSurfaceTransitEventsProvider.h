#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <vector>

namespace Morvane::Sky::SkyCalculator {

class Calculator;

// Stand-in until the calendar of events lands: only the filling of computed
// surface-transit events (Great Red Spot transits) with a stable id and their
// text tags, as the sky-today list needs it. Stateless; any thread.
class PlanetSurfaceTransitEventsProvider {
public:
    // For each event in order a new one of the same kind, dates and objects,
    // id "planet-surface-transit_<names>_<start JD, three decimals>" and tags
    // "eventName_<kind>", "eventDesc_<kind>", "eventType_<kind>".
    static std::vector<CalendarEvent> GetFillEvents(const std::vector<CalendarEvent>& events, Calculator& calculator);
};

} // namespace Morvane::Sky::SkyCalculator
