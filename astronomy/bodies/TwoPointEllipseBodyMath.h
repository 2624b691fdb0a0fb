#pragma once

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// A fixed ellipse through an apsis and one more point, run at a uniform
// angular rate (not Kepler's law) from the apsis date to the point's date.
class TwoPointEllipseBodyMath : public BaseBodyMath {
public:
    TwoPointEllipseBodyMath(const Vector3D& apsis, const Vector3D& pt, double apsisJD, double ptJD);

    Vector3D GetPosition(double jdTdb) override;

    // Rotation applied to the whole ellipse; identity unless a builder sets it.
    QuaternionD orbitFrame = QuaternionD::identity();

    double Eccentricity() const { return E; }
    double SemiMajorAxis() const { return A; }

private:
    Vector3D C;
    Vector3D axis;
    Vector3D X1, X2;
    double JD1 = 0, JD2 = 0;
    double A = 0;
    double E = 0;
    double fi = 0;
    double d1 = 0, d2 = 0;
    bool valid_ = false;
};

} // namespace Morvane::Astronomy
