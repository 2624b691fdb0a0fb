#pragma once
#include <array>

namespace Morvane::Astronomy::Planets::Celestia {

// Periodic term of the P03 long-period precession of the ecliptic (arcseconds; period in centuries).
struct EclipticPrecessionTerm {
    double Pc, Qc, Ps, Qs, period;
};

// The ecliptic pole's components PA and QA, arcseconds.
struct EclipticPole {
    double PA = 0;
    double QA = 0;

    static const std::array<EclipticPrecessionTerm, 6> EclipticPrecessionTerms;
    // T in Julian centuries from J2000.
    static EclipticPole EclipticPrecession_P03LP(double T);
};

} // namespace Morvane::Astronomy::Planets::Celestia
