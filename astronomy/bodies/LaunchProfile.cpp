/*
 * Gives the distance and the swept angle of a powered flight as pure functions of elapsed time.
 * GetAngle settles the total angle beforehand, and Angle and Height then spread the turn and the
 * climb over the flight, running on linearly past its end.
 */
#include "astronomy/bodies/LaunchProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

double LaunchProfile::GetAngle(const Vector3D& p1, const Vector3D& p2, const Vector3D& axis, double dx, double t) {
    constexpr double twoPi = 2 * std::numbers::pi;
    double a = Vector3D::Angle(p1, p2);
    if (Vector3D::Dot(axis, Vector3D::Cross(p1, p2)) < 0) a = twoPi - a;
    // Rounds to the nearest whole turn: with a = 1 and dx * t = 10, 9 / 2 pi + 0.5 is 1.93, so one
    // turn is added and the result is 7.28.
    const double k = std::trunc(std::max(0.0, dx * t - a) / twoPi + 0.5);
    return a + twoPi * k;
}

double LaunchProfile::Height(double h1, double h2, double /*dx*/, double dh, double t, double t2) {
    if (t2 > t) return h2 + (t2 - t) * dh;
    double rise = MathEx::clamp(t / 2, LT, MaxRiseTime);
    double climb = t - rise;
    // Shortens the climb so that the hold is not below the smaller of RH * h1 and the midpoint of
    // h1 and h2. With h1 = 1, h2 = 1.2, dh = 10 and t = 0.1, the climb drops from 0.065 to 0.034
    // and top is 1.03.
    if (dh > 0) climb = std::min(climb, 2 * std::max((h2 - h1) / 2, h2 - RH * h1) / dh);
    const double top = h2 - dh * climb / 2;
    rise = std::min(rise, t - climb);
    if (t2 < rise) return h1 + (top - h1) * std::sin(t2 / rise * std::numbers::pi / 2);
    if (t2 < t - climb) return top;
    // A climb of no length is already at its end (and dh / 0 would be NaN).
    if (climb == 0) return top;
    const double c = t2 - (t - climb);
    // Starts at rest and reaches h2 with speed dh at c = climb, joining the straight run after t.
    return top + dh / (2 * climb) * c * c;
}

double LaunchProfile::Angle(double angle, double dx, double t, double t2) {
    if (t2 <= t) return MathEx::Spline(0, angle, 0, dx, t, t2);
    return angle + (t2 - t) * dx;
}

} // namespace Morvane::Astronomy
