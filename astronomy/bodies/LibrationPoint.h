#pragma once

namespace Morvane::Astronomy {

// Distance factors of the collinear libration points of a two-body system.
class LibrationPoint {
public:
    // Mass of the Earth over the mass of the Sun.
    static constexpr double EarthToSunMassRatio = 3.0032888285434113e-06;

    // Position of point L1, L2 or L3 along the line from the large body
    // through the small one, in units of the small body's distance; 1 for any
    // other number. massRatio is the small body's mass over the large body's.
    static double PosCoef(double massRatio, int number);
};

} // namespace Morvane::Astronomy
