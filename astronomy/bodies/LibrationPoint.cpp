/*
 * Uses the leading term of each point's series: a massRatio of 3e-6 gives c = 0.01, so 0.99 and
 * 1.01.
 */
#include "astronomy/bodies/LibrationPoint.h"

#include <cmath>

namespace Morvane::Astronomy {

double LibrationPoint::PosCoef(double massRatio, int number) {
    const double mu = massRatio / (massRatio + 1);
    const double c = std::cbrt(mu / 3);
    switch (number) {
    case 1: return 1 - c;
    case 2: return 1 + c;
    case 3: return -(1 + 5 * mu / 12);
    default: return 1;
    }
}

} // namespace Morvane::Astronomy
