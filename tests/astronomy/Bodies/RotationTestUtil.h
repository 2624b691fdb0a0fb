#pragma once
#include <cmath>

#include "math/QuaternionD.h"

namespace NoctiloTest {

// Angle of a rotation about y, reduced to [0, 2 pi).
inline double YAngle(const Morvane::MathLib::QuaternionD& q) {
    double a = 2 * std::atan2(q.y, q.w);
    a = std::fmod(a, 2 * M_PI);
    return a < 0 ? a + 2 * M_PI : a;
}

// Largest difference between two rotations' action on the axes.
inline double RotationDistance(const Morvane::MathLib::QuaternionD& a, const Morvane::MathLib::QuaternionD& b) {
    using Morvane::MathLib::Vector3D;
    double d = 0;
    for (Vector3D v : {Vector3D(1, 0, 0), Vector3D(0, 1, 0), Vector3D(0, 0, 1)})
        d = std::max(d, (a * v - b * v).magnitude());
    return d;
}

} // namespace NoctiloTest
