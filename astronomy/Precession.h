#pragma once
#include "math/Vector4D.h"

namespace Morvane::Astronomy {

// Long-term precession angles of the equator and the ecliptic (Vondrák,
// Capitaine and Wallace 2011). The periodic terms are generated from the
// published tables at build time.
class Precession {
public:
    static constexpr double ArcSec2Rad = 4.84813681109536e-06;

    // Frequency 1/P (cycles per century), cos of psiA, omegaA, chiA, sin of the same.
    static const double PrecVals[18][7];
    // Frequency 1/P, cos of pA and epsA, sin of pA and epsA.
    static const double PEpsVals[10][5];

    // x = epsA, y = chiA, z = omegaA, w = psiA, radians, for a TDB Julian date.
    static MathLib::Vector4D PrecessionAnglesVondrak(double jde);
};

} // namespace Morvane::Astronomy
