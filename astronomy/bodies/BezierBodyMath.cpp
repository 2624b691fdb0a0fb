/*
 * Draws a transfer as a cubic Bezier curve. The constructor samples both end states and derives
 * the inner control points, which GetPosition blends by elapsed fraction.
 */
#include "astronomy/bodies/BezierBodyMath.h"

#include <algorithm>

#include "astronomy/bodies/TrajectoryMath.h"
#include "astronomy/bodies/TwoPointSplineBodyMath.h"

namespace Morvane::Astronomy {

BezierBodyMath::BezierBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD_, double finishJD_,
                               double startCoef, double finishCoef)
    : startJD(startJD_), T(finishJD_ - startJD_) {
    TrajectoryMath::CheckTransferTime(T, "BezierBodyMath.ctor");
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    // Chord length over mean end speed, a time that turns velocities into offsets. A chord of 12
    // with speeds 2 and 4 gives k = 4.
    const double k = 2 * (X2 - X1).magnitude() / (S1.magnitude() + S2.magnitude());
    Y1_ = X1 + S1 * startCoef * k;
    Y2_ = X2 - S2 * finishCoef * k;
    orbitPeriod = TrajectoryMath::TransferPeriod(T, X1, X2);
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
}

// Repeated calls add up because S2 itself changes; Y1_ stays put.
void BezierBodyMath::SetLanding(double coef) {
    S2 = S2 - X2.normalized() * coef;
    Y2_ = X2 - S2 * coef * 2 * (X2 - X1).magnitude() / (S1.magnitude() + S2.magnitude());
}

Vector3D BezierBodyMath::GetPosition(double jd) {
    // A transfer of no length sits at its start.
    const double u = T > 0 ? (jd - startJD) / T : 0;
    // The fraction is not clamped, so dates outside the transfer extrapolate.
    const double v = 1 - u;
    return v * v * v * X1 + 3 * u * v * v * Y1_ + 3 * u * u * v * Y2_ + u * u * u * X2;
}

} // namespace Morvane::Astronomy
