/*
 * Rebuilds each computed transit event with an id derived from its content and with the text tags
 * of its kind. The calculator's object cache supplies the names for the id, which joins names,
 * start date and a fixed prefix; the input events stay unchanged.
 */
#include "sky/SkyCalculator/PlanetSurfaceTransitEventsProvider.h"

#include "sky/SkyCalculator/Calculator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Morvane::Sky::SkyCalculator {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::vector<CalendarEvent> PlanetSurfaceTransitEventsProvider::GetFillEvents(const std::vector<CalendarEvent>& events,
                                                                             Calculator& calculator) {
    std::vector<CalendarEvent> filled;
    filled.reserve(events.size());
    const auto& cache = calculator.GetSkyObjectCache();
    for (const auto& e : events) {
        std::string names;
        if (e.Objects)
            for (const auto& o : *e.Objects) {
                const auto object = cache ? cache->Get(o) : nullptr;
                if (!names.empty()) names += "-";
                // An object that cannot be resolved contributes its number, so the id still tells
                // it apart.
                names += Lower(object ? object->name : std::to_string(o.Number()));
            }
        char start[64];
        // Three decimals of a day are 86.4 seconds, so tiny differences in a recomputed start
        // usually keep the id: 2460310.12341 and 2460310.12344 both give 2460310.123.
        std::snprintf(start, sizeof start, "%.3f", e.StartDate);
        CalendarEvent fill("planet-surface-transit_" + names + "_" + start, e.Type, e.StartDate, e.EndDate, e.Objects);
        const std::string type = CalendarEventTypeExtensions::Name(e.Type);
        fill.NameTag = "eventName_" + type;
        fill.DescriptionTag = "eventDesc_" + type;
        fill.TypeTag = "eventType_" + type;
        filled.push_back(std::move(fill));
    }
    return filled;
}

} // namespace Morvane::Sky::SkyCalculator
