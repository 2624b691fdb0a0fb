/*
 * Evaluates the long-period motion of the ecliptic pole as a cubic in time plus six periodic
 * terms.
 */
#include "astronomy/Planets/Celestia/Rotation/EclipticPole.h"

#include <cmath>

#include "math/MathEx.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Each row reads Pc, Qc, Ps, Qs, period: both cosine amplitudes come before the sine ones.
const std::array<EclipticPrecessionTerm, 6> EclipticPole::EclipticPrecessionTerms = {{
    {486.230527, 2559.065245, -2578.462809, 485.116645, 2308.98},
    {-963.825784, 247.582718, -237.405076, -971.375498, 1831.25},
    {-1868.737098, -957.399054, 1007.59309, -1930.464338, 687.52},
    {-1589.172175, 493.021354, -423.035168, -1634.905683, 729.97},
    {429.442489, -328.301413, 337.266785, 429.594383, 492.21},
    {-2244.742029, -339.969833, 221.240093, -2131.745072, 708.13},
}};

EclipticPole EclipticPole::EclipticPrecession_P03LP(double T) {
    double T2 = T * T, T3 = T2 * T;
    EclipticPole r;
    // The large constants cancel the cosine terms at J2000: the six Pc add up to -5750.804070, so
    // PA starts at about 0, and QA does likewise. Changing a constant or a row alone would tilt
    // the pole at the epoch.
    r.PA = 5750.804069 + 0.1948311 * T - 0.00016739 * T2 - 0.000000048 * T3;
    r.QA = -1673.999018 + 0.3474459 * T + 0.00011243 * T2 - 0.000000064 * T3;
    for (const EclipticPrecessionTerm& p : EclipticPrecessionTerms) {
        double a = 2.0 * MathLib::MathEx::PI * T / p.period;
        double c = std::cos(a), s = std::sin(a);
        r.PA += p.Pc * c + p.Ps * s;
        r.QA += p.Qc * c + p.Qs * s;
    }
    return r;
}

} // namespace Morvane::Astronomy::Planets::Celestia
