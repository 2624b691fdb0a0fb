#include "sky/Objects/SkyObjectCalculator.h"

#include "astronomy/TimeUtils.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Morvane::Sky {

namespace {

constexpr double kHalfSecond = 5.787037037037037e-6;
// Grid steps of the extreme search, each a twelfth of the one before.
constexpr std::array<double, 4> kCulminationSteps = {0.02, 0.0016666666666666668, 0.0001388888888888889,
                                                     1.1574074074074073e-05};

// A value that is not a number has no sign, so it never tells of a crossing.
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

VisualAltitudeDelegate CorrectedAltitude(SkyObject& obj) {
    return [&obj](double jd, INavigator& navigator) { return obj.GetCorrectedAltitude(jd, navigator); };
}

} // namespace

double SkyObjectCalculator::NextCrossZeroTime(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                              double fromJD, double toJD, bool allowOutOfRange) {
    const double s = Sign(toJD - fromJD);
    const double span = std::fabs(toJD - fromJD);
    auto f = [&](double offset) { return altitude(fromJD + s * offset, navigator); };
    auto slope = [&](double offset) { return Sign(f(offset + DT) - f(offset)); };
    auto inRange = [&](double jd) {
        if (jd == 0 || allowOutOfRange) return jd;
        return jd >= std::min(fromJD, toJD) && jd <= std::max(fromJD, toJD) ? jd : 0.0;
    };

    const double y = f(0), z = f(DT);
    if (Sign(y) != Sign(z)) return inRange(fromJD + s * kHalfSecond);
    int runSlope = Sign(z - y);
    if (span == 0 || std::isnan(span)) return 0;

    // Walk monotonic runs of the function; a run that ends on the other side
    // of zero holds the crossing.
    double runStart = 0, runValue = y, lo = 0, hi = 0;
    int upperSign = 0;
    bool bracketed = false;
    for (double e = CrossStep; !bracketed;) {
        const double ve = f(e);
        const int h = slope(e);
        if (!(e < span && h == runSlope)) {
            double a = e - CrossStep, b = e;
            while (b - a > DT) {
                const double m = (a + b) / 2;
                (slope(m) == h ? b : a) = m;
            }
            const double t = std::min((a + b) / 2, span);
            const double w = f(t);
            if (Sign(w) != Sign(runValue)) {
                lo = runStart + DT, hi = t, upperSign = Sign(w), bracketed = true;
                continue;
            }
            if (Sign(w) != Sign(ve)) {
                lo = t, hi = e, upperSign = Sign(ve), bracketed = true;
                continue;
            }
            runStart = e, runValue = ve, runSlope = h;
        }
        e += CrossStep;
        if (e >= span + CrossStep || runStart >= span) return 0;
    }
    while (hi - lo > DT) {
        const double m = (hi + lo) / 2;
        (Sign(f(m)) == upperSign ? hi : lo) = m;
    }
    return inRange(fromJD + s * (hi + lo) / 2);
}

double SkyObjectCalculator::NextCrossZeroTime(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                              bool allowOutOfRange) {
    return NextCrossZeroTime(navigator, CorrectedAltitude(obj), fromJD, toJD, allowOutOfRange);
}

double SkyObjectCalculator::GetCulminationTime(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                               double fromJD, double toJD, int sign) {
    const double span = std::fabs(toJD - fromJD);
    std::size_t level = 0;
    while (level < kCulminationSteps.size() && !(kCulminationSteps[level] < span)) ++level;
    if (level == kCulminationSteps.size()) {
        const bool fromHigher = altitude(fromJD, navigator) > altitude(toJD, navigator);
        if (sign == 1) return fromHigher ? fromJD : toJD;
        return fromHigher ? toJD : fromJD;
    }
    const double base = std::min(fromJD, toJD);
    double lo = 0, hi = span, best = span / 2, bestValue = std::numeric_limits<double>::lowest();
    for (; level < kCulminationSteps.size(); ++level) {
        const double g = kCulminationSteps[level];
        for (double x = lo; x < hi + g; x += g) {
            const double u = std::min(x, hi);
            const double v = sign * altitude(base + u, navigator);
            if (v > bestValue) best = u, bestValue = v;
        }
        if (level + 1 < kCulminationSteps.size()) {
            const double d = g - kCulminationSteps[level + 1];
            lo = std::max(lo, best - d), hi = std::min(hi, best + d);
        }
    }
    return base + best;
}

double SkyObjectCalculator::GetCulminationTime(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                               int sign) {
    return GetCulminationTime(navigator, CorrectedAltitude(obj), fromJD, toJD, sign);
}

double SkyObjectCalculator::GetTransitTime(SkyObject& obj, INavigator& navigator, double observerLongitude,
                                           double fromJD, double toJD) {
    auto distance = [&obj, observerLongitude](double jd, INavigator& nav) {
        return std::fabs(obj.GetLongitude(jd, nav) - observerLongitude);
    };
    return GetCulminationTime(navigator, distance, fromJD, toJD, -1);
}

double SkyObjectCalculator::DayStart(double jd, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return Astronomy::TimeUtils::StartOfDay(jd, zone);
}

double SkyObjectCalculator::GetTodayRiseTime(double jd, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                             const Astronomy::AstronomyTimeZoneInfo& zone) {
    // Crossings found past the day's end are not today's: every search here
    // stays inside [d0, d0 + 1].
    const double d0 = DayStart(jd, zone);
    const double first = NextCrossZeroTime(navigator, altitude, d0, d0 + 1, false);
    const int side = Sign(altitude(d0, navigator));
    if (side < 0) return first;
    if (side == 0 || first == 0) return 0;
    return NextCrossZeroTime(navigator, altitude, first + DT, d0 + 1, false);
}

double SkyObjectCalculator::GetTodayRiseTime(SkyObject& obj, double jd, INavigator& navigator,
                                             const Astronomy::AstronomyTimeZoneInfo& zone) {
    return GetTodayRiseTime(jd, navigator, CorrectedAltitude(obj), zone);
}

SkyObjectCalculator::RiseSet SkyObjectCalculator::NextRiseSet(INavigator& navigator,
                                                              const VisualAltitudeDelegate& altitude, double fromJD,
                                                              double toJD) {
    RiseSet result;
    try {
        const double first = NextCrossZeroTime(navigator, altitude, fromJD, toJD);
        if (first == 0) return result;
        const double span = std::fabs(toJD - fromJD);
        const int dir = Sign(toJD - fromJD);
        const int side = Sign(altitude(fromJD, navigator));
        if (side > 0 && dir > 0) {
            result.set = first;
            result.rise = NextCrossZeroTime(navigator, altitude, fromJD, fromJD - span);
        } else if (side > 0 && dir < 0) {
            result.rise = first;
            result.set = NextCrossZeroTime(navigator, altitude, fromJD, fromJD + span);
        } else if (side < 0 && dir > 0) {
            result.rise = first;
            result.set = NextCrossZeroTime(navigator, altitude, first + DT, first + span);
        } else if (side < 0 && dir < 0) {
            result.set = first;
            result.rise = NextCrossZeroTime(navigator, altitude, first - DT, first - span);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GetNextAppearance.Exception: ") + e.what());
    }
    return result;
}

double SkyObjectCalculator::GetTodaySetTime(double jd, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                            const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime) {
    const double d0 = DayStart(jd, zone);
    const RiseSet p = NextRiseSet(navigator, altitude, d0, d0 + 1);
    if (p.set >= d0 && p.set <= d0 + 1 && p.rise >= riseTime) return p.set;
    return 0;
}

double SkyObjectCalculator::GetTodaySetTime(SkyObject& obj, double jd, INavigator& navigator,
                                            const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime) {
    return GetTodaySetTime(jd, navigator, CorrectedAltitude(obj), zone, riseTime);
}

} // namespace Morvane::Sky
