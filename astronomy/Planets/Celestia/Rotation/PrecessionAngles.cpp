/*
 * Sums a slow polynomial and ten periodic terms to get the precession in longitude and the
 * obliquity for a given century.
 */
#include "astronomy/Planets/Celestia/Rotation/PrecessionAngles.h"

#include <cmath>

#include "math/MathEx.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Each row follows the field order of PrecessionTerm: the two cosine coefficients, the two sine
// coefficients, then the period.
const std::array<PrecessionTerm, 10> PrecessionAngles::PrecessionTerms = {{
    {-6180.0624, 807.904635, -2434.845716, -2056.455197, 409.90},
    {-2721.869299, -177.959383, 538.034071, -912.727303, 396.15},
    {1460.746498, 371.942696, -1245.689351, 447.71, 536.91},
    {-1838.488899, -176.029134, 529.220775, -611.297411, 402.90},
    {949.518077, -89.15403, 277.195375, 315.900626, 417.15},
    {32.70146, -336.048179, 945.97971, 12.390157, 288.92},
    {598.054819, -17.41573, -955.163661, -15.922155, 4042.97},
    {-293.145284, -28.084479, 93.894079, -102.870153, 304.90},
    {66.354942, 21.456146, 0.671968, 24.123484, 281.46},
    {18.894136, 30.917011, -184.663935, 2.512708, 204.38},
}};

PrecessionAngles PrecessionAngles::PrecObliquity_P03LP(double T) {
    double T2 = T * T, T3 = T2 * T;
    PrecessionAngles r;
    r.pA = 7907.295950 + 5044.374034 * T - 0.00713473 * T2 + 0.000000006 * T3;
    r.epsA = 83973.876448 - 0.0425899 * T - 0.00000113 * T2;
    for (const PrecessionTerm& p : PrecessionTerms) {
        // At T = 0 every cosine is 1 and every sine 0. The pc column then sums to -7907.295950,
        // which cancels the constant in pA, and the epsc column brings epsA to 84381.406
        // arcseconds, about 23.439 degrees.
        double a = 2.0 * MathLib::MathEx::PI * T / p.period;
        double c = std::cos(a), s = std::sin(a);
        r.pA += p.pc * c + p.ps * s;
        r.epsA += p.epsc * c + p.epss * s;
    }
    return r;
}

} // namespace Morvane::Astronomy::Planets::Celestia
