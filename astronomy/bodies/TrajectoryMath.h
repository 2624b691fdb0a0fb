#pragma once

#include <cmath>
#include <limits>

#include "math/Vector3D.h"

namespace Morvane::Astronomy {

using MathLib::Vector3D;

// Small pieces of arithmetic shared by the spacecraft trajectory models.
class TrajectoryMath {
public:
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    // Rises from 0 at f = 0 to 1 at f = 1 with zero slope at both ends.
    static double BlendWeight(double f) { return 0.5 + 0.5 * std::cos((f - 1) * 3.141592653589793); }

    // Cubic and quadratic coefficients of the Hermite cubic
    // A s^3 + B s^2 + S1 s + X1 that reaches X2 with velocity S2 at s = T.
    static void HermiteCoefficients(const Vector3D& X1, const Vector3D& S1, const Vector3D& X2,
                                    const Vector3D& S2, double T, Vector3D& A, Vector3D& B)
    {
        A = (S2 + S1) / (T * T) + 2 * (X1 - X2) / (T * T * T);
        B = 3 * (X2 - X1) / (T * T) - S2 / T - 2 * S1 / T;
    }

    static Vector3D Cubic(const Vector3D& A, const Vector3D& B, const Vector3D& S, const Vector3D& X, double s)
    {
        return ((A * s + B) * s + S) * s + X;
    }

    // Length of a validity window; +inf when either end is open.
    static double Span(double minValid, double maxValid)
    {
        if (std::isinf(minValid) || std::isinf(maxValid)) return Infinity;
        return maxValid - minValid;
    }

    static bool IsFinite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

} // namespace Morvane::Astronomy
