/*
 * Turns "when is this angle near that target" into root finding. Both public single-angle searches
 * end in the ranged CalcInverseTask, which collects the dates where the function crosses target −
 * tolerance and target + tolerance, cuts the window at them and keeps the pieces whose middle
 * passes. Azimuths are first folded into a continuous difference and the false matches dropped
 * afterwards. The combined search runs the azimuth search inside each altitude range.
 */
#include "sky/SkyCalculator/AzimuthAltitudeInverseCalculator.h"

#include "math/MathEx.h"
#include "sky/Objects/SkyObjectCalculator.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky::SkyCalculator {

namespace {

// The azimuth difference in [−180, 180).
double SignedDifference(double azimuth, double target) {
    // Azimuth 350 against target 10 gives 520, then 160, then −20: the short way across north.
    return MathLib::MathEx::Remainder(azimuth - target + 180, 360.0) - 180;
}

// Equal to the difference up to 100°, then falling linearly to 0 at ±180°,
// so that the crossing search never meets the jump where it wraps.
double Folded(double n) {
    if (std::fabs(n) <= 100) return n;
    // The two lines meet at 100 (225 − 125). A true difference of 172 folds to 10, so it looks
    // close to the target and has to be sorted out by the caller.
    return (225 - 1.25 * std::fabs(n)) * (n < 0 ? -1 : 1);
}

} // namespace

bool AzimuthAltitudeInverseCalculator::CheckIsInTargetRange(double value, double targetValue, double tolerance,
                                                            double eps) {
    return std::fabs(value - targetValue) <= std::max(tolerance, eps);
}

// The returned function holds the navigator by reference and must not outlive it. The delegate
// ignores the navigator it is handed, since f needs only the date.
AzimuthAltitudeInverseCalculator::CrossZero
AzimuthAltitudeInverseCalculator::SimplifyNextCrossZeroApi(INavigator& navigator) {
    return [&navigator](const Function& f, double from, double to) {
        const VisualAltitudeDelegate delegate = [&f](double jdUtc, INavigator&) { return f(jdUtc); };
        const double r = SkyObjectCalculator::NextCrossZeroTime(navigator, delegate, from, to, false);
        // Anything outside the span becomes 0, which CalcZeroes reads as "no further crossing";
        // this relies on dates being positive.
        return r >= from && r <= to ? r : 0.0;
    };
}

std::vector<double> AzimuthAltitudeInverseCalculator::CalcZeroes(const Function& f, const CrossZero& crossZero,
                                                                 double startArg, double period, double eps) {
    std::vector<double> zeroes;
    const double end = startArg + period;
    for (double s = startArg; s < end;) {
        const double r = crossZero(f, s, end);
        if (r <= 0 || r > end) break;
        zeroes.push_back(r);
        // Restarting a second later keeps the search from reporting the same crossing again.
        s = r + eps;
    }
    std::sort(zeroes.begin(), zeroes.end());
    return zeroes;
}

std::optional<std::vector<double>> AzimuthAltitudeInverseCalculator::CalcInverseTask(const Function& f,
                                                                                     const CrossZero& crossZero,
                                                                                     double startArg, double period,
                                                                                     double targetValue, double eps) {
    // A window shorter than the step is treated as a single instant and tested directly.
    if (eps > std::fabs(period)) {
        if (std::fabs(f(startArg) - targetValue) <= zeroToleranceAngleEps) return std::vector<double>{startArg};
        return std::nullopt;
    }
    return CalcZeroes([&](double t) { return f(t) - targetValue; }, crossZero, startArg, period, eps);
}

AzimuthAltitudeInverseCalculator::Ranges
AzimuthAltitudeInverseCalculator::CalcInverseTask(const Function& f, const CrossZero& crossZero, double startArg,
                                                  double period, double targetValue, double tolerance, double eps) {
    if (tolerance < 0) return std::nullopt;
    std::vector<DoubleRange> ranges;
    if (tolerance == 0) {
        // With no tolerance each matching time becomes a range of length 0; no match gives an
        // empty list, not a missing result.
        if (const auto times = CalcInverseTask(f, crossZero, startArg, period, targetValue, eps))
            for (double t : *times) ranges.emplace_back(t, 0);
        return ranges;
    }
    if (eps > std::fabs(period)) {
        if (CheckIsInTargetRange(f(startArg), targetValue, tolerance, zeroToleranceAngleEps))
            ranges.emplace_back(startArg, 0);
        return ranges;
    }
    // For target 15 and tolerance 2, lower holds the crossings of 13 and upper those of 17.
    const auto lower =
        CalcZeroes([&](double t) { return f(t) - targetValue + tolerance; }, crossZero, startArg, period, eps);
    const auto upper =
        CalcZeroes([&](double t) { return f(t) - targetValue - tolerance; }, crossZero, startArg, period, eps);
    const double end = startArg + period;
    std::size_t i = 0, j = 0;
    for (double s = startArg; s < end;) {
        const double a = i < lower.size() ? lower[i] : end;
        const double b = j < upper.size() ? upper[j] : end;
        // The nearer boundary ends the piece. Once both lists are used up, a and b both equal end,
        // which closes the last piece and the loop.
        const double high = a < b ? a : b < a ? b : end;
        // No boundary lies inside a piece, so its middle speaks for all of it.
        const bool inRange = CheckIsInTargetRange(f((s + high) / 2), targetValue, tolerance, eps);
        if (a < b) ++i;
        if (b < a) ++j;
        if (inRange) ranges.push_back(DoubleRange::CreateFromBounds(s, high));
        s = high;
    }
    return ranges;
}

AzimuthAltitudeInverseCalculator::Ranges
AzimuthAltitudeInverseCalculator::JdByAltitude(INavigator& navigator, const Function& altitude, double jdUtc,
                                               double period, double targetAltitude, double tolerance) const {
    if (tolerance < 0) return std::nullopt;
    if (tolerance >= 90) return std::vector<DoubleRange>{DoubleRange(jdUtc, period)};
    return CalcInverseTask(altitude, SimplifyNextCrossZeroApi(navigator), jdUtc, period, targetAltitude, tolerance,
                           Eps);
}

AzimuthAltitudeInverseCalculator::Ranges
AzimuthAltitudeInverseCalculator::JdByAzimuth(INavigator& navigator, const Function& azimuth, double jdUtc,
                                              double period, double targetAzimuth, double tolerance) const {
    if (tolerance < 0) return std::nullopt;
    // A signed difference is never larger than 180 in size, so the whole window matches.
    if (tolerance >= 180) return std::vector<DoubleRange>{DoubleRange(jdUtc, period)};
    const auto n = [&](double t) { return SignedDifference(azimuth(t), targetAzimuth); };
    const Function h = [&](double t) { return Folded(n(t)); };
    auto ranges = CalcInverseTask(h, SimplifyNextCrossZeroApi(navigator), jdUtc, period, 0, tolerance, Eps);
    if (!ranges) return ranges;
    // The folded difference also nears 0 around the opposite direction.
    std::erase_if(*ranges, [&](const DoubleRange& r) {
        // Tests the unfolded difference: with tolerance 10, a range around 175 passes the folded
        // search but is removed here.
        return !CheckIsInTargetRange(n(r.Low() + r.Length() / 2), 0, tolerance, zeroToleranceAngleEps);
    });
    return ranges;
}

AzimuthAltitudeInverseCalculator::Ranges AzimuthAltitudeInverseCalculator::JdByAzimuthAltitude(
    INavigator& navigator, const Function& azimuth, const Function& altitude, double jdUtc, double period,
    double targetAzimuth, double azimuthTolerance, double targetAltitude, double altitudeTolerance) const {
    const auto altitudes = JdByAltitude(navigator, altitude, jdUtc, period, targetAltitude, altitudeTolerance);
    if (!altitudes) return std::nullopt;
    std::vector<DoubleRange> ranges;
    // An altitude range of length 0 still works as a window: the azimuth is then tested at that
    // one instant, to at least 0.001°.
    for (const auto& a : *altitudes)
        if (const auto found = JdByAzimuth(navigator, azimuth, a.Low(), a.Length(), targetAzimuth, azimuthTolerance))
            ranges.insert(ranges.end(), found->begin(), found->end());
    return ranges;
}

} // namespace Morvane::Sky::SkyCalculator
