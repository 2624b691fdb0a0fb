#pragma once

namespace Morvane::Astronomy::Norad {

// Where an orbit crosses the equator.
struct NodeCrossing {
    double mpe = 0; // minutes past the element set's epoch
    double latitudeRad = 0, longitudeRad = 0;
    bool ascending = true;
    double radiusKm = 0;
};

} // namespace Morvane::Astronomy::Norad
