#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "math/Vector3D.h"

namespace Morvane::Astronomy {

using MathLib::Vector3D;

// The piecewise cubic of a sampled trajectory: segment i starts at JD[i] and
// is A[i] s^3 + B[i] s^2 + S[i] s + X[i] with s = jd - JD[i]; the last
// segment also serves after the last date. Positions in Earth radii, model axes.
struct SplineSegments {
    std::vector<double> JD;
    std::vector<double> periods;
    std::vector<Vector3D> A, B, S, X;
    double orbitPeriod = 0;
    double orbitSize = 0;

    // Packed little-endian doubles: records of 14 (date, period, A, B, S, X in
    // right-handed z-up axes) and a trailer (total angle, orbit size). The
    // array must hold exactly 14 n + 2 finite doubles, n >= 1, with ascending
    // dates; otherwise the error is logged under `context` and nothing returned.
    static std::optional<SplineSegments> FromPacked(std::span<const std::uint8_t> bytes, std::string_view context);

    // Hermite cubics through sampled states; the arrays are taken over. Needs
    // n >= 1 samples of equal length, finite values and strictly ascending dates.
    static std::optional<SplineSegments> FromSamples(std::vector<Vector3D> positions, std::vector<Vector3D> speeds,
                                                     std::vector<double> JDs, std::string_view context);

    std::size_t Count() const { return JD.size(); }
    // Segment that serves jd: 0 at or before the first date, n - 1 at or after the last.
    std::size_t FindJDInList(double jdTdb) const;
    Vector3D Position(double jdTdb) const;
    double Period(double jdTdb) const;

    // File axes (x, y, z) with z to the pole become model axes (-x, z, -y).
    static Vector3D FromFileAxes(double x, double y, double z) { return {-x, z, -y}; }
};

} // namespace Morvane::Astronomy
