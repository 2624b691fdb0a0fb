/*
 * Turns touches, wheel steps and timed animations into the rotation and zoom of a camera that
 * orbits a ball straight ahead of it. Gesture handlers only record a pending turn or a wanted
 * zoom; Update, run once per frame, applies a share of each, so motion eases in and glides out
 * after release. Zoom is a factor on the tangent of half the base field, 1 being the base view and
 * smaller values closer. While an animation runs, it owns its value and matching gestures are
 * ignored. Camera space has the eye at the origin and the ball's centre at z = CameraDistance.
 */
#include "app/InfoCamera/ObjectViewer.h"

#include "math/MathEx.h"
#include "platform/Core/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo::InfoCamera {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kMinStepAngle = 0.0015708; // 0.09 degrees: a smaller remaining turn is applied whole
constexpr double kMaxLift = 1.5393804;      // 88.2 degrees over or under the horizon
// Also the sine of kMaxLift, so turning about the axis fades out just where the lift stops.
constexpr double kPoleFade = 0.9995066;     // cos 1.8 degrees

// Brings an angle into (-pi, pi]; remainder can return -pi itself, which is moved to pi.
double WrapPi(double a) {
    a = std::remainder(a, 2 * std::numbers::pi);
    return a <= -std::numbers::pi ? a + 2 * std::numbers::pi : a;
}

// Vectors shorter than 1e-5 give zero instead of a division by almost nothing; callers rely on
// this for a drag of no length.
MathLib::Vector3D Unit(const MathLib::Vector3D& v) {
    const double m = v.magnitude();
    return m < 1e-5 ? MathLib::Vector3D::zero() : v * (1.0 / m);
}

} // namespace

std::pair<double, double> ObjectViewer::Screen() const {
    if (screenSize) return screenSize();
    return {static_cast<double>(Engine::Screen::width()), static_cast<double>(Engine::Screen::height())};
}

double ObjectViewer::Tan() const { return std::tan(baseFov * kDeg / 2) * userTan; }

double ObjectViewer::FieldOfView() const { return 2 * std::atan(Tan()) / kDeg; }

// Tan spans half of the longer screen side, but ScreenDirection divides by half the height. On a
// 2000 by 1000 screen this gives Tan / 2, and the right edge, at twice half the height, comes back
// to Tan.
double ObjectViewer::ScreenTan() const {
    const auto [w, h] = Screen();
    return h >= w ? Tan() : Tan() * h / w;
}

// The camera-space direction of a screen offset from the centre, in pixels.
ObjectViewer::Vector3D ObjectViewer::ScreenDirection(const Vector3D& o) const {
    const double half = Screen().second / 2;
    return {o.x / half * ScreenTan(), o.y / half * ScreenTan(), 1};
}

// Soft limit: values inside pass unchanged, and those beyond are squeezed towards twice max or
// half of min. With max 4, a wanted 8 gives x = 1 and a result of 6, so a pinch past the limit
// still moves, but less and less.
double ObjectViewer::ClampedTan(double t, double min, double max) {
    if (t >= min && t <= max) return t;
    const double m = std::max(std::min(t, max), min);
    if (m <= 0) return t;
    const double x = t / m - 1;
    const double soft = m * (std::fabs(x) / (std::fabs(x) + 1) * (x < 0 ? -1 : 1) + 1);
    return std::clamp(soft, min / 2, 2 * max);
}

double ObjectViewer::MaxGoodTan(double tan, double fov) {
    const double upper = 2 * std::tan(MaxFOV * kDeg / 2) / std::tan(fov * kDeg / 2);
    return std::clamp(tan, 1.0, std::max(1.0, upper));
}

// Seconds for a zoom, as the square root of the share of the range to be crossed. From 1.25 to 1
// with MaxUserTan 2 it is sqrt(0.25 / 1) = 0.5. The floor of 0.5 keeps a narrow range from
// dividing by zero.
double ObjectViewer::CalcTime(double tan) const {
    const double in = (userTan - tan) / std::max(0.5, MaxUserTan - tan);
    const double out = (tan - userTan) / std::max(0.5, tan - MinUserTan);
    return std::sqrt(std::max({in, out, 0.0}));
}

// A half turn takes one second and an eighth of a turn half a second; wrapping measures the
// shorter way round.
double ObjectViewer::CalcTime(const QuaternionD& rot) const {
    const double angle = std::fabs(WrapPi(QuaternionD::Angle(rot, Rotation())));
    return std::sqrt(angle / std::numbers::pi);
}

void ObjectViewer::AnimatedRotation(const QuaternionD& rot, float seconds) {
    // The user's rotation is applied on top of the base, so the base is divided out of the wanted
    // full rotation.
    animatedRotation.StartAnimation(rot * QuaternionD::Inverse(baseRotation), userRotation, MathLib::Curve::NonLinear,
                                    seconds);
    if (!animatedRotation.Processing()) userRotation = animatedRotation.Current();
}

void ObjectViewer::AnimatedZoom(double tan, float seconds, std::function<void()> completion) {
    // The limits widen to hold the target; otherwise Update would pull the view back from it once
    // the animation ends.
    MaxUserTan = std::max(tan, MaxUserTan);
    MinUserTan = std::min(tan, MinUserTan);
    targetTan = tan;
    animatedZoom.OnFinish = std::move(completion);
    animatedZoom.StartAnimation(tan, userTan, MathLib::Curve::NonLinear, seconds);
    if (!animatedZoom.Processing()) userTan = tan;
}

void ObjectViewer::AnimatedRotationAndZoom(const QuaternionD& rot, double tan, float seconds,
                                           std::function<void()> completion) {
    AnimatedRotation(rot, seconds);
    AnimatedZoom(tan, seconds, std::move(completion));
}

// Both parts share the longer of their two times so that they end together; the completion hangs
// on the zoom, which is started in either case.
void ObjectViewer::AnimatedReset(bool withRotation, std::function<void()> completion) {
    ClearMotion();
    double t = CalcTime(1.0);
    if (withRotation) t = std::max(t, CalcTime(baseRotation));
    // A view off its base pose only by rounding (the body moved a hair since the last frame) is at rest.
    if (t < kRestingResetSeconds) t = 0;
    if (withRotation) {
        animatedRotation.StartAnimation(QuaternionD::identity(), userRotation, MathLib::Curve::NonLinear,
                                        static_cast<float>(t));
        if (!animatedRotation.Processing()) userRotation = QuaternionD::identity();
    }
    AnimatedZoom(1.0, static_cast<float>(t), std::move(completion));
}

void ObjectViewer::ClearMotion() {
    deltaAngle = Vector3D::zero();
    mouseDelta = Vector3D::zero();
    deltaRotation = QuaternionD::identity();
}

void ObjectViewer::StopAnimation() {
    animatedZoom.StopAnimation();
    animatedRotation.StopAnimation();
    ClearMotion();
    // Without this, Update would go on easing towards the target of the zoom just stopped.
    targetTan = userTan;
}

void ObjectViewer::OnBegin(double x, double y) {
    touched = true;
    mouseCoef = 1;
    mousePos = {x, y, 0};
    ClearMotion();
    Vector3D p;
    if (!HitTestOnSphere(mousePos, p, 1)) {
        // Scale the touch so that it lands on the silhouette's rim.
        const double s = (p - Vector3D(0, 0, CameraDistance)).magnitude();
        // Distance from the ball's centre, on the plane through it, at which a ray just grazes the
        // ball. With distance 2 and radius 1 it is 1.155, so a touch at 2.31 gets a coefficient of
        // 0.5 for the whole drag.
        const double rim = CameraDistance * std::tan(std::asin(std::min(1.0, ColliderRadius / CameraDistance)));
        if (s > 0) mouseCoef = rim / s;
    }
}

void ObjectViewer::OnMove(double x, double y, double dx, double dy) {
    if (animatedRotation.Processing()) return;
    mousePos = {x, y, 0};
    mouseDelta = {dx, dy, 0};
}

void ObjectViewer::OnMove2(const std::vector<Vector3D>& p, const std::vector<Vector3D>& m) {
    if (p.size() < 2 || m.size() < 2) return;
    const auto [w, h] = Screen();
    const Vector3D centre(w / 2, h / 2, 0);
    auto dir = [&](const Vector3D& s) { return Unit(ScreenDirection(s - centre)); };
    if (!animatedZoom.Processing()) {
        const double alpha = std::acos(std::clamp(Vector3D::Dot(dir(p[0] - m[0]), dir(p[1] - m[1])), -1.0, 1.0));
        const double beta = std::acos(std::clamp(Vector3D::Dot(dir(p[0]), dir(p[1])), -1.0, 1.0));
        // The angle between the fingers before the move over the angle now: spreading them from
        // 0.1 to 0.2 halves the tangent and zooms in. Equal positions give no angle and are
        // skipped.
        if (beta > 0) targetTan = alpha / beta * targetTan;
    }
    if (!animatedRotation.Processing() && !Axis) {
        const Vector3D a = Unit(p[0] - p[1]);
        const Vector3D c = Unit((p[0] - m[0]) - (p[1] - m[1]));
        // Turns from the present finger line back to the previous one, since the camera must turn
        // against the picture. With an axis set, twisting is left out because it would tilt the
        // axis on screen.
        deltaRotation = QuaternionD::FromToRotation(Rotation() * a, Rotation() * c) * deltaRotation;
    }
}

void ObjectViewer::OnWheel(float w) {
    if (animatedZoom.Processing()) return;
    targetTan = targetTan * std::pow(2.0, -static_cast<double>(w));
}

// Intersects the pixel's ray with the ball and returns the near point in camera space. A negative
// l means the ray misses; ret is then the ray's point on the plane through the ball's centre,
// which OnBegin uses to measure how far off the touch was.
bool ObjectViewer::HitTestOnSphere(const Vector3D& pos, Vector3D& ret, double scale) const {
    const auto [w, h] = Screen();
    const Vector3D o = (pos - Vector3D(w / 2, h / 2, 0)) * scale;
    const double D = CameraDistance;
    const Vector3D d = ScreenDirection(o) * D;
    const double f = d.x * d.x + d.y * d.y;
    const double r = ColliderRadius;
    const double l = r * r * (D * D + f) - D * D * f;
    if (l >= 0) {
        ret = d * ((D * D - std::sqrt(l)) / (D * D + f));
        return true;
    }
    ret = d;
    return false;
}

bool ObjectViewer::ScreenToVertex(const Vector3D& pos, Vector3D& vertex) const {
    Vector3D hit;
    if (!HitTestOnSphere(pos, hit, 1)) return false;
    vertex = Rotation() * (hit - Vector3D(0, 0, CameraDistance));
    return true;
}

// Gives the unit directions from the ball's centre to the points under the finger now (h1) and
// before the move (h2). When either end misses, both are retried with one common smaller scale; on
// false the outputs are left unset.
bool ObjectViewer::ScreenMoveToSphere(Vector3D pos, const Vector3D& delta, Vector3D& h1, Vector3D& h2) const {
    const auto [w, h] = Screen();
    const Vector3D centre(w / 2, h / 2, 0);
    if (!Axis) {
        // Onto the line through the centre along the drag, so that a drag never twists the ball.
        const Vector3D along = Unit(delta);
        const Vector3D off = pos - centre;
        const Vector3D projected = Unit(along * Vector3D::Dot(off, along));
        pos = centre + projected * off.magnitude();
    }
    Vector3D a, b;
    bool hit = HitTestOnSphere(pos, a, mouseCoef) && HitTestOnSphere(pos - delta, b, mouseCoef);
    if (!hit) {
        const double scale =
            std::tan(std::asin(std::min(1.0, ColliderRadius / CameraDistance))) * h / (Tan() * std::max(w, h));
        hit = HitTestOnSphere(pos, a, scale) && HitTestOnSphere(pos - delta, b, scale);
        if (!hit) return false;
    }
    const Vector3D c(0, 0, CameraDistance);
    h1 = Unit(a - c);
    h2 = Unit(b - c);
    return true;
}

ObjectViewer::QuaternionD ObjectViewer::FreeStep(double k) {
    QuaternionD q = QuaternionD::identity();
    if (touched) {
        Vector3D h1, h2;
        // Rotating h1 onto h2 brings the point that was under the finger back under it.
        if (ScreenMoveToSphere(mousePos, mouseDelta, h1, h2))
            q = QuaternionD::FromToRotation(Rotation() * h1, Rotation() * h2);
    } else {
        // Feeds part of the remaining turn back in, which makes the glide. With speedDecrease 1
        // and k 0.2, a remainder of 1 grows to 1.2, 0.24 is applied and 0.96 stays for the next
        // frame.
        q = QuaternionD::Slerp(QuaternionD::identity(), deltaRotation, speedDecrease * 0.2);
    }
    deltaRotation = q * deltaRotation;
    Vector3D axis;
    double theta = 0;
    deltaRotation.GetAxisAngle(axis, theta);
    QuaternionD applied = deltaRotation;
    if (theta > kMinStepAngle) {
        applied = QuaternionD::AngleAxis(k * theta, axis);
        deltaRotation = QuaternionD::AngleAxis((1 - k) * theta, axis);
    } else {
        deltaRotation = QuaternionD::identity();
    }
    return applied;
}

ObjectViewer::QuaternionD ObjectViewer::AxisStep() {
    const Vector3D A = Unit(*Axis);
    Vector3D across = Vector3D::Cross(A, Vector3D::up());
    // An axis along up has no cross product with it, so another reference direction is taken.
    if (across.magnitude() < 1e-6) across = Vector3D::Cross(A, Vector3D::right());
    const QuaternionD H = QuaternionD::LookRotation(Unit(across), A);
    const double lifted = MathLib::MathEx::RotationLiftOverHorizont(Rotation(), H);
    double turn = 0, lift = 0;
    if (touched) {
        Vector3D h1, h2;
        if (ScreenMoveToSphere(mousePos, mouseDelta, h1, h2)) {
            lift = std::asin(std::clamp(h1.y, -1.0, 1.0)) - std::asin(std::clamp(h2.y, -1.0, 1.0));
            const QuaternionD toHorizon = QuaternionD::Inverse(H) * Rotation();
            const Vector3D u1 = toHorizon * h1, u2 = toHorizon * h2;
            // Near the poles of the axis a drag turns the globe less and less.
            const double fade =
                std::clamp((kPoleFade - std::max(std::fabs(u1.y), std::fabs(u2.y))) * 10 / userTan, 0.0, 1.0);
            // Wrapping matters when the drag crosses the seam of atan2: from 3.1 to -3.1 is a turn
            // of 0.08, not -6.2.
            turn = WrapPi(std::atan2(u2.x, u2.z) - std::atan2(u1.x, u1.z)) * fade;
        }
    } else {
        lift = deltaAngle.y * 0.2 * speedDecrease;
        turn = deltaAngle.x * 0.2 * speedDecrease;
    }
    const double upper = MinCameraLift ? std::clamp(*MinCameraLift, -kMaxLift, kMaxLift) : kMaxLift;
    deltaAngle.x = WrapPi(deltaAngle.x + turn);
    // Limits the pending lift so that the present lift plus it stays in range: at a lift of 1.0,
    // at most 0.539 more may be pending. The clamp of MinCameraLift above keeps the lower bound
    // below the upper one.
    deltaAngle.y = std::clamp(deltaAngle.y + lift, -kMaxLift - lifted, upper - lifted);
    Vector3D step = deltaAngle;
    // The threshold shrinks with the field, so a glide seen close up does not end in a visible
    // jump; the last small remainder is applied whole.
    if (deltaAngle.magnitude() > FieldOfView() * 0.0005 * kDeg) {
        step = deltaAngle * RubberStep;
        deltaAngle = deltaAngle - step;
    } else {
        deltaAngle = Vector3D::zero();
    }
    // The lift comes first, as its axis is taken from the rotation before the turn.
    return QuaternionD::AngleAxis(step.x, A) * QuaternionD::AngleAxis(step.y, Rotation() * Vector3D::left());
}

void ObjectViewer::Update(double dt) {
    if (animatedZoom.Processing()) userTan = animatedZoom.Update(static_cast<float>(dt));
    // The share applied per frame: 0.2 up to 20 ms, 0.5 at 50 ms and all of it from 100 ms, so
    // slow frames catch up without overshooting.
    const double k = std::min(1.0, std::max(1.0, 50 * dt) * 0.2);
    if (!animatedZoom.Processing()) {
        userTan = k * ClampedTan(targetTan, MinUserTan, MaxUserTan) + (1 - k) * userTan;
        // Only after release does the wanted zoom itself return within the limits; during a touch
        // it may stay beyond them.
        if (!touched) targetTan = (1 - k) * targetTan + k * std::clamp(targetTan, MinUserTan, MaxUserTan);
    }
    QuaternionD applied = Axis && !animatedRotation.Processing() ? AxisStep() : FreeStep(k);
    if (animatedRotation.Processing()) {
        // Leftover motion shifts the animation's start, not its target, so a glide blends into the
        // animation and the end pose still holds.
        animatedRotation.src = applied * animatedRotation.src;
        userRotation = animatedRotation.Update(static_cast<float>(dt));
    } else {
        userRotation = applied * userRotation;
    }
    // A move counts for one frame only; otherwise a finger at rest would keep turning the ball.
    mouseDelta = Vector3D::zero();
    if (!touched && baseSpeed != 0)
        userRotation =
            QuaternionD::AngleAxis(baseSpeed * dt, Axis ? *Axis : Rotation() * Vector3D::up()) * userRotation;
}

} // namespace Morvane::Noctilo::InfoCamera
