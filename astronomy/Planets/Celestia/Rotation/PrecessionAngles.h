#pragma once
#include <array>

namespace Morvane::Astronomy::Planets::Celestia {

// Periodic term of the P03 long-period precession of the equator (arcseconds; period in centuries).
struct PrecessionTerm {
    double pc, epsc, ps, epss, period;
};

// General precession in longitude and mean obliquity, arcseconds.
struct PrecessionAngles {
    double pA = 0;
    double epsA = 0;

    static const std::array<PrecessionTerm, 10> PrecessionTerms;
    // T in Julian centuries from J2000.
    static PrecessionAngles PrecObliquity_P03LP(double T);
};

} // namespace Morvane::Astronomy::Planets::Celestia
