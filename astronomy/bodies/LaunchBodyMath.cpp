/*
 * Flies from a launch point to the orbit of a next model, or to a parking orbit at RH times the
 * launch distance when there is none. The constructors differ in how they choose the launch axis,
 * the normal of the flight plane; FinishInit then measures the next orbit at the merge and derives
 * the end speeds, the total angle and two corrections. GetPosition swings the launch direction
 * about the axis while LaunchProfile gives distance and angle, and fades the corrections in so
 * that the path ends in the next orbit's plane at its position. From mergeJD on it hands over to
 * the next model.
 */
#include "astronomy/bodies/LaunchBodyMath.h"

#include <cmath>
#include <numbers>

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

namespace {
// In days: the step past the merge over which the next orbit's speeds are differenced.
constexpr double kStep = 1e-4;
} // namespace

QuaternionD LaunchBodyMath::LocalRotation(IBodyMath& body, double jd) {
    return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(body.GetSpin(jd) * body.GetEquatorOrientation(jd)));
}

// Sets lp, h1 and launchPos for the site as the body is turned at launch, and returns that
// rotation so that a caller can place further body-fixed directions.
QuaternionD LaunchBodyMath::SetLaunchPH(IBodyMath& parentBody, double jd, const Vector3D& lonLatAlt) {
    const QuaternionD q = LocalRotation(parentBody, jd);
    lp = q * MathEx::LonLatDegToDecart(lonLatAlt.x, lonLatAlt.y);
    h1 = lonLatAlt.z;
    launchPos = lp * lonLatAlt.z;
    return q;
}

LaunchBodyMath::LaunchBodyMath(BodyPtr parent_, BodyPtr next_, double launchJD_, double mergeJD_,
                               const Vector3D& launchLonLatAlt, double launchInclination) {
    const QuaternionD q = SetLaunchPH(*parent_, launchJD_, launchLonLatAlt);
    Vector3D u = q * Vector3D(0, 1, 0);
    // Beyond 90 degrees the orbit is retrograde; reversing the pole reverses the axis and with it
    // the direction of flight.
    if (std::fabs(launchInclination) > 90) u = -u;
    const double lat = launchLonLatAlt.y / AstroConstants::RadToDeg;
    const double inc = launchInclination / AstroConstants::RadToDeg;
    Vector3D v = lp;
    // An orbit cannot be inclined less than the latitude it starts from. In that case v stays at
    // the site, which becomes the highest-latitude point of the orbit.
    if (std::fabs(launchInclination) > std::fabs(launchLonLatAlt.y)) {
        // Spherical triangle for the orbit through the site: beta is the arc from the site to the
        // orbit's highest-latitude point, gamma the longitude from the equator crossing to the
        // site. That point lies 90 degrees of longitude past the crossing, at a latitude equal to
        // the inclination. From latitude 0 with inclination 50, beta is 90 degrees and gamma 0, so
        // v is at longitude + 90, latitude 50.
        const double beta = std::acos(std::sin(lat) / std::sin(inc));
        const double gamma = std::atan2(std::cos(inc) * std::cos(beta), std::sin(beta));
        v = q * MathEx::LonLatDegToDecart(launchLonLatAlt.x + (std::numbers::pi / 2 - gamma) * AstroConstants::RadToDeg,
                                          launchInclination);
    }
    // Removing the part of the pole along v leaves the normal of the plane through v and the site.
    launchAxis = -(u - v * Vector3D::Dot(u, v)).normalized();
    FinishInit(std::move(parent_), std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(BodyPtr parent_, BodyPtr next_, const Vector3D& launchLonLatAlt, const Vector3D& up,
                               double launchJD_, double mergeJD_) {
    SetLaunchPH(*parent_, launchJD_, launchLonLatAlt);
    const Vector3D target = TrajectoryMath::RelativePosition(*next_, *parent_, mergeJD_);
    launchAxis = Vector3D::Cross(target, lp).normalized();
    // Of the two senses about this axis, keeps the one whose first motion from the site has a
    // component along up.
    if (Vector3D::Dot(Vector3D::Cross(lp, up), launchAxis) < 0) launchAxis = -launchAxis;
    FinishInit(std::move(parent_), std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(BodyPtr parent_, BodyPtr from, BodyPtr next_, double launchJD_, double mergeJD_) {
    launchPos = TrajectoryMath::RelativePosition(*from, *parent_, launchJD_);
    h1 = launchPos.magnitude();
    lp = launchPos.normalized();
    // Zero marks the axis as open; FinishInit then derives it from the next orbit.
    launchAxis = Vector3D::zero();
    FinishInit(std::move(parent_), std::move(next_), launchJD_, mergeJD_);
}

LaunchBodyMath::LaunchBodyMath(BodyPtr parent_, const Vector3D& launchLonLatAlt, const Vector3D& toDir,
                               const Vector3D& up, double launchJD_, double mergeJD_) {
    SetLaunchPH(*parent_, launchJD_, launchLonLatAlt);
    // Has to run before the lines below: it sets T, and its parking defaults for angle and dx are
    // replaced there. It also moves parent_ away, so the site is computed first.
    FinishInit(std::move(parent_), nullptr, launchJD_, mergeJD_);
    launchAxis = Vector3D::Cross(toDir, lp).normalized();
    if (Vector3D::Dot(Vector3D::Cross(lp, up), launchAxis) < 0) launchAxis = -launchAxis;
    const Vector3D s = Vector3D::Cross(toDir, launchAxis).normalized();
    angle = GetAngle(lp, s, launchAxis, RAS, T);
    dx = angle / T;
}

void LaunchBodyMath::FinishInit(BodyPtr parent_, BodyPtr next_, double launchJD_, double mergeJD_) {
    parent = std::move(parent_);
    next = std::move(next_);
    launchJD = launchJD_;
    mergeJD = mergeJD_;
    T = mergeJD - launchJD;
    axisCorr = posCorr = QuaternionD::identity();
    if (next) {
        const Vector3D p = TrajectoryMath::RelativePosition(*next, *parent, mergeJD);
        h2 = p.magnitude();
        const Vector3D p1 = TrajectoryMath::RelativePosition(*next, *parent, mergeJD + kStep);
        dh = (p1.magnitude() - h2) / kStep;
        dx = Vector3D::Angle(p, p1) / kStep;
        // Normal of the next orbit at the merge, in its direction of motion; angles below are
        // measured about it.
        const Vector3D n = Vector3D::Cross(p, p1).normalized();
        if (launchAxis.sqrMagnitude() == 0) {
            // The part of n perpendicular to lp: the plane closest to the next orbit's that still
            // passes through the launch point.
            launchAxis = (n - lp * Vector3D::Dot(n, lp)).normalized();
            if (Vector3D::Dot(launchAxis, n) < 0) launchAxis = -launchAxis;
        }
        axisCorr = QuaternionD::FromToRotation(launchAxis, n);
        // Works out where the swing would start once the plane is fully tilted, so that angle is
        // measured within the next orbit's plane. The mean of the merge and parking speeds picks
        // the number of whole turns.
        const Vector3D v = axisCorr * lp;
        const Vector3D target = p / h2;
        angle = GetAngle(v, target, n, (dx + RAS) / 2, T);
        posCorr = QuaternionD::FromToRotation(QuaternionD::AngleAxis(angle, n) * v, target);
        orbitSize = h2;
    } else {
        dh = 0;
        dx = RAS;
        angle = T * RAS;
        h2 = RH * h1;
        orbitSize = h2;
    }
    minValidDate = launchJD;
    curvature = 1000;
    orbitPeriod = T * 2 * std::numbers::pi / angle;
}

// Replaces the tilt toward the next orbit with one toward target's orbital plane at launch. The
// normal is flipped to the launch axis's side so that the tilt stays within 90 degrees, and the
// pull onto the merge point is dropped.
void LaunchBodyMath::SetAxisCorrection(IBodyMath& target) {
    const Vector3D u0 = TrajectoryMath::RelativePosition(target, *parent, launchJD);
    const double P = target.OrbitPeriod(launchJD);
    const Vector3D u1 = TrajectoryMath::RelativePosition(target, *parent, launchJD + P / 1000);
    Vector3D n = Vector3D::Cross(u0, u1).normalized();
    if (Vector3D::Dot(n, launchAxis) < 0) n = -n;
    axisCorr = QuaternionD::FromToRotation(launchAxis, n);
    posCorr = QuaternionD::identity();
}

Vector3D LaunchBodyMath::GetPosition(double jd) {
    if (jd <= launchJD) return launchPos;
    // Without a next model the flight goes on past T: the profiles continue with their final
    // speeds and the clamped weight holds the corrections.
    if (jd >= mergeJD && next) return TrajectoryMath::RelativePosition(*next, *parent, jd);
    const double t = jd - launchJD;
    const double r = Height(h1, h2, 0, dh, T, t);
    const double theta = Angle(angle, dx, T, t);
    const double w = TrajectoryMath::BlendWeight(MathEx::clamp01(t / T));
    // Direction and axis are tilted by the same q1, which keeps them perpendicular, so the swing
    // stays a great circle in the tilted plane.
    const QuaternionD q1 = QuaternionD::Slerp(QuaternionD::identity(), axisCorr, w);
    Vector3D v = q1 * lp;
    const Vector3D ax = q1 * launchAxis;
    v = QuaternionD::AngleAxis(theta, ax) * v;
    return (QuaternionD::Slerp(QuaternionD::identity(), posCorr, w) * v) * r;
}

} // namespace Morvane::Astronomy
