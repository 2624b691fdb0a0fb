#pragma once

#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Transfer around parent from the orbit of one model to the orbit of the next
// over [startJD, finishJD], matching distance, radial and angular speed at
// both ends; onto an eccentric satellite orbit it follows a shrinking ellipse.
class MergeEllipseBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    MergeEllipseBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD, double finishJD);

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;

    bool IsElliptic() const { return E != 0; }
    double TotalAngle() const { return angle; }

private:
    double Theta(double t) const;

    BodyPtr parent, from, next;
    double startJD = 0, finishJD = 0;
    double angle = 0;
    double angle0 = 0;
    double angleSpeed1 = 0, angleSpeed2 = 0;
    double h1 = 0, h2 = 0;
    double dh1 = 0, dh2 = 0;
    double E = 0;
    double A = 0;
    double Fi = 0;
    double Fi0 = 0;
    Vector3D p1, p2;
    Vector3D n1, n2;
    QuaternionD axisCorr = QuaternionD::identity();
};

} // namespace Morvane::Astronomy
