/*
 * Stores the tracked object with its screen point, and later turns a rotation so that the object
 * falls on that point again. Remember must run first, as Apply reads the state it leaves, which
 * all viewers share. Apply finds the object's new direction, has RotationByDirAndScreen solve for
 * an upright camera, with ChooseCandidate settling between two solutions, and lets
 * ScreenKeepingFade mix the result with the incoming rotation.
 */
#include "app/Objects/Sky/ScreenPosKeeper.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/EngineLib/EngineMathEx.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

struct Kept {
    std::shared_ptr<Sky::SkyObject> trackedObject;
    Vector3D screenCenteredPos;
};

Kept& K() {
    static Kept kept;
    return kept;
}

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The part of v at right angles to u, which must be a unit vector; it is zero when v lies along u.
Vector3D Horizontal(const Vector3D& v, const Vector3D& u) { return v - u * Vector3D::Dot(v, u); }

} // namespace

const std::shared_ptr<Sky::SkyObject>& ScreenPosKeeper::TrackedObject() { return K().trackedObject; }
const Vector3D& ScreenPosKeeper::ScreenCenteredPos() { return K().screenCenteredPos; }

void ScreenPosKeeper::ResetForTests() { K() = Kept{}; }

void ScreenPosKeeper::Remember(const SkyViewerScript& viewer, double jdUtc) {
    Kept& k = K();
    k.trackedObject = viewer.TrackedObject();
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!k.trackedObject || !navigator) {
        // A zero point has z = 0, which makes the next Apply refuse.
        k.screenCenteredPos = Vector3D();
        return;
    }
    const Vector3D w = k.trackedObject->GetDirection(viewer.Position(), jdUtc, *navigator);
    k.screenCenteredPos = SkyViewerScript::ScreenCentered(w, viewer.Rotation(), viewer.Tan());
}

bool ScreenPosKeeper::Apply(SkyViewerScript& viewer, double jdUtc) {
    QuaternionD rotation = viewer.Rotation();
    if (!Apply(viewer, jdUtc, rotation)) return false;
    viewer.SetRotation(rotation);
    return true;
}

bool ScreenPosKeeper::Apply(const SkyViewerScript& viewer, double jdUtc, QuaternionD& rotation) {
    const Kept& k = K();
    if (k.screenCenteredPos.z <= 0 || !k.trackedObject) return false;
    // With nothing selected the tracked object is still kept; only a selection of some other
    // object stops it.
    auto selected = Sky::DezOdirBase::SelectedObject();
    if (selected && !Sky::SkyObject::AreObjectsEqual(selected.get(), k.trackedObject.get())) return false;
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!navigator) return false;
    // Tests the incoming rotation, which may differ from the one the viewer still has.
    const double lift = MathEx::RotationLiftOverHorizont(rotation, navigator->LookRotation(jdUtc));
    if (std::fabs(lift) >= std::numbers::pi / 2) return false;
    const Vector3D u = navigator->Up(jdUtc);
    const Vector3D w = k.trackedObject->GetDirection(viewer.Position(), jdUtc, *navigator);
    const QuaternionD kept = RotationByDirAndScreen(viewer, jdUtc, w, k.screenCenteredPos, u, viewer.Tan());
    rotation = ScreenKeepingFade(viewer, k.screenCenteredPos, rotation, kept, u);
    return true;
}

double ScreenPosKeeper::FadeShare(double e, double fovDegrees) {
    // e times half the field gives degrees: e = 0.3 in a 60 degree field is 9 degrees out, a share
    // of (9 - 1) / 15, about 0.53.
    return MathEx::clamp01((e * fovDegrees * 0.5 - 1.0) / 15.0);
}

QuaternionD ScreenPosKeeper::ScreenKeepingFade(const SkyViewerScript& viewer, const Vector3D& p,
                                               const QuaternionD& simple, const QuaternionD& kept, const Vector3D& u) {
    const double k = FadeShare(EngineMathEx::DistanceFromScreenBorders(p), viewer.FieldOfView());
    // Only the forward directions are mixed; the rotation is rebuilt upright to u, so any roll in
    // the simple one is dropped even at a share of 1.
    const Vector3D forward = (simple * Vector3D::forward() * k + kept * Vector3D::forward() * (1.0 - k)).normalized();
    return QuaternionD::LookRotation(forward, u);
}

QuaternionD ScreenPosKeeper::RotationByDirAndScreen(const SkyViewerScript& viewer, double jdUtc, const Vector3D& w,
                                                    const Vector3D& p, const Vector3D& u, double t) {
    const double d = (w - u).magnitude();
    // For unit vectors d is the chord between w and u, and r the sine of their angle, the
    // horizontal length of w. At 60 degrees from the zenith d = 1 and r is about 0.866.
    const double r = std::sqrt(std::max(0.0, d * d - d * d * d * d / 4.0));
    const double h = Engine::Screen::height();
    // The ray through p in camera axes: p.y at half the screen height gives a slope of exactly t.
    Vector3D cam = Vector3D(2.0 * p.x / h * t, 2.0 * p.y / h * t, 1.0).normalized();
    double b = cam.x, y = cam.y, c = cam.z;
    if (std::fabs(b) > r) {
        // No upright camera can show w that far aside: the nearest reachable point.
        b = r * Sign(b);
        // Rebuilt from the smaller b so that the ray stays a unit vector, with y unchanged.
        c = std::sqrt(std::max(0.0, 1.0 - b * b - y * y)) * Sign(c);
    }
    const double m = std::sqrt(y * y + c * c);
    if (m == 0.0) return QuaternionD::LookRotation(w, u);
    const Vector3D a = Vector3D::Cross(Horizontal(w, u), u).normalized();
    // Since b * b + m * m is 1, this is the cosine of w's zenith angle divided by m. A b pulled in
    // to r puts it at 1 or -1, where rounding could otherwise push acos out of its domain.
    const double q0 = (b * b - d * d + m * m + 1.0) / (2.0 * m);
    QuaternionD candidates[2];
    int count = 0;
    for (double s : {1.0, -1.0}) {
        // phi is the camera axis's angle from the zenith. With b = 0, a ray 30 degrees above the
        // axis and w 10 degrees from the zenith, it is 40 or 20 degrees, and both are kept.
        const double phi = std::atan2(y, c) + s * std::acos(MathEx::clamp(q0, -1.0, 1.0));
        if (phi > -std::numbers::pi && phi < 0.0) continue;
        const QuaternionD q = QuaternionD::AngleAxis(-phi, a);
        QuaternionD candidate = QuaternionD::LookRotation(q * u, u);
        // The tilt is right; turn about the zenith so that p points at w's azimuth.
        const Vector3D v = Horizontal(EngineMathEx::ScreenCenteredToWorldPoint(p, candidate, t).normalized(), u);
        const Vector3D hw = Horizontal(w, u);
        // About the zenith, also when the two point opposite ways.
        if (v.magnitude() > 0 && hw.magnitude() > 0)
            candidate =
                QuaternionD::AngleAxis(std::atan2(Vector3D::Dot(u, Vector3D::Cross(v, hw)), Vector3D::Dot(v, hw)), u) *
                candidate;
        candidates[count++] = candidate;
    }
    // Happens for a ray 30 degrees below the axis and w 10 degrees from the zenith: phi is -20 or
    // -40, so w is centred instead.
    if (count == 0) return QuaternionD::LookRotation(w, u);
    if (count == 1) return candidates[0];
    auto navigator = Sky::DezOdirBase::Navigator();
    const QuaternionD look = navigator ? navigator->LookRotation(jdUtc) : QuaternionD::identity();
    return ChooseCandidate(candidates[0], candidates[1], viewer.Rotation(), look);
}

QuaternionD ScreenPosKeeper::ChooseCandidate(const QuaternionD& first, const QuaternionD& second,
                                             const QuaternionD& current, const QuaternionD& look) {
    const double e0 = SkyViewerScript::RotationLiftExcess(first, look);
    const double e1 = SkyViewerScript::RotationLiftExcess(second, look);
    // Once either excess passes the gap, the smaller one wins, even if both are past it; nearness
    // counts only when neither is.
    if (std::max(e0, e1) > SkyViewerScript::LiftGap) return e0 < e1 ? first : second;
    const double a0 = std::fabs(MathEx::toPI(QuaternionD::Angle(first, current)));
    const double a1 = std::fabs(MathEx::toPI(QuaternionD::Angle(second, current)));
    return a0 < a1 ? first : second;
}

} // namespace Morvane::Noctilo
