/*
 * Turns trajectory data into cubic segments and evaluates them by date. Both factories reject bad
 * input with a logged error, so a returned value holds at least one segment, arrays of equal
 * length and strictly ascending dates. Position and Period rely on this: they find the segment
 * with FindJDInList and index the arrays unchecked.
 */
#include "astronomy/bodies/SplineSegments.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "astronomy/bodies/TrajectoryMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

namespace {

constexpr std::size_t kRecord = 14;

// Starts at the top byte, p[7], and shifts each earlier one in below it, so the result depends on
// neither the byte order of the machine nor the alignment of p.
double ReadLittleEndianDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int k = 7; k >= 0; --k) bits = (bits << 8) | p[k];
    return std::bit_cast<double>(bits);
}

void Fail(std::string_view context, const std::string& message) {
    Engine::Debug::LogError(std::string(context) + ": " + message);
}

// One sample, or no angle swept, gives 0 or 0/0: such a trajectory is not
// periodic, and a zero period would freeze the position cache's spline.
double UsablePeriod(double period) { return std::isfinite(period) && period > 0 ? period : TrajectoryMath::Infinity; }

} // namespace

std::optional<SplineSegments> SplineSegments::FromPacked(std::span<const std::uint8_t> bytes,
                                                         std::string_view context) {
    if (bytes.size() % 8 != 0) {
        Fail(context, "packed spline of " + std::to_string(bytes.size()) + " bytes is not a whole number of doubles");
        return std::nullopt;
    }
    const std::size_t N = bytes.size() / 8;
    const std::size_t n = N / kRecord;
    // n is rounded down, so the second test catches leftover doubles: 30 gives n = 2 and passes as
    // 14 * 2 + 2, while 31 also gives n = 2 and fails.
    if (n < 1 || N != kRecord * n + 2) {
        Fail(context, "packed spline of " + std::to_string(N) + " doubles is not 14 n + 2 with n >= 1");
        return std::nullopt;
    }
    std::vector<double> d(N);
    for (std::size_t k = 0; k < N; ++k) {
        d[k] = ReadLittleEndianDouble(bytes.data() + 8 * k);
        if (!std::isfinite(d[k])) {
            Fail(context, "packed spline holds a non-finite number at double " + std::to_string(k));
            return std::nullopt;
        }
    }

    SplineSegments s;
    s.JD.resize(n);
    s.periods.resize(n);
    s.A.resize(n);
    s.B.resize(n);
    s.S.resize(n);
    s.X.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double* r = d.data() + kRecord * i;
        // The negated > makes equal dates fail too; Period divides by the gap between neighbours.
        if (i > 0 && !(r[0] > s.JD[i - 1])) {
            Fail(context, "packed spline dates are not ascending at record " + std::to_string(i));
            return std::nullopt;
        }
        s.JD[i] = r[0];
        s.periods[i] = r[1];
        s.A[i] = FromFileAxes(r[2], r[3], r[4]);
        s.B[i] = FromFileAxes(r[5], r[6], r[7]);
        s.S[i] = FromFileAxes(r[8], r[9], r[10]);
        s.X[i] = FromFileAxes(r[11], r[12], r[13]);
    }
    // Scales the covered time up to a full turn: 100 days over an angle of pi give a period of 200
    // days. A single record covers no time and ends up with an infinite period.
    s.orbitPeriod = UsablePeriod((s.JD[n - 1] - s.JD[0]) * 2 * std::numbers::pi / d[N - 2]);
    s.orbitSize = d[N - 1];
    return s;
}

std::optional<SplineSegments> SplineSegments::FromSamples(std::vector<Vector3D> positions, std::vector<Vector3D> speeds,
                                                          std::vector<double> JDs, std::string_view context) {
    const std::size_t n = JDs.size();
    if (n < 1 || positions.size() != n || speeds.size() != n) {
        Fail(context, "needs at least one sample and arrays of equal length (" + std::to_string(positions.size()) +
                          ", " + std::to_string(speeds.size()) + ", " + std::to_string(n) + ")");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(JDs[i]) || !TrajectoryMath::IsFinite(positions[i]) || !TrajectoryMath::IsFinite(speeds[i])) {
            Fail(context, "sample " + std::to_string(i) + " holds a non-finite number");
            return std::nullopt;
        }
        if (i > 0 && !(JDs[i] > JDs[i - 1])) {
            Fail(context, "sample dates are not strictly ascending at sample " + std::to_string(i));
            return std::nullopt;
        }
    }

    SplineSegments s;
    s.X = std::move(positions);
    s.S = std::move(speeds);
    s.JD = std::move(JDs);
    // n samples give n - 1 cubics. The last segment keeps A = B = 0, so after the last date the
    // motion goes on in a straight line at the last speed.
    s.A.assign(n, Vector3D{});
    s.B.assign(n, Vector3D{});
    s.periods.assign(n, 0.0);
    double swept = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double c = s.JD[i] - s.JD[i - 1];
        TrajectoryMath::HermiteCoefficients(s.X[i - 1], s.S[i - 1], s.X[i], s.S[i], c, s.A[i - 1], s.B[i - 1]);
        const double angle = Vector3D::Angle(s.X[i - 1], s.X[i]);
        // The floor of 0.01 keeps the segment period finite when the direction hardly changes;
        // swept adds the angle without the floor.
        s.periods[i - 1] = c * 2 * std::numbers::pi / std::max(0.01, angle);
        swept += angle;
    }
    s.orbitPeriod = UsablePeriod((s.JD[n - 1] - s.JD[0]) * 2 * std::numbers::pi / swept);
    s.periods[n - 1] = s.orbitPeriod;
    double size = 0;
    for (const Vector3D& x : s.X) size = std::max(size, x.magnitude());
    s.orbitSize = size;
    return s;
}

// Bisects with JD[lo] <= jd < JD[hi] held throughout. For dates 0, 10, 20, 30 and jd = 15, mid = 1
// raises lo to 1, then mid = 2 lies above jd and right next to lo, so 1 is returned. A date equal
// to JD[i] belongs to segment i.
std::size_t SplineSegments::FindJDInList(double jd) const {
    const std::size_t n = JD.size();
    if (n == 0 || jd <= JD[0]) return 0;
    if (jd >= JD[n - 1]) return n - 1;
    if (n <= 2) return 0;
    std::size_t lo = 0, hi = n - 1;
    for (;;) {
        const std::size_t mid = (lo + hi) / 2;
        if (jd < JD[mid]) {
            if (mid - lo < 2) return lo;
            hi = mid;
        } else {
            if (hi - mid <= 1) return mid;
            lo = mid;
        }
    }
}

// Before the first date segment 0 is used with a negative s, which runs its cubic backwards.
Vector3D SplineSegments::Position(double jd) const {
    const std::size_t i = FindJDInList(jd);
    return TrajectoryMath::Cubic(A[i], B[i], S[i], X[i], jd - JD[i]);
}

// Blends linearly towards the next segment's period: with 10 and 20, a quarter of the way in, 20 *
// 0.25 + 10 * 0.75 = 12.5. The last segment has no successor and returns its own period.
double SplineSegments::Period(double jd) const {
    const std::size_t i = FindJDInList(jd);
    if (i + 1 >= JD.size()) return periods[i];
    const double f = (jd - JD[i]) / (JD[i + 1] - JD[i]);
    return periods[i + 1] * f + periods[i] * (1 - f);
}

} // namespace Morvane::Astronomy
