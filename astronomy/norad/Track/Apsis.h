#pragma once

namespace Morvane::Astronomy::Norad {

// The farthest (apogee) or nearest (perigee) point of one revolution.
struct Apsis {
    double mpe = 0; // minutes past the element set's epoch
    double latitudeRad = 0, longitudeRad = 0;
    bool apogee = true;
    double radiusKm = 0;
};

} // namespace Morvane::Astronomy::Norad
