#pragma once
#include "sky/SkyCalculator/CalendarEventObject.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Sky::SkyCalculator {
class Calculator;
}

namespace Morvane::Sky::Calendar {

// The calculator the computed calendar events use: its own new sky-object
// cache, seen from the Earth at the default place, in UTC. Without an Earth in
// the catalogue it has no navigator and answers nothing.
class EarthCalculator {
public:
    static std::shared_ptr<SkyCalculator::Calculator> Create();
    // The body's lower-case name from the calculator's cache, else the kind's
    // lower-case name, "-" and the number; as ids spell bodies.
    static std::string IdName(SkyCalculator::Calculator& calculator, const SkyCalculator::CalendarEventObject& object);
};

} // namespace Morvane::Sky::Calendar
