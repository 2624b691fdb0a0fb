/*
 * Moves a craft along a cubic between two end states, with a warped clock setting its pace. The
 * constructors differ in which end states they sample from models and which they are given. Each
 * then computes the end speed factors and calls FinishInit, in that order, because the factors
 * come from the real velocities and FinishInit rescales those in place. GetPosition turns a date
 * into warped time and evaluates the cubic there.
 */
#include "astronomy/bodies/ApolloTwoPointBodyMath.h"

#include <algorithm>

#include "astronomy/bodies/TrajectoryMath.h"
#include "astronomy/bodies/TwoPointSplineBodyMath.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD_,
                                               double finishJD_, double geometry) {
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD_, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

// The finish state is taken as given, so only the start is sampled from a model.
ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& X2_, const Vector3D& S2_,
                                               double startJD_, double finishJD_, double geometry)
    : S2(S2_), X2(X2_) {
    TwoPointSplineBodyMath::SetStartXS(*parent, *from, startJD_, X1, S1);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(BodyPtr parent, const Vector3D& X1_, const Vector3D& S1_, BodyPtr next,
                                               double startJD_, double finishJD_, double geometry)
    : S1(S1_), X1(X1_) {
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr next, const Vector3D& X1_, const Vector3D& S1_,
                                               double startJD_, double finishJD_, double startCurve, double finishCurve)
    : S1(S1_), X1(X1_) {
    TwoPointSplineBodyMath::SetFinishXS(*parent, *next, finishJD_, X2, S2);
    CalculateCurveForm(startCurve, finishCurve);
    FinishInit(startJD_, finishJD_);
}

// The parent is ignored because both states are given.
ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(BodyPtr, const Vector3D& X1_, const Vector3D& S1_, const Vector3D& X2_,
                                               const Vector3D& S2_, double startJD_, double finishJD_, double geometry)
    : S1(S1_), S2(S2_), X1(X1_), X2(X2_) {
    CalculateCurveForm(geometry);
    FinishInit(startJD_, finishJD_);
}

// Speeds 2 and 6 with geometry 0.5 give factors 2 and 6. If an end speed is zero, the division by
// m yields a non-finite factor, which Init refuses, leaving the plain clock.
void ApolloTwoPointBodyMath::CalculateCurveForm(double geometry) {
    const double k1 = S1.magnitude(), k2 = S2.magnitude();
    const double m = std::min(k1, k2);
    c1_ = k1 / (m * geometry);
    c2_ = k2 / (m * geometry);
    warp_.C1 = c1_;
    warp_.C2 = c2_;
}

void ApolloTwoPointBodyMath::CalculateCurveForm(double startCurve, double finishCurve) {
    c1_ = S1.magnitude() / startCurve;
    c2_ = S2.magnitude() / finishCurve;
    warp_.C1 = c1_;
    warp_.C2 = c2_;
}

bool ApolloTwoPointBodyMath::FinishInit(double startJD_, double finishJD_) {
    // Init either confirms the factors or resets them to 1, so the velocities must be divided
    // after it, by warp_.C1 and warp_.C2 rather than c1_ and c2_.
    startJD = startJD_;
    T = finishJD_ - startJD_;
    const bool warped = warp_.Init(c1_, c2_, T, "ApolloTwoPointBodyMath.FinishInit");
    // In warped time the curve's own velocities are the real ones divided by
    // the end factors (1 when there is no warp).
    S1 = S1 / warp_.C1;
    S2 = S2 / warp_.C2;
    if (T > 0) TrajectoryMath::HermiteCoefficients(X1, S1, X2, S2, T, A, B);
    else A = B = S1 = Vector3D::zero();
    orbitPeriod = TrajectoryMath::TransferPeriod(T, X1, X2);
    curvature = 10000;
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
    minValidDate = startJD;
    return warped;
}

Vector3D ApolloTwoPointBodyMath::GetPosition(double jd) {
    // The lower limit is the start date, which keeps t from going negative. The upper limit is
    // infinite until MaxValidDate sets it.
    const double t = MathEx::clamp(jd, minValidDate, maxValidDate) - startJD;
    const double s = warp_.Warp(t);
    return TrajectoryMath::Cubic(A, B, S1, X1, s);
}

} // namespace Morvane::Astronomy
