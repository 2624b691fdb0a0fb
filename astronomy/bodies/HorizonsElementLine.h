#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"

namespace Morvane::Astronomy {

// One line of the comma-separated osculating-element table of the Horizons
// service (astronomical units and days), read from its fixed columns.
struct HorizonsElementLine {
    // Shortest line that holds every column read (the period ends at 336).
    static constexpr std::size_t MinLength = 337;

    double epoch = 0;          // JDTDB
    double eccentricity = 0;   // EC
    double inclination = 0;    // IN, degrees
    double ascendingNode = 0;  // OM, degrees
    double argOfPeriapsis = 0; // W, degrees
    double meanAnomaly = 0;    // MA, degrees
    double semiMajorAxis = 0;  // A, astronomical units
    double period = 0;         // PR, days

    // Logs the reason under `context` and returns nothing for a short line, a
    // field that is not one whole invariant-culture number, a non-finite value,
    // a negative eccentricity or a period that is not positive.
    static std::optional<HorizonsElementLine> Parse(std::string_view line, std::string_view context);

    // Keplerian orbit in kilometres: pericentre (1 - e) a, elements as read.
    Planets::Celestia::EllipticalOrbit ToOrbit() const;
};

} // namespace Morvane::Astronomy
