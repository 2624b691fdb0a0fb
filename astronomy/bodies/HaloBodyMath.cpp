/*
 * Computes a circular path beside a body, using the direction from its parent to orient the
 * circle.
 */
#include "astronomy/bodies/HaloBodyMath.h"

#include <cmath>
#include <numbers>

#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

HaloBodyMath::HaloBodyMath(BodyPtr parentBody_, double epochJD_, double centerCoef_, double radius_, double period_,
                           double phase_)
    : parentBody(std::move(parentBody_)), centerCoef(centerCoef_), radius(radius_), period(period_), phase(phase_),
      epochJD(epochJD_) {
    orbitPeriod = std::fabs(period);
    orbitSize = radius;
    // Copied once, so later changes to the body's limits are not followed. The body must not be
    // null.
    minValidDate = parentBody->MinValidDate();
    maxValidDate = parentBody->MaxValidDate();
    curvature = 10000;
}

Vector3D HaloBodyMath::GetPosition(double jd) {
    const Vector3D p = parentBody->GetPosition(jd);
    const QuaternionD q = QuaternionD::LookRotation(p.normalized(), Vector3D(0, 1, 0));
    // With a period of 14 days, 3.5 days add a quarter turn.
    const double theta =
        MathEx::Remainder(phase + (jd - epochJD) * 2 * std::numbers::pi / period, 2 * std::numbers::pi);
    const Vector3D v(-std::sin(theta), std::cos(theta), 0);
    const double r = GetRadius ? GetRadius(jd) : radius;
    const double k = GetCenter ? GetCenter(jd) : centerCoef;
    // Subtracting 1 makes the offset relative to the body: k = 1.01 puts the centre 1% of the
    // distance beyond it.
    return p * (k - 1) + (q * v) * r;
}

} // namespace Morvane::Astronomy
