/*
 * Models a descent as an ascent played backwards: the flight is described from the landing point
 * up to the start orbit, and GetPosition reads it at the time left until finishJD. Each
 * constructor fixes the landing direction and distance, then the start direction, swing axis,
 * total angle and end speeds, and finishes in FinishInit. When the start comes from another model,
 * FinishInitFrom measures these values from two of its positions, and a correction rotation bends
 * the planar swing onto the landing point.
 */
#include "astronomy/bodies/LandingBodyMath.h"

#include <numbers>

#include "astronomy/bodies/LaunchBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

namespace {
// In days, about 8.6 seconds: the step back from the start over which the incoming speeds are
// differenced.
constexpr double kStep = 1e-4;
}

LandingBodyMath::LandingBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& landingLonLatAlt, double startJD_,
                                 double finishJD_) {
    // The site is turned with the parent's rotation at finishJD, not startJD, because the body
    // spins during the descent and the path must meet the site where it will be at touchdown.
    lp = LaunchBodyMath::LocalRotation(*parent, finishJD_) *
         MathEx::LonLatDegToDecart(landingLonLatAlt.x, landingLonLatAlt.y);
    h1 = landingLonLatAlt.z;
    landingPos = lp * landingLonLatAlt.z;
    FinishInitFrom(*parent, *from, startJD_, finishJD_);
}

LandingBodyMath::LandingBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD_, double finishJD_) {
    landingPos = TrajectoryMath::RelativePosition(*next, *parent, finishJD_);
    h1 = landingPos.magnitude();
    lp = landingPos.normalized();
    // Must come last: the angle and the correction worked out there need lp.
    FinishInitFrom(*parent, *from, startJD_, finishJD_);
}

LandingBodyMath::LandingBodyMath(BodyPtr parent, const Vector3D& landingLonLatAlt, const Vector3D& fromDir,
                                 double startJD_, double finishJD_) {
    const Vector3D v = MathEx::LonLatDegToDecart(landingLonLatAlt.x, landingLonLatAlt.y);
    const QuaternionD q = LaunchBodyMath::LocalRotation(*parent, finishJD_);
    lp = q * v;
    // The part of the body's pole axis tangent to the surface at the site, reversed to point
    // south. It only decides which of the two opposite swing axes is taken.
    const Vector3D south = q * -(Vector3D(0, 1, 0) - v * v.y).normalized();
    landingAxis = Vector3D::Cross(fromDir, lp).normalized();
    if (Vector3D::Dot(landingAxis, south) < 0) landingAxis = -landingAxis;
    // The descent begins at right angles to fromDir, inside the plane that holds fromDir and the
    // site. Both sp and lp are then perpendicular to the axis, so the swing reaches lp by itself
    // and corr stays the identity.
    sp = Vector3D::Cross(fromDir, landingAxis).normalized();
    dh = 0;
    dx = LaunchProfile::RAS;
    angle = LaunchProfile::GetAngle(sp, lp, landingAxis, LaunchProfile::RAS, finishJD_ - startJD_);
    h0 = LaunchProfile::RH * landingLonLatAlt.z;
    h1 = landingLonLatAlt.z;
    landingPos = lp * landingLonLatAlt.z;
    corr = QuaternionD::identity();
    FinishInit(startJD_, finishJD_);
}

void LandingBodyMath::FinishInitFrom(IBodyMath& parent, IBodyMath& from, double startJD_, double finishJD_) {
    const Vector3D p = TrajectoryMath::RelativePosition(from, parent, startJD_);
    h0 = p.magnitude();
    sp = p / h0;
    const Vector3D earlier = TrajectoryMath::RelativePosition(from, parent, startJD_ - kStep);
    landingAxis = Vector3D::Cross(earlier / earlier.magnitude(), sp).normalized();
    // Speeds are taken in reversed time, as the ascent profile expects: a body falling from 1.05
    // to 1.04 over the step gives a positive dh.
    dh = (earlier.magnitude() - h0) / kStep;
    dx = Vector3D::Angle(earlier, sp) / kStep;
    angle = LaunchProfile::GetAngle(sp, lp, landingAxis, dx, finishJD_ - startJD_);
    // The site rarely lies in the incoming orbital plane, so this holds the leftover rotation from
    // the end of the plain swing to lp.
    corr = QuaternionD::FromToRotation(QuaternionD::AngleAxis(angle, landingAxis) * sp, lp);
    FinishInit(startJD_, finishJD_);
}

void LandingBodyMath::FinishInit(double startJD_, double finishJD_) {
    startJD = startJD_;
    finishJD = finishJD_;
    minValidDate = startJD;
    maxValidDate = finishJD;
    curvature = 1000;
    // Reads dx and h0, so both must be set before FinishInit is called.
    orbitPeriod = 2 * std::numbers::pi / dx;
    orbitSize = h0;
}

Vector3D LandingBodyMath::GetPosition(double jd) {
    if (jd >= finishJD) return landingPos;
    const double T = finishJD - startJD;
    const double s = jd - startJD;
    // Time left, which serves as the profile's elapsed time: with T = 0.1 and s = 0.02 the ascent
    // is read at 0.08. At the start r equals T, giving h0 and no swing; at the end it is 0, giving
    // h1 and the full angle.
    const double r = T - s;
    const double h = LaunchProfile::Height(h1, h0, 0, dh, T, r);
    const double a = LaunchProfile::Angle(angle, dx, T, r);
    const Vector3D v = QuaternionD::AngleAxis(angle - a, landingAxis) * sp;
    return (QuaternionD::Slerp(QuaternionD::identity(), corr, TrajectoryMath::BlendWeight(s / T)) * v) * h;
}

} // namespace Morvane::Astronomy
