/*
 * Joins two states with one cubic curve. The constructors differ only in whether an end state is
 * passed in or sampled from a neighbouring model, and all of them finish in FinishInit, which
 * derives the coefficients that GetPosition evaluates.
 */
#include "astronomy/bodies/TwoPointSplineBodyMath.h"

#include <algorithm>
#include <numbers>

#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

namespace {
double SampleStep(IBodyMath& model, double jd) {
    return std::min(
        1e-4, std::min(model.OrbitPeriod(jd), TrajectoryMath::Span(model.MinValidDate(), model.MaxValidDate())) / 1e4);
}
} // namespace

void TwoPointSplineBodyMath::SetStartXS(IBodyMath& parent, IBodyMath& from, double startJD, Vector3D& X1,
                                        Vector3D& S1) {
    // X1 must be set first, because the difference below subtracts the earlier sample from it.
    X1 = TrajectoryMath::RelativePosition(from, parent, startJD);
    const double d = SampleStep(from, startJD);
    S1 = (X1 - TrajectoryMath::RelativePosition(from, parent, startJD - d)) / d;
}

void TwoPointSplineBodyMath::SetFinishXS(IBodyMath& parent, IBodyMath& next, double finishJD, Vector3D& X2,
                                         Vector3D& S2) {
    X2 = TrajectoryMath::RelativePosition(next, parent, finishJD);
    const double d = SampleStep(next, finishJD);
    // Samples after the finish date, so the velocity comes from the stretch of next that follows
    // the join.
    S2 = (TrajectoryMath::RelativePosition(next, parent, finishJD + d) - X2) / d;
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD_,
                                               double finishJD_) {
    SetStartXS(*parent, *from, startJD_, X1, S1);
    SetFinishXS(*parent, *next, finishJD_, X2, S2);
    FinishInit(startJD_, finishJD_);
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& X2_, const Vector3D& S2_,
                                               double startJD_, double finishJD_)
    : S2(S2_), X2(X2_) {
    SetStartXS(*parent, *from, startJD_, X1, S1);
    FinishInit(startJD_, finishJD_);
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(BodyPtr parent, const Vector3D& X1_, const Vector3D& S1_, BodyPtr next,
                                               double startJD_, double finishJD_)
    : S1(S1_), X1(X1_) {
    SetFinishXS(*parent, *next, finishJD_, X2, S2);
    FinishInit(startJD_, finishJD_);
}

TwoPointSplineBodyMath::TwoPointSplineBodyMath(BodyPtr, const Vector3D& X1_, const Vector3D& S1_, const Vector3D& X2_,
                                               const Vector3D& S2_, double startJD_, double finishJD_)
    : S1(S1_), S2(S2_), X1(X1_), X2(X2_) {
    FinishInit(startJD_, finishJD_);
}

// Needs X1, S1, X2 and S2 already filled in, so each constructor calls it last.
void TwoPointSplineBodyMath::FinishInit(double startJD_, double finishJD_) {
    startJD = startJD_;
    T = finishJD_ - startJD_;
    valid_ = TrajectoryMath::CheckTransferTime(T, "TwoPointSplineBodyMath.FinishInit");
    // On a rejected time, zeroing A, B and S1 leaves X1 as the only term of the cubic.
    if (valid_) TrajectoryMath::HermiteCoefficients(X1, S1, X2, S2, T, A, B);
    else A = B = S1 = Vector3D::zero();
    orbitPeriod = TrajectoryMath::TransferPeriod(T, X1, X2);
    orbitSize = std::max(X1.magnitude(), X2.magnitude());
    curvature = 10000;
    minValidDate = startJD;
}

Vector3D TwoPointSplineBodyMath::GetPosition(double jd) {
    Vector3D p = TrajectoryMath::Cubic(A, B, S1, X1, jd - startJD);
    // Keeps the curve's direction and replaces its length: (0, 3, 4) with an altitude of 10
    // becomes (0, 6, 8).
    if (GetAltitude) p = p.normalized() * GetAltitude(jd);
    return p;
}

} // namespace Morvane::Astronomy
