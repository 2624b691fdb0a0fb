/*
 * Moves a body around the vertical axis by blending distance, height and angle separately. The
 * constructor splits both end states into these parts and their rates, and GetPosition
 * interpolates each part and joins them again.
 */
#include "astronomy/bodies/TwoPointCircleBodyMath.h"

#include <algorithm>
#include <numbers>

#include "astronomy/bodies/LaunchProfile.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

namespace {
Vector3D Horizontal(const Vector3D& v) { return {v.x, 0, v.z}; }
} // namespace

TwoPointCircleBodyMath::TwoPointCircleBodyMath(const Vector3D& X1, const Vector3D& X2, const Vector3D& S1,
                                               const Vector3D& S2, double jd1, double jd2) {
    y1 = X1.y;
    y2 = X2.y;
    dy1 = S1.y;
    dy2 = S2.y;
    JD1 = jd1;
    T = jd2 - jd1;
    TrajectoryMath::CheckTransferTime(T, "TwoPointCircleBodyMath.ctor");
    const Vector3D h1 = Horizontal(X1), h2 = Horizontal(X2);
    const Vector3D g1 = Horizontal(S1), g2 = Horizontal(S2);
    r1 = h1.magnitude();
    r2 = h2.magnitude();
    x1 = h1 / r1;
    x2 = h2 / r2;
    dr1 = Vector3D::Dot(g1, h1.normalized());
    dr2 = Vector3D::Dot(g2, h2.normalized());
    // Gets the angular rate from the horizontal velocity by measuring the angle swept in a step of
    // 1e-4 and dividing by that step.
    dfi1 = Vector3D::Angle(h1, h1 + g1 * 1e-4) / 1e-4;
    dfi2 = Vector3D::Angle(h2, h2 + g2 * 1e-4) / 1e-4;
    axis = Vector3D(0, -1, 0);
    fi = LaunchProfile::GetAngle(h1, h2, axis, (dfi1 + dfi2) / 2, T);
    // Scales the transfer up to a full turn: a quarter turn in 10 days gives a period of 40 days.
    orbitPeriod = T * 2 * std::numbers::pi / fi;
    orbitSize = std::max(r1, r2);
}

Vector3D TwoPointCircleBodyMath::GetPosition(double jd) {
    // A transfer of no length stays at its start.
    if (!(T > 0)) return x1 * r1 + Vector3D(0, y1, 0);
    const double t = jd - JD1;
    const double r = GetRadius ? GetRadius(jd) : MathEx::Spline(r1, r2, dr1, dr2, T, t);
    const double y = GetY ? GetY(jd) : MathEx::Spline(y1, y2, dy1, dy2, T, t);
    // The angle has no delegate, so GetRadius and GetY change distance and height but not the
    // heading.
    const double theta = MathEx::Spline(0, fi, dfi1, dfi2, T, t);
    return (QuaternionD::AngleAxis(theta, axis) * x1) * r + Vector3D(0, 1, 0) * y;
}

} // namespace Morvane::Astronomy
