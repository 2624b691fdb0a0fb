#pragma once

#include <memory>

#include "astronomy/bodies/ApolloTimeWarp.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// The two-point Hermite curve travelled in warped time, so that the craft
// leaves and arrives at speeds chosen apart from the curve's shape.
class ApolloTwoPointBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD, double finishJD,
                           double geometry);
    ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& X2, const Vector3D& S2, double startJD,
                           double finishJD, double geometry);
    // The start state comes before next here (as in the two-point spline), as
    // (parent, next, X1, S1, ...) would have the signature of the one above.
    ApolloTwoPointBodyMath(BodyPtr parent, const Vector3D& X1, const Vector3D& S1, BodyPtr next, double startJD,
                           double finishJD, double geometry);
    ApolloTwoPointBodyMath(BodyPtr parent, BodyPtr next, const Vector3D& X1, const Vector3D& S1, double startJD,
                           double finishJD, double startCurve, double finishCurve);
    ApolloTwoPointBodyMath(BodyPtr parent, const Vector3D& X1, const Vector3D& S1, const Vector3D& X2,
                           const Vector3D& S2, double startJD, double finishJD, double geometry);

    // End speed factors from the end speeds: the slower end gets 1 / geometry.
    void CalculateCurveForm(double geometry);
    // End speed factors |S1| / startCurve and |S2| / finishCurve.
    void CalculateCurveForm(double startCurve, double finishCurve);
    // Derives the warp and the curve; false (logged) when the speed factors
    // admit no warp, and the curve is then travelled in plain time.
    bool FinishInit(double startJD, double finishJD);

    Vector3D GetPosition(double jdTdb) override;

    const ApolloTimeWarp& Warp() const { return warp_; }
    double C1() const { return warp_.C1; }
    double C2() const { return warp_.C2; }

private:
    double startJD = 0;
    double T = 0;
    Vector3D S1, S2;
    Vector3D X1, X2;
    Vector3D A, B;
    double c1_ = 1, c2_ = 1;
    ApolloTimeWarp warp_;
};

} // namespace Morvane::Astronomy
