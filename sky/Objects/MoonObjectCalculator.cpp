/*
 * Estimates the Moon's age by working out the Sun's longitude, then the Moon's with its periodic
 * corrections, and taking the difference. Age and phase reduce that difference to one turn, and
 * the phase compares two days. The tilt angle is separate and needs live objects.
 */
#include "sky/Objects/MoonObjectCalculator.h"

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SolarBodyAccess.h"

#include <cmath>

namespace Morvane::Sky {

namespace {
constexpr double kDegToRad = 3.141592653589793 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.141592653589793;
constexpr double kEpoch1980 = 2444238.5; // 1980 January 0.0
} // namespace

// Floor rather than truncation brings negative angles into range too: -30 gives -30 + 360 = 330.
double MoonObjectCalculator::FixedAngle(double a) { return a - std::floor(a / 360) * 360; }

// Newton's method on E - e sin E = m, starting from m. The error is measured before each step, so
// the step that ends the loop has already refined the result.
double MoonObjectCalculator::Kepler(double m, double e) {
    double anomaly = m;
    for (int i = 0; i < 100; ++i) {
        const double delta = anomaly - e * std::sin(anomaly) - m;
        anomaly -= delta / (1 - e * std::cos(anomaly));
        if (std::fabs(delta) <= 1e-6) break;
    }
    return anomaly;
}

double MoonObjectCalculator::AgeDegrees(double jdUtc) {
    const double d = jdUtc - kEpoch1980;
    // The Sun.
    const double n = FixedAngle(d * 0.9856473320990837);
    // In radians, while the Moon's anomaly mm below stays in degrees until each sine.
    const double m = FixedAngle(n + 278.83354 - 282.596403) * kDegToRad;
    const double e = Kepler(m, 0.016718);
    const double nu = 2 * std::atan(1.0168601118216303 * std::tan(e / 2)) * kRadToDeg;
    const double sunLongitude = FixedAngle(nu + 282.596403);
    // The Moon.
    const double l = FixedAngle(d * 13.1763966 + 64.975464);
    const double mm = FixedAngle(l - 0.1114041 * d - 349.383063);
    const double evection = 1.2739 * std::sin((2 * (l - sunLongitude) - mm) * kDegToRad);
    const double annual = 0.1858 * std::sin(m);
    const double third = 0.37 * std::sin(m);
    const double mmCorrected = mm + evection - annual - third;
    const double centre = 6.2886 * std::sin(mmCorrected * kDegToRad);
    const double fourth = 0.214 * std::sin(2 * mmCorrected * kDegToRad);
    const double lCorrected = l + evection + centre - annual + fourth;
    const double variation = 0.6583 * std::sin(2 * (lCorrected - sunLongitude) * kDegToRad);
    return lCorrected + variation - sunLongitude;
}

double MoonObjectCalculator::Age(double jdUtc) { return FixedAngle(AgeDegrees(jdUtc)) * SynodicMonth / 360; }

// A principal phase is named when tomorrow's fraction reaches it: 0.23 then 0.264 gives
// FirstQuarter, 0.21 then 0.244 still WaxingCrescent.
MoonPhase MoonObjectCalculator::PhaseFromFractions(double p, double q) {
    // Comparisons with NaN are false, so without this test a NaN p would fall through to
    // WaningCrescent.
    if (std::isnan(p) || std::isnan(q)) return MoonPhase::None;
    if (p < 0.2) return MoonPhase::WaxingCrescent;
    if (p <= 0.25) return q >= 0.25 ? MoonPhase::FirstQuarter : MoonPhase::WaxingCrescent;
    if (p < 0.45) return MoonPhase::WaxingGibbous;
    if (p <= 0.5) return q >= 0.5 ? MoonPhase::Full : MoonPhase::WaxingGibbous;
    if (p < 0.7) return MoonPhase::WaningGibbous;
    if (p <= 0.75) return q >= 0.75 ? MoonPhase::LastQuarter : MoonPhase::WaningGibbous;
    if (p < 0.95) return MoonPhase::WaningCrescent;
    // The fraction wraps at new moon, so tomorrow's is then the smaller: 0.98 then 0.014.
    return p - q > 0 ? MoonPhase::New : MoonPhase::WaningCrescent;
}

MoonPhase MoonObjectCalculator::Phase(double jdUtc) {
    return PhaseFromFractions(FixedAngle(AgeDegrees(jdUtc)) / 360, FixedAngle(AgeDegrees(jdUtc + 1)) / 360);
}

double MoonObjectCalculator::Angle(SolarObject& moon, double jdUtc, INavigator& navigator) {
    using MathLib::Vector3D;
    const Vector3D pole = SolarBodyAccess::LocalRotation(moon, jdUtc) * Vector3D(0, 1, 0);
    const Vector3D sight = SolarBodyAccess::AsSkyObject(moon).GetPosition(jdUtc, navigator).normalized();
    // Removes the part along the line of sight, leaving the direction as it appears on the sky.
    auto onSky = [&sight](const Vector3D& v) { return v - sight * Vector3D::Dot(sight, v); };
    return -Vector3D::SignedAngle(onSky(pole), onSky(navigator.Up(jdUtc)), sight);
}

} // namespace Morvane::Sky
