/*
 * Places two moons from fixed elements whose node and pericentre turn at constant rates. A date
 * gives the angles, the ellipse gives a point in the orbit plane, and three rotations carry it
 * through the Laplace plane into the final axes. Nothing is stored between calls.
 */
#include "astronomy/Planets/Celestia/Orbit/MarsMoonsOrbit.h"

#include <cmath>
#include <numbers>

#include "math/QuaternionD.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::QuaternionD;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct MoonElements {
    double a, e;
    double meanAnomaly0, meanMotion, apsidePeriod; // degrees, degrees/day, years
    double node0, nodePeriod;                      // degrees, years
    double inclination, argument0;                 // degrees
    double laplaceRa, laplaceTilt;                 // degrees
};

constexpr MoonElements kPhobos = {9380,  0.0151, 92.474,  1128.8444155, 1.131, 164.931,
                                  2.262, 1.075,  150.247, 317.724,      37.076};
constexpr MoonElements kDeimos = {23460,  0.0002, 296.23,  285.1618919, 26.892, 339.6,
                                  54.536, 1.793,  290.496, 316.7,       36.436};

QuaternionD Yaw(double degrees) { return QuaternionD::AngleAxis(degrees * kDeg, Vector3D(0, 1, 0)); }
QuaternionD Tilt(double degrees) { return QuaternionD::AngleAxis(degrees * kDeg, Vector3D(1, 0, 0)); }

Vector3D Position(const MoonElements& m, double jd) {
    // The elements' epoch is 10.5 minutes after JD 2433282.5.
    const double t = jd - 2433282.5 + 0.007291666666666667;
    const double T = t / 365.25;
    const double apsides = 360.0 / m.apsidePeriod * T;
    const double nodes = 360.0 / m.nodePeriod * T;
    // Taking the turn of the apsides out here and adding it to w keeps M + N + w growing at
    // meanMotion alone. For Phobos 360 / 1128.844 gives the 0.319 days of its period.
    const double M = m.meanAnomaly0 + m.meanMotion * t - apsides;
    const double N = m.node0 + nodes;
    const double w = m.argument0 + apsides - nodes;
    const Vector3D p = MarsMoonsOrbit::ellipsePosition(m.a, m.e, M * kDeg);
    const QuaternionD orbit = Yaw(N) * Tilt(m.inclination) * Yaw(w);
    // Products act from right to left. The opposite yaws on both sides leave one turn by
    // laplaceTilt about the x axis swung round by laplaceRa.
    const QuaternionD laplace = Yaw(m.laplaceRa) * Tilt(m.laplaceTilt) * Yaw(-m.laplaceRa);
    const QuaternionD equator = Yaw(317.681) * Tilt(-37.114) * Yaw(-317.681);
    return equator * (laplace * (orbit * p));
}

} // namespace

Vector3D MarsMoonsOrbit::ellipsePosition(double a, double e, double M) {
    double E = M;
    for (int i = 0; i < 3; ++i) {
        // The error is at most e at the start and shrinks by about e per step, so e = 0.0151
        // leaves some 5e-8 rad, half a metre at 9380 km.
        E = M + e * std::sin(E);
    }
    return Vector3D(a * (std::cos(E) - e), 0, -a * std::sqrt(1 - e * e) * std::sin(E));
}

Vector3D MarsMoonsOrbit::PhobosOrbit::computePosition(double jd) { return Position(kPhobos, jd); }

Vector3D MarsMoonsOrbit::DeimosOrbit::computePosition(double jd) { return Position(kDeimos, jd); }

} // namespace Morvane::Astronomy::Planets::Celestia
