/*
 * Finds when an altitude function crosses zero or peaks, and builds rises, sets, culminations and
 * passage lists from that. The object overloads wrap the corrected altitude in a delegate and hand
 * it to the delegate overloads, except that passage searches first ask an installable satellite
 * hook. Passages rest on the crossing search for rise and set and on the grid search for the peak
 * between them. Dates are days, a time of 0 stands for "none" throughout, and many searches also
 * run backwards when toJD is before fromJD. The hook is the one state shared between calls.
 */
#include "sky/Objects/SkyObjectCalculator.h"

#include "astronomy/TimeUtils.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

namespace Morvane::Sky {

namespace {

// 0.5 / 86400, in days.
constexpr double kHalfSecond = 5.787037037037037e-6;
constexpr double kRadToDeg = 57.29577951308232;
// Grid steps of the extreme search, each a twelfth of the one before.
constexpr std::array<double, 4> kCulminationSteps = {0.02, 0.0016666666666666668, 0.0001388888888888889,
                                                     1.1574074074074073e-05};
// A halving of one step (0.02 day) reaches a second in 11 rounds and of any
// double span in far fewer than this; the cap only ends a function that
// never settles.
constexpr int kMaxHalvings = 64;

// A value that is not a number has no sign, so it never tells of a crossing.
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Raised inside the crossing search when the function answers NaN; the
// search then reports no crossing.
struct NotANumber {};

// One hook serves the whole process. Being a local static, it is constructed on first use, so it
// can be installed during static initialisation; nothing here locks it against a change during a
// search.
SkyObjectCalculator::SatelliteAppearances& SatelliteHook() {
    static SkyObjectCalculator::SatelliteAppearances hook;
    return hook;
}

// count 0 asks for the one next passage, as the satellite search's own form does.
std::optional<std::vector<Appearance>> FromSatellite(SkyObject& obj, INavigator& navigator, int count, double fromJD,
                                                     double toJD, double filter, double minAltitude) {
    const auto& hook = SatelliteHook();
    // No value sends the caller on to the general search, whereas an empty list is a final answer
    // of no passages.
    if (!hook) return std::nullopt;
    return hook(obj, navigator, count, fromJD, toJD, filter, minAltitude);
}

// The delegate holds a reference to the object, so it must not outlive it.
VisualAltitudeDelegate CorrectedAltitude(SkyObject& obj) {
    return [&obj](double jdUtc, INavigator& navigator) { return obj.GetCorrectedAltitude(jdUtc, navigator); };
}

double CrossingSearch(INavigator& navigator, const VisualAltitudeDelegate& altitude, double fromJD, double toJD) {
    using Calc = SkyObjectCalculator;
    // The walk works on offsets from fromJD, and s turns them forwards or backwards in time, so
    // one piece of code serves both directions.
    const double s = Sign(toJD - fromJD);
    const double span = std::fabs(toJD - fromJD);
    auto f = [&](double offset) {
        const double v = altitude(fromJD + s * offset, navigator);
        if (std::isnan(v)) throw NotANumber{};
        return v;
    };
    auto slope = [&](double offset) { return Sign(f(offset + Calc::DT) - f(offset)); };

    const double y = f(0), z = f(Calc::DT);
    // The sign changes within the first DT, so the answer is half a second from the start without
    // any walk. This is tested before the span, so it can lie past the end of a very short window.
    if (Sign(y) != Sign(z)) return fromJD + s * kHalfSecond;
    int runSlope = Sign(z - y);
    if (span == 0 || std::isnan(span) || std::isinf(span)) return 0;

    // Walk monotonic runs of the function; a run that ends on the other side
    // of zero holds the crossing.
    double runStart = 0, runValue = y, lo = 0, hi = 0;
    int upperSign = 0;
    bool bracketed = false;
    // Steps are counted rather than summed, so the walk has a fixed number of
    // them whatever the span; each costs two evaluations (value and slope).
    const double maxSteps = std::ceil(span / Calc::CrossStep) + 2;
    for (double k = 1; !bracketed; ++k) {
        if (k > maxSteps) return 0;
        const double e = k * Calc::CrossStep;
        const double ve = f(e);
        const int h = Sign(f(e + Calc::DT) - ve);
        // While the slope keeps its sign the run goes on and nothing is compared with zero. At a
        // turn, or at the end of the span, the last step is halved to locate where the slope
        // becomes h. This finds a brief rise above zero and back within one step, which the step
        // ends alone would miss.
        if (!(e < span && h == runSlope)) {
            double a = e - Calc::CrossStep, b = e;
            for (int i = 0; b - a > Calc::DT && i < kMaxHalvings; ++i) {
                const double m = (a + b) / 2;
                (slope(m) == h ? b : a) = m;
            }
            // The turning point splits the work in two: first the run up to t is checked for a
            // change of sign, then the rest of the step from t to e. If neither has one, a new run
            // starts at e.
            const double t = std::min((a + b) / 2, span);
            const double w = f(t);
            if (Sign(w) != Sign(runValue)) {
                lo = runStart + Calc::DT, hi = t, upperSign = Sign(w), bracketed = true;
                continue;
            }
            if (Sign(w) != Sign(ve)) {
                lo = t, hi = e, upperSign = Sign(ve), bracketed = true;
                continue;
            }
            runStart = e, runValue = ve, runSlope = h;
        }
        if ((k + 1) * Calc::CrossStep >= span + Calc::CrossStep || runStart >= span) return 0;
    }
    int i = 0;
    for (; hi - lo > Calc::DT && i < kMaxHalvings; ++i) {
        // upperSign is the sign at hi, so moving whichever end matches the midpoint keeps the
        // crossing between lo and hi.
        const double m = (hi + lo) / 2;
        (Sign(f(m)) == upperSign ? hi : lo) = m;
    }
    if (hi - lo > Calc::DT) return 0;
    return fromJD + s * (hi + lo) / 2;
}

// One passage (rise, set, culmination). An error raised by the function keeps
// the crossing found so far in its role and leaves the rest 0.
Appearance NextAppearance(INavigator& navigator, const VisualAltitudeDelegate& f, double fromJD, double toJD,
                          bool retryOnZero = true) {
    using Calc = SkyObjectCalculator;
    double rise = 0, set = 0;
    try {
        const double a = Calc::NextCrossZeroTime(navigator, f, fromJD, toJD);
        if (a == 0) return {};
        const int dir = Sign(toJD - fromJD);
        const int c = Sign(f(fromJD, navigator));
        const double span = std::fabs(toJD - fromJD);
        // Exactly on the zero level the start is neither up nor down: look
        // from the next second on.
        if (c == 0) {
            // The retry passes false, so a function that stays on zero gives an empty passage
            // after one more attempt instead of recursing on.
            if (!retryOnZero) return {};
            return NextAppearance(navigator, f, fromJD + dir * Calc::DT, toJD, false);
        }
        // The side at the start tells what crossing a is, and the other one is looked for where it
        // must lie. Up at 10 with a set at 10.3 and toJD 11, the rise is searched from 10 back to
        // 9. Down at 10 with a rise at 10.4, the set is searched up to 11.4, so it may fall after
        // toJD.
        if (c > 0 && dir > 0) {
            set = a;
            rise = Calc::NextCrossZeroTime(navigator, f, fromJD, fromJD - span);
        } else if (c > 0) {
            rise = a;
            set = Calc::NextCrossZeroTime(navigator, f, fromJD, fromJD + span);
        } else if (dir > 0) {
            rise = a;
            set = Calc::NextCrossZeroTime(navigator, f, a + Calc::DT, a + span);
        } else {
            set = a;
            rise = Calc::NextCrossZeroTime(navigator, f, a - Calc::DT, a - span);
        }
        // If one end was not found, the peak is sought within one span of the other. At least one
        // is set here, because a is not 0.
        const double max =
            Calc::GetCulminationTime(navigator, f, rise != 0 ? rise : set - span, set != 0 ? set : rise + span, 1);
        return {rise, set, max};
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GetNextAppearance.Exception: ") + e.what());
    } catch (...) {
        Engine::Debug::LogError("GetNextAppearance.Exception: unknown error");
    }
    // A max of 0 marks the passage as having no known peak, and the filtered search below does not
    // accept such a passage.
    return {rise, set, 0};
}

} // namespace

// A NaN from the altitude function ends as "no crossing". With allowOutOfRange the result may lie
// a little past toJD, since the walk finishes the step that contains the end; otherwise it is
// checked against the window in either direction.
double SkyObjectCalculator::NextCrossZeroTime(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                              double fromJD, double toJD, bool allowOutOfRange) {
    double jdUtc = 0;
    try {
        jdUtc = CrossingSearch(navigator, altitude, fromJD, toJD);
    } catch (const NotANumber&) {
        return 0;
    }
    if (jdUtc == 0 || allowOutOfRange) return jdUtc;
    return jdUtc >= std::min(fromJD, toJD) && jdUtc <= std::max(fromJD, toJD) ? jdUtc : 0.0;
}

double SkyObjectCalculator::NextCrossZeroTime(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                              bool allowOutOfRange) {
    return NextCrossZeroTime(navigator, CorrectedAltitude(obj), fromJD, toJD, allowOutOfRange);
}

// Takes the highest sample on a coarse grid, then repeats on finer grids around it down to one
// second. A sign of -1 negates the values and so finds the lowest point. The function must vary
// slowly compared with the first step, as a peak lying between two samples is not seen.
double SkyObjectCalculator::GetCulminationTime(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                               double fromJD, double toJD, int sign) {
    const double span = std::fabs(toJD - fromJD);
    std::size_t level = 0;
    while (level < kCulminationSteps.size() && !(kCulminationSteps[level] < span)) ++level;
    // The span is no longer than the finest step, or is not a number, so only the two ends are
    // compared. On equal values sign 1 gives toJD and any other sign fromJD.
    if (level == kCulminationSteps.size()) {
        const bool fromHigher = altitude(fromJD, navigator) > altitude(toJD, navigator);
        if (sign == 1) return fromHigher ? fromJD : toJD;
        return fromHigher ? toJD : fromJD;
    }
    const double base = std::min(fromJD, toJD);
    double lo = 0, hi = span, best = span / 2, bestValue = std::numeric_limits<double>::lowest();
    for (; level < kCulminationSteps.size(); ++level) {
        const double g = kCulminationSteps[level];
        // Counted steps, so that rounding in x never adds or drops a sample.
        const double samples = std::floor((hi + g - lo) / g - 1e-9) + 1;
        // A span of 1 day at step 0.02 takes 51 samples, both ends included; the clamp to hi keeps
        // the last one inside the window.
        for (double k = 0; k < samples; ++k) {
            const double u = std::min(lo + k * g, hi);
            const double v = sign * altitude(base + u, navigator);
            // The strict comparison keeps the earliest of equal peaks. NaN values fail it too, so
            // if nothing else comes the middle of the span remains the answer.
            if (v > bestValue) best = u, bestValue = v;
        }
        if (level + 1 < kCulminationSteps.size()) {
            // The neighbours at distance g were already sampled, so the next window stops one
            // finer step short of them: 0.02 - 0.00167 gives about 0.0183 day on either side.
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

Appearance SkyObjectCalculator::GetNextAppearance(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                                  double fromJD, double toJD) {
    return NextAppearance(navigator, altitude, fromJD, toJD);
}

// minAltitude moves the level at which rise and set are timed, while filter is compared with the
// unshifted altitude at the peak. With minAltitude 10 and filter 30, a pass peaking at 25 is
// skipped and one peaking at 40 is returned with the times it crosses 10.
Appearance SkyObjectCalculator::GetNextAppearance(INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                                  double fromJD, double toJD, double filter, double minAltitude) {
    const VisualAltitudeDelegate shifted = [&altitude, minAltitude](double jdUtc, INavigator& nav) {
        return altitude(jdUtc, nav) - minAltitude;
    };
    const int dir = Sign(toJD - fromJD);
    double b = fromJD;
    // Each round moves past a set (or rise), so the rounds are bounded by the
    // passages in the span; the cap stops a function that crosses every second.
    const double maxRounds = std::fabs(toJD - fromJD) / DT + 2;
    for (double round = 0; std::fabs(toJD - fromJD) > std::fabs(b - fromJD) && round < maxRounds; ++round) {
        const Appearance p = NextAppearance(navigator, shifted, b, toJD);
        if (p.max != 0 && altitude(p.max, navigator) >= filter) return p;
        const double q = dir > 0 ? p.set : p.rise;
        if (q == 0) break;
        b = q + dir * DT;
    }
    return {};
}

void SkyObjectCalculator::SetSatelliteAppearances(SatelliteAppearances hook) { SatelliteHook() = std::move(hook); }

bool SkyObjectCalculator::HasSatelliteAppearances() { return static_cast<bool>(SatelliteHook()); }

Appearance SkyObjectCalculator::GetNextAppearance(SkyObject& obj, INavigator& navigator, double fromJD, double toJD) {
    if (const auto passes = FromSatellite(obj, navigator, 0, fromJD, toJD, 0, 0))
        return passes->empty() ? Appearance() : passes->front();
    return GetNextAppearance(navigator, CorrectedAltitude(obj), fromJD, toJD);
}

Appearance SkyObjectCalculator::GetNextAppearance(SkyObject& obj, INavigator& navigator, double fromJD, double toJD,
                                                  double filter, double minAltitude) {
    if (const auto passes = FromSatellite(obj, navigator, 0, fromJD, toJD, filter, minAltitude))
        return passes->empty() ? Appearance() : passes->front();
    return GetNextAppearance(navigator, CorrectedAltitude(obj), fromJD, toJD, filter, minAltitude);
}

// Collects passages in time order, starting with one search backwards over a window of equal
// length. That one finds the passage in progress at fromJD, or else an earlier one that has
// already set, so the list can open before fromJD.
std::vector<Appearance> SkyObjectCalculator::GetAppearances(INavigator& navigator,
                                                            const VisualAltitudeDelegate& altitude, int count,
                                                            double fromJD, double toJD, double filter,
                                                            double minAltitude) {
    std::vector<Appearance> list;
    if (count <= 0) return list;
    int complete = 0;
    const Appearance first =
        GetNextAppearance(navigator, altitude, fromJD, fromJD - (toJD - fromJD), filter, minAltitude);
    if (first.set != 0) {
        list.push_back(first);
        // The forward search starts after this set, so a passage in progress is not listed twice;
        // a set already behind fromJD changes nothing.
        fromJD = std::max(fromJD, first.set + DT);
        complete = first.rise != 0 ? 1 : 0;
    }
    while (fromJD < toJD) {
        const Appearance p = GetNextAppearance(navigator, altitude, fromJD, toJD, filter, minAltitude);
        if (p.rise == 0 && p.set == 0) break;
        list.push_back(p);
        if (p.rise != 0 && p.set != 0) ++complete;
        // The test is "greater than", so the list can hold count + 1 complete passages: with count
        // 3 it goes on until the fourth. A passage without a set also ends it, as there is no time
        // to continue from.
        if (p.set == 0 || complete > count) break;
        // A set that does not move forward would repeat the same passage.
        if (p.set + DT <= fromJD) break;
        fromJD = p.set + DT;
    }
    return list;
}

std::vector<Appearance> SkyObjectCalculator::GetAppearances(SkyObject& obj, INavigator& navigator, int count,
                                                            double fromJD, double toJD, double filter,
                                                            double minAltitude) {
    // A count of 0 would ask the hook for the next passage, so it goes to the general form
    // instead, which returns an empty list.
    if (count > 0)
        if (auto passes = FromSatellite(obj, navigator, count, fromJD, toJD, filter, minAltitude))
            return std::move(*passes);
    return GetAppearances(navigator, CorrectedAltitude(obj), count, fromJD, toJD, filter, minAltitude);
}

// The transit is where the object's longitude comes closest to the observer's, found as the
// minimum of their distance.
double SkyObjectCalculator::GetTransitTime(SkyObject& obj, INavigator& navigator, double observerLongitude,
                                           double fromJD, double toJD) {
    auto distance = [&obj, observerLongitude](double jdUtc, INavigator& nav) {
        return std::fabs(obj.GetLongitude(jdUtc, nav) - observerLongitude);
    };
    return GetCulminationTime(navigator, distance, fromJD, toJD, -1);
}

double SkyObjectCalculator::MeridianTime(SkyObject& obj, double jdUtc, INavigator& navigator) {
    // The inverse rotation brings the observer's up vector into the planet-fixed frame, where
    // atan2 of z and x gives the longitude.
    const MathLib::Vector3D up =
        MathLib::QuaternionD::Inverse(navigator.PlanetLocalRotation(jdUtc)) * navigator.Up(jdUtc);
    const double longitude = std::atan2(up.z, up.x) * kRadToDeg;
    const double t = GetTransitTime(obj, navigator, longitude, jdUtc, jdUtc + 1);
    // A minimum within 1e-5 day (0.864 s) of either end of the window is reported as no transit.
    if (std::fabs(t - jdUtc) < 1e-5 || std::fabs(t - (jdUtc + 1)) < 1e-5) return 0;
    return t;
}

double SkyObjectCalculator::DayStart(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return Astronomy::TimeUtils::StartOfDay(jdUtc, zone);
}

Appearance SkyObjectCalculator::GetTodayAppearance(SkyObject& obj, double jdUtc, INavigator& navigator,
                                                   const Astronomy::AstronomyTimeZoneInfo& zone) {
    const double d0 = DayStart(jdUtc, zone);
    const Appearance p = GetNextAppearance(obj, navigator, d0, d0 + 1);
    // An object already up at the day's start has a rise before d0, so the passage after it is
    // taken. With d0 = 100, a rise at 99.8 and a set at 100.3, the second search runs from just
    // after 100.3 to 101.3 and may answer a rise on the next day.
    if (std::fabs(p.rise) < 1e-5 || p.rise >= d0) return p;
    return GetNextAppearance(obj, navigator, p.set + DT, p.set + 1);
}

double SkyObjectCalculator::GetTodayRiseTime(double jdUtc, INavigator& navigator,
                                             const VisualAltitudeDelegate& altitude,
                                             const Astronomy::AstronomyTimeZoneInfo& zone) {
    // Crossings found past the day's end are not today's: every search here
    // stays inside [d0, d0 + 1].
    const double d0 = DayStart(jdUtc, zone);
    const double first = NextCrossZeroTime(navigator, altitude, d0, d0 + 1, false);
    const int side = Sign(altitude(d0, navigator));
    // Below the level at the day's start, the first crossing is the rise. Above it, the first
    // crossing is the set, and the rise is the next crossing after that, if it still falls within
    // the day.
    if (side < 0) return first;
    if (side == 0 || first == 0) return 0;
    return NextCrossZeroTime(navigator, altitude, first + DT, d0 + 1, false);
}

double SkyObjectCalculator::GetTodayRiseTime(SkyObject& obj, double jdUtc, INavigator& navigator,
                                             const Astronomy::AstronomyTimeZoneInfo& zone) {
    return GetTodayRiseTime(jdUtc, navigator, CorrectedAltitude(obj), zone);
}

double SkyObjectCalculator::GetTodaySetTime(double jdUtc, INavigator& navigator, const VisualAltitudeDelegate& altitude,
                                            const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime) {
    const double d0 = DayStart(jdUtc, zone);
    const Appearance p = GetNextAppearance(navigator, altitude, d0, d0 + 1);
    // riseTime is a lower bound on the passage's rise. An object that rose yesterday at d0 - 0.2
    // and sets at d0 + 0.3 gives 0 when riseTime is today's rise at d0 + 0.8. A later passage of
    // the day is not looked at.
    if (p.set >= d0 && p.set <= d0 + 1 && p.rise >= riseTime) return p.set;
    return 0;
}

double SkyObjectCalculator::GetTodaySetTime(SkyObject& obj, double jdUtc, INavigator& navigator,
                                            const Astronomy::AstronomyTimeZoneInfo& zone, double riseTime) {
    return GetTodaySetTime(jdUtc, navigator, CorrectedAltitude(obj), zone, riseTime);
}

// The time of the peak is chosen by corrected altitude, but the value returned is the altitude
// without the rise and set correction.
double SkyObjectCalculator::GetMaximalRise(SkyObject& obj, double jdUtc, INavigator& navigator,
                                           const Astronomy::AstronomyTimeZoneInfo& zone) {
    const double d0 = DayStart(jdUtc, zone);
    return obj.GetAltitude(GetCulminationTime(obj, navigator, d0, d0 + 1, 1), navigator);
}

} // namespace Morvane::Sky
