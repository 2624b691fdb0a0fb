#pragma once

namespace Morvane::Astronomy::Planets::Celestia {

// The long-term precession angles of one date, radians.
struct VondrakPrecessionAngles {
    static constexpr double arcSec2Rad = 4.84813681109536e-06;

    double epsilon = 0; // mean obliquity
    double chi = 0;     // planetary precession along the equator
    double omega = 0;   // inclination of the mean equator on the J2000 ecliptic
    double psi = 0;     // luni-solar precession

    // Same series as Precession::PrecessionAnglesVondrak (one table, generated once).
    static VondrakPrecessionAngles Calculate(double tdb);
};

} // namespace Morvane::Astronomy::Planets::Celestia
