/*
 * Places a collinear libration point by scaling the small body's position, relative to the large
 * one, with a fixed factor. The constructor computes that factor once from the mass ratio, and
 * GetPosition then adds the deviation delegate's offset if one is set. The period is the small
 * body's own, since the point keeps pace with it.
 */
#include "astronomy/bodies/LagrangeBodyMath.h"

#include <cmath>
#include <numbers>

#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

LagrangeBodyMath::LagrangeBodyMath(BodyPtr bigBody_, BodyPtr smallBody_, double massRatio, double radiusCorr,
                                   int number)
    : bigBody(std::move(bigBody_)), smallBody(std::move(smallBody_)), posCoef(PosCoef(massRatio, number) * radiusCorr) {
}

Vector3D LagrangeBodyMath::GetPosition(double jd) {
    Vector3D p = TrajectoryMath::CachedPosition(*smallBody, jd) * posCoef;
    if (GetDeviation) p += GetDeviation(jd);
    return p;
}

double LagrangeBodyMath::OrbitPeriod(double jd) { return smallBody->OrbitPeriod(jd); }

double LagrangeBodyMath::OrbitSize(double jd) { return smallBody->OrbitSize(jd) * posCoef; }

Vector3D LagrangeBodyMath::LissajoisDeviation(double jd, double fromJD, double period, double amplitude,
                                              double phaseDeg, double kY, double kZ, double cZ) {
    // The point lies at posCoef times the small body's position, so the sign of posCoef - 1 makes
    // d run from the small body toward the point: outward for 1.01 (L2), back toward the large
    // body for 0.99 (L1).
    const double sigma = posCoef > 1 ? 1.0 : (posCoef < 1 ? -1.0 : 0.0);
    const Vector3D d = smallBody->GetPosition(jd).normalized() * sigma;
    // One full turn per period, counted from fromJD; kY and kZ set how many cycles the other two
    // components make meanwhile.
    const double theta = (jd - fromJD) * 2 * std::numbers::pi / period;
    const double phi = phaseDeg * std::numbers::pi / 180;
    const Vector3D v(-std::sin(theta + phi), std::cos(phi + theta * kY), std::cos(theta * kZ) * cZ);
    return amplitude * (QuaternionD::LookRotation(d, Vector3D(0, 1, 0)) * v);
}

} // namespace Morvane::Astronomy
