/*
 * Evaluates the precession angles as sums of periodic terms plus a cubic polynomial in time. Both
 * loops and the polynomials accumulate in arcseconds, and the conversion to radians happens once
 * on return.
 */
#include "astronomy/Precession.h"

#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy {

MathLib::Vector4D Precession::PrecessionAnglesVondrak(double jde) {
    // Julian centuries from J2000, negative before it, matching the tables' cycles per century.
    const double T = (jde - AstroConstants::J2000) / 36525.0;
    double psi = 0, omega = 0, chi = 0, eps = 0;
    for (const auto& row : PrecVals) {
        double a = 2.0 * 3.141592653589793 * T * row[0];
        double c = std::cos(a), s = std::sin(a);
        psi += c * row[1] + s * row[4];
        omega += c * row[2] + s * row[5];
        chi += c * row[3] + s * row[6];
    }
    for (const auto& row : PEpsVals) {
        double a = 2.0 * 3.141592653589793 * T * row[0];
        // Columns 1 and 3 belong to pA, which is not returned, so they are skipped.
        eps += std::cos(a) * row[2] + std::sin(a) * row[4];
    }
    const double T2 = T * T, T3 = T2 * T;
    eps += 84028.206305 + 0.3624445 * T - 0.00004039 * T2 - 0.000000110 * T3;
    chi += -19.657270 + 0.0790159 * T + 0.00001472 * T2 - 0.000000061 * T3;
    omega += 84283.175915 - 0.4436568 * T + 0.00000146 * T2 + 0.000000151 * T3;
    psi += 8473.343527 + 5042.7980307 * T - 0.00740913 * T2 + 0.000000289 * T3;
    // VondrakPrecessionAngles::Calculate unpacks by position, so this order must stay.
    return {eps * ArcSec2Rad, chi * ArcSec2Rad, omega * ArcSec2Rad, psi * ArcSec2Rad};
}

} // namespace Morvane::Astronomy
