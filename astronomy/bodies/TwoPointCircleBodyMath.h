#pragma once

#include <functional>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Motion about the vertical (y) axis from one state to another with
// interpolated horizontal distance, height and angle.
class TwoPointCircleBodyMath : public BaseBodyMath {
public:
    using GetRadiusDelegate = std::function<double(double jdTdb)>;
    using GetYDelegate = std::function<double(double jdTdb)>;

    TwoPointCircleBodyMath(const Vector3D& X1, const Vector3D& X2, const Vector3D& S1, const Vector3D& S2, double jd1,
                           double jd2);

    // Horizontal distance and height that replace the interpolated ones.
    GetRadiusDelegate GetRadius;
    GetYDelegate GetY;

    Vector3D GetPosition(double jdTdb) override;

    double TotalAngle() const { return fi; }

private:
    Vector3D x1, x2;
    Vector3D axis{0, -1, 0};
    double JD1 = 0;
    double T = 0;
    double fi = 0;
    double dfi1 = 0, dfi2 = 0;
    double dr1 = 0, dr2 = 0;
    double r1 = 0, r2 = 0;
    double dy1 = 0, dy2 = 0;
    double y1 = 0, y2 = 0;
};

} // namespace Morvane::Astronomy
