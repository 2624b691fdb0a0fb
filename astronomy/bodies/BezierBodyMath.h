#pragma once

#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// A cubic Bezier curve between the states of two models whose inner control
// points follow the end velocities.
class BezierBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    BezierBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD, double finishJD, double startCoef,
                   double finishCoef);

    // Gives the arrival velocity a component toward the parent's centre.
    void SetLanding(double coef);

    Vector3D GetPosition(double jdTdb) override;

    const Vector3D& Y1() const { return Y1_; }
    const Vector3D& Y2() const { return Y2_; }

private:
    double startJD = 0;
    double T = 0;
    Vector3D X1, X2;
    Vector3D S1, S2;
    Vector3D Y1_, Y2_;
};

} // namespace Morvane::Astronomy
