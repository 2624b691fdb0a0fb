#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

class IBodyMath;
class OrbitCache;
class ReferenceFrame;

// Small pieces of arithmetic shared by the spacecraft trajectory models.
class TrajectoryMath {
public:
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    // Rises from 0 at f = 0 to 1 at f = 1 with zero slope at both ends.
    static double BlendWeight(double f) { return 0.5 + 0.5 * std::cos((f - 1) * 3.141592653589793); }

    // Cubic and quadratic coefficients of the Hermite cubic
    // A s^3 + B s^2 + S1 s + X1 that reaches X2 with velocity S2 at s = T.
    static void HermiteCoefficients(const Vector3D& X1, const Vector3D& S1, const Vector3D& X2, const Vector3D& S2,
                                    double T, Vector3D& A, Vector3D& B) {
        A = (S2 + S1) / (T * T) + 2 * (X1 - X2) / (T * T * T);
        B = 3 * (X2 - X1) / (T * T) - S2 / T - 2 * S1 / T;
    }

    static Vector3D Cubic(const Vector3D& A, const Vector3D& B, const Vector3D& S, const Vector3D& X, double s) {
        return ((A * s + B) * s + S) * s + X;
    }

    // Length of a validity window; +inf when either end is open.
    static double Span(double minValid, double maxValid) {
        if (std::isinf(minValid) || std::isinf(maxValid)) return Infinity;
        return maxValid - minValid;
    }

    static bool IsFinite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    // Real position (parent included) of a model read through its cache; a
    // model without a cache is asked directly (logged), as if its parent sat
    // at the origin.
    static Vector3D RealPosition(IBodyMath& model, double jdTdb);
    // Position of model relative to parent, both read through their caches.
    static Vector3D RelativePosition(IBodyMath& model, IBodyMath& parent, double jdTdb) {
        return RealPosition(model, jdTdb) - RealPosition(parent, jdTdb);
    }
    // Position relative to the model's own parent, through its cache.
    static Vector3D CachedPosition(IBodyMath& model, double jdTdb);
    // The parent position of a cache; the origin when it has no parent function.
    static Vector3D ParentPosition(OrbitCache& cache, double jdTdb);
    // Drops every position the cache holds (memo and spline nodes).
    static void Forget(OrbitCache& cache);

    // Logs under context and returns false unless T is positive and finite.
    static bool CheckTransferTime(double T, std::string_view context);
    // T 2 pi over the angle between the end points (at least 0.01 rad); +inf
    // for a transfer of no length.
    static double TransferPeriod(double T, const Vector3D& X1, const Vector3D& X2);

    // Orbit-theory kilometres in the frame to model axes: Earth radii,
    // rotated out of the frame at jd, x negated.
    static Vector3D OrbitToModel(const Vector3D& km, ReferenceFrame& frame, double jdTdb);

    // 0 at or before the first epoch, count - 1 at or after the last, else the
    // last index whose epoch is <= jdTdb.
    template <class EpochAt>
    static std::size_t EpochIndex(std::size_t count, EpochAt epochAt, double jdTdb) {
        if (count == 0 || jdTdb <= epochAt(0)) return 0;
        if (jdTdb >= epochAt(count - 1)) return count - 1;
        std::size_t i = count - 1;
        while (i > 0 && epochAt(i) > jdTdb) --i;
        return i;
    }
};

} // namespace Morvane::Astronomy
