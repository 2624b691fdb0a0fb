/*
 * Computes apparent magnitudes, where smaller means brighter, from distances, phase angles and
 * shadow factors. The planet and Jupiter-moon formulas take the distance term from D ready-made as
 * d and add their own phase terms. Shadow factors run from 1 in full light down to tiny values in
 * eclipse: PlanetShadowFactor suits JupiterMoon2013, while EarthShadowRadii supplies the arcsecond
 * radii for MoonShadowFactor, whose result suits Moon.
 */
#include "sky/Objects/Solar/MagnitudeLaws.h"

#include "astronomy/AstroConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using MathLib::Vector3D;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kArcsecPerRad = 57.29577951308232 * 3600.0;

// V(1,0), a and b of Callisto, Ganymede, Europa and Io (ids 51 to 54).
struct GalileanMoon {
    double v10, a, b;
};
constexpr std::array<GalileanMoon, 4> kGalilean = {{
    {-1.05, 0.078, 0.00274},
    {-2.09, 0.0323, 0.00066},
    {-1.41, 0.0312, 0.00125},
    {-1.68, 0.046, 0.001},
}};

// Polynomial coefficients k0..k6 of the lunar phase curve, waxing and waning.
// clang-format off
constexpr std::array<double, 7> kMoonAfter = {0.007710015, 0.01213761, 0.000959336, -2.582825e-05,
                                              3.305454e-07, -1.977692e-09, 4.60979e-12};
constexpr std::array<double, 7> kMoonBefore = {0.004807056, -0.01628691, 0.000559031, 1.860811e-05,
                                               2.7497e-07, 1.754857e-09, 4.208547e-12};
// clang-format on

// The Moon's brightness at its mean distance is referred to (Δ = 0.00256955 AU)².
constexpr double kMoonMeanDistanceSqr = 0.0000066025800345513984;
// Cancels out of the direct light in Moon but not out of the earthshine, so changing it shifts the
// balance between the two.
constexpr double kFullMoonFlux = 0.00000256;

// Zero with the rings edge-on and negative, hence brighter, when they open: sinB = 0.45 gives
// about -0.92. Computed in single precision, unlike the same term in ExplanatorySupplement2013.
float RingTerm(double sinB) {
    const float s = static_cast<float>(sinB);
    return -2.60f * std::fabs(s) + 1.25f * s * s;
}

} // namespace

double MagnitudeLaws::D(double sunDistanceAu, double observerDistanceAu) {
    return 5 * std::log10(sunDistanceAu * observerDistanceAu);
}

float MagnitudeLaws::LambertSphere(double albedo, double radiusAu, double sunDistanceAu, double observerDistanceAu,
                                   double phaseAngleRad) {
    const double a = phaseAngleRad;
    // The phase is 1 at full, 1/pi at a right angle (about 1.24 magnitudes fainter) and falls to 0
    // at pi.
    const double phase = (1 - a / kPi) * std::cos(a) + std::sin(a) / kPi;
    const double ratio = 2 * albedo * radiusAu * radiusAu * phase /
                         (3 * sunDistanceAu * sunDistanceAu * observerDistanceAu * observerDistanceAu);
    return static_cast<float>(-26.73 - 2.5 * std::log10(ratio));
}

float MagnitudeLaws::HG(double absoluteMagnitude, double slope, double sunDistanceAu, double observerDistanceAu,
                        double phaseAngleRad) {
    // The law's constants are the single-precision values the tables give.
    const double t = std::tan(phaseAngleRad / 2);
    const double phi1 = std::exp(-static_cast<double>(3.33f) * std::pow(t, static_cast<double>(0.63f)));
    const double phi2 = std::exp(-static_cast<double>(1.87f) * std::pow(t, static_cast<double>(1.22f)));
    const double rd = std::sqrt(sunDistanceAu * sunDistanceAu * observerDistanceAu * observerDistanceAu);
    return static_cast<float>(absoluteMagnitude + 5 * std::log10(rd) -
                              2.5 * std::log10(slope * phi2 + (1 - slope) * phi1));
}

float MagnitudeLaws::Comet(double absoluteMagnitude, double exponent, double sunDistanceAu, double observerDistanceAu) {
    // With exponent 4, doubling the Sun distance dims the comet by 3.01 magnitudes, while doubling
    // the observer distance dims it by 1.51.
    return static_cast<float>(absoluteMagnitude + 5 * std::log10(observerDistanceAu) +
                              2.5 * exponent * std::log10(sunDistanceAu));
}

float MagnitudeLaws::Sun(double observerDistanceAu) {
    // The distance modulus applied to absolute magnitude 4.83: 10 parsecs returns 4.83, and 1 AU
    // about -26.74.
    return static_cast<float>(4.83 + 5 * (std::log10(observerDistanceAu / AstroConstants::AuPerParsec) - 1));
}

std::optional<double> MagnitudeLaws::ExplanatorySupplement2013(int id, double d, double a, double sinB) {
    switch (id) {
    case 1: return d - 0.60 + 0.0498 * a - 0.000488 * a * a + 0.00000302 * a * a * a;
    case 2:
        // The cubic holds up to 163.6 degrees and a separate parabola beyond; at the switch they
        // differ by about 0.1 magnitude.
        if (a <= 163.6) return d - 4.47 + 0.0103 * a + 0.000057 * a * a + 0.00000013 * a * a * a;
        return d + 236.05828 - 2.81914 * a + 0.00839034 * a * a;
    case 4: return d - 1.52 + 0.016 * a;
    case 5: return d - 9.40 + 0.005 * a;
    case 6: return d - 8.88 + 0.044 * a - 2.60 * std::fabs(sinB) + 1.25 * sinB * sinB;
    case 7: return d - 7.19 + 0.002 * a;
    case 8: return d - 6.87;
    case 91: return d - 1.01;
    default: return std::nullopt;
    }
}

double MagnitudeLaws::JupiterMoon2013(int id, double d, double a, double shadowFactor) {
    // The id check also guards the table index below.
    if (id < 51 || id > 54) throw std::logic_error("MagnitudeLaws.JupiterMoon2013: not implemented for this id");
    const GalileanMoon& m = kGalilean[static_cast<std::size_t>(id - 51)];
    double magnitude = m.v10 + d + (m.a - m.b * a) * a;
    // The dimming is linear in the lost light, so a factor of 0.5 adds 6.5 magnitudes.
    if (shadowFactor < 1) magnitude += 13 * (1 - shadowFactor);
    return magnitude;
}

std::optional<double> MagnitudeLaws::Mueller1893(int id, double d, double a, double sinB) {
    switch (id) {
    case 1: return d + 1.16 + 0.02838 * (a - 50) + 0.0001023 * (a - 50) * (a - 50);
    case 2: return d - 4.00 + 0.01322 * a + 0.0000004247 * a * a * a;
    case 4: return d - 1.30 + 0.01486 * a;
    case 5: return d - 8.93;
    case 6: return d - 8.68 + 0.044 * a + RingTerm(sinB);
    case 7: return d - 6.85;
    case 8: return d - 7.05;
    case 91: return d - 1.00;
    default: return std::nullopt;
    }
}

double MagnitudeLaws::SaturnRingSinB(double jdUtc, const Vector3D& p) {
    const double t = (jdUtc - AstroConstants::J2000) / AstroConstants::DaysPerJulianCentury;
    // Inclination and node of the ring plane, drifting with t in Julian centuries from J2000. At t
    // = 0, beta = 0 and 90° past the node, sin B is sin(28.075°), about 0.47.
    const double i = (28.075216 - 0.012998 * t + 0.000004 * t * t) * AstroConstants::DegToRad;
    const double node = (169.50847 + 1.394681 * t + 0.000412 * t * t) * AstroConstants::DegToRad;
    // In the scene's left-handed axes these are longitude + 180° and minus the
    // latitude; only |sin B| reaches a magnitude, so the sign may stay flipped.
    const double lambda = std::atan2(p.z, p.x);
    const double beta = std::atan2(-p.y, std::sqrt(p.x * p.x + p.z * p.z));
    return std::sin(i) * std::cos(beta) * std::sin(lambda - node) - std::cos(i) * std::sin(beta);
}

double MagnitudeLaws::MoonPhaseCurve(double c) {
    const auto& k = c >= 0 ? kMoonAfter : kMoonBefore;
    double q = 0;
    // Horner's scheme from the highest coefficient down; c = 90 gives about 2.50 magnitudes.
    for (auto it = k.rbegin(); it != k.rend(); ++it) q = q * c + *it;
    return q;
}

double MagnitudeLaws::Moon(double signedPhaseRad, double observerDistanceAu, double shadowFactor, double moonRadius,
                           double earthRadius, double earthMoonDistance) {
    const double phi = signedPhaseRad;
    // The sign is flipped, so a positive phase angle reads the kMoonBefore curve.
    const double q = MoonPhaseCurve(-phi * AstroConstants::RadToDeg);
    // Extra brightness near full Moon: 1.35 at zero phase, fading to 1 at about 0.122 rad, or 7
    // degrees.
    const double surge = std::max(1.0, 1.35 - 2.865 * std::fabs(phi));
    const double direct = std::pow(10.0, -0.4 * (q - 12.73)) * kFullMoonFlux * surge *
                          (kMoonMeanDistanceSqr / (observerDistanceAu * observerDistanceAu));
    const double d2 = earthMoonDistance * earthMoonDistance;
    // The last factor makes earthshine vanish at full Moon and peak at new Moon.
    const double earthshine = (moonRadius * moonRadius / d2) * (earthRadius * earthRadius / d2 * 48847.7 * 0.12) *
                              (1 - (std::cos(phi) + 1) / 2);
    return -2.5 * std::log10(shadowFactor * (direct + earthshine) / kFullMoonFlux);
}

double MagnitudeLaws::PlanetShadowFactor(const Vector3D& planet, const Vector3D& moon, double sunRadius,
                                         double planetRadius, double moonRadius) {
    const double dot = Vector3D::Dot(moon, planet);
    const double p2 = planet.sqrMagnitude();
    // A moon whose projection on the Sun-planet line falls short of the planet cannot be shaded by
    // it. A zero planet vector also leaves here, before the divisions by p2.
    if (p2 >= dot) return 1;
    const double k = sunRadius - planetRadius;
    // The shadow cone's radius at the moon's distance, less the moon's offset from the axis:
    // positive when the moon's centre is inside. The max keeps rounding from putting a negative
    // number under the root.
    const double h = sunRadius - dot / p2 * k -
                     std::sqrt(std::max(0.0, (moon.sqrMagnitude() - dot * dot / p2) * (1 - k / std::sqrt(p2))));
    if (h > moonRadius) return kDeepShadow;
    if (h <= -moonRadius) return 1;
    const double x = h / moonRadius;
    // The lit share of a disc cut by a straight shadow edge: x = 0 leaves 0.5, x = 0.5 about
    // 0.196, x = -1 all of it.
    return 0.5 - (x * std::sqrt(1 - x * x) + std::asin(x)) / kPi;
}

double MagnitudeLaws::MoonShadowFactor(double umbraArcsec, double penumbraArcsec, double sigma, double c) {
    const double u = umbraArcsec / 3600, p = penumbraArcsec / 3600;
    // The tests must run from the outside in. The pieces join at 0.6 and 0.0000271, and the centre
    // keeps 0.00001355, so a logarithm of the factor stays finite. With u = 0.7 and sigma = 0.25,
    // c = 0.7 gives about 0.30.
    if (c > p + sigma) return 1;
    if (c > u + sigma) return 0.6 + 0.4 * std::sqrt((c - u - sigma) / (p - u));
    if (c > u - sigma) return 0.0000271 + 0.5999729 * (sigma + c - u) / (2 * sigma);
    return 0.00001355 * (c / (u - sigma) + 1);
}

std::pair<Vector3D, Vector3D> MagnitudeLaws::EarthShadowRadii(double a, double dm, double rs) {
    const double re = kEarthRadiusAu;
    const double solarParallax = std::asin(re / a) * kArcsecPerRad;
    const double lunarParallax = std::asin(re / dm) * kArcsecPerRad;
    const double semidiameter = std::atan(rs / a) * kArcsecPerRad;
    // Shadow radii from parallaxes, enlarged by 2 percent. Distances of 1 and 0.00257 AU with a
    // solar radius of 0.00465 AU give about 2511 and 4468 arcseconds.
    const double umbra = 1.02 * (solarParallax + 0.99834 * lunarParallax - semidiameter);
    const double penumbra = 1.02 * (solarParallax + 0.99834 * lunarParallax + semidiameter);
    // The umbra narrows to a point behind the Earth, while the penumbra's apex lies on the sunward
    // side, so the Moon's distance is subtracted in one similar-triangle ratio and added in the
    // other. These third components leave out the enlargement.
    const double umbraLength = a / (rs / re - 1);
    const double penumbraApex = a / (rs / re + 1);
    // The tangents take the radii in radians; the arcsecond figures stay for the factor.
    return {{umbra, dm * std::tan(umbra / kArcsecPerRad), (umbraLength - dm) * re / umbraLength},
            {penumbra, dm * std::tan(penumbra / kArcsecPerRad), (dm + penumbraApex) * re / penumbraApex}};
}

} // namespace Morvane::Sky
