// The sky camera's input side: touches, pinch and wheel into the zoom target,
// the two-finger compass stroke, the device attitude in sensor mode, the
// hand-over between touch and sensor control, and the pause step.
#include "app/Objects/Sky/SkyViewerScript.h"

#include "app/Objects/Sky/ISkySensors.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Device.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

// Positions take z = 1 and movements z = 0, so subtracting a movement from a position still gives
// a point with z = 1, as DragStep and AzimuthShift use it.
Vector3D At(Engine::Vector2 p, double z) { return Vector3D(p.x, p.y, z); }

} // namespace

void SkyViewerScript::TouchBegin(Engine::Vector2 position) {
    touched_ = true;
    mousePos_ = At(position, 1);
    // A finger down stops whatever inertia is left.
    deltaAngle_ = Vector3D();
    mouseDelta_ = Vector3D();
}

// mouseDelta_ is left as it is, so DragStep can carry the stroke on as inertia. Clearing touched_
// also lets the zoom and the lift spring back from their limits.
void SkyViewerScript::TouchEnd() {
    touched_ = false;
    if (GyroScopeControlling() && Sensors) Sensors->CalibrationOnEnd();
}

void SkyViewerScript::TouchMove(Engine::Vector2 position, Engine::Vector2 movement) {
    if (animatedDirection_.processing) return;
    mousePos_ = At(position, 1);
    // Replaced, not summed: when several moves arrive between two frames, DragStep sees the last
    // one.
    mouseDelta_ = At(movement, 0);
    if (GyroScopeControlling() && Sensors) Sensors->CalibrationOnEnd();
}

// Angle between two strokes in degrees, 0 to 180. A finger that has not moved gives 0, so
// TouchMove2 takes one still finger and one moving finger as a common stroke.
double SkyViewerScript::StrokeAngle(Engine::Vector2 d0, Engine::Vector2 d1) {
    const double e = std::sqrt(double(d0.sqrMagnitude()) * double(d1.sqrMagnitude()));
    if (e < 1e-15) return 0.0;
    const double dot = double(d0.x) * d1.x + double(d0.y) * d1.y;
    // Rounding can put the quotient just above 1, where acos would return NaN.
    return std::acos(MathEx::clamp(dot / e, -1.0, 1.0)) * MathEx::Rad2Deg;
}

void SkyViewerScript::TouchMove2(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 d0, Engine::Vector2 d1) {
    if (!GyroScopeControlling() || !Sensors) return;
    // Two fingers moving the same way turn the compass; apart or together they do nothing here.
    if (StrokeAngle(d0, d1) >= 10.0) return;
    // The two fingers act as one at their midpoint, moved by their mean step. Only the sideways
    // part of that step is used below, so a vertical stroke leaves the compass alone.
    const Vector3D c = At((p0 + p1) * 0.5f, 1), v = At((d0 + d1) * 0.5f, 0);
    auto navigator = Nav();
    const QuaternionD look = navigator ? navigator->LookRotation(Jd()) : QuaternionD::identity();
    Sensors->CalibrationOnMove(AzimuthShift(look, Vector3D(c.x - v.x, c.y, 1), c) * MathEx::Rad2Deg);
}

// The factor is the former finger distance over the present one, so spreading the fingers gives
// less than 1 and narrows the field.
void SkyViewerScript::TouchZoom(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 d0, Engine::Vector2 d1) {
    if (IsAnimating()) return;
    const double a = (p0 - p1).magnitude();
    if (a == 0) return;
    const double f = ((p0 - d0) - (p1 - d1)).magnitude();
    if (f == 0) return;
    // Fingers closer than about a centimetre zoom less.
    const double g = std::max(std::max(Device::dpi() / 2.5, 20.0) - std::min(a, f), 0.0);
    MakeZoom((f + g) / (a + g));
}

void SkyViewerScript::TouchWheel(float wheel) {
    if (IsAnimating()) return;
    // A wheel step of 1 halves the tangent and -1 doubles it, so equal steps in opposite
    // directions cancel out.
    MakeZoom(std::exp2(-double(wheel)));
}

// MakeZoom only tests whether this is above 1; the largest exponent is a separate 3.0 there, so
// changing the 3 here does not change the speed.
int SkyViewerScript::ZoomCoefficientForSelected(Sky::SkyObjectType type) {
    return type == Sky::SkyObjectType::Star || type == Sky::SkyObjectType::Constellation ? 1 : 3;
}

void SkyViewerScript::MakeZoom(double k) {
    // A factor of 1 would divide by log(1) = 0 below, and one of 0 or less has no usable
    // logarithm.
    if (k == 1.0 || k <= 0.0) return;
    const double T = innerUniversalTan_;
    // Scales the requested tangent, not the shown one, so gestures that arrive faster than
    // ZoomStep can follow add up.
    const double a = T + stashTan_;
    double m = k;
    auto selected = Sky::DezOdirBase::SelectedObject();
    auto navigator = Nav();
    if (selected && navigator && ZoomCoefficientForSelected(selected->type()) > 1) {
        const double jd = Jd();
        const double b = std::tan(selected->TargetFov(navigator->Position(jd), jd, *navigator) / 2 * MathEx::Deg2Rad);
        // Up to three steps at once while the selected body's own field is still far.
        if (b > 0 && a > b) m = std::pow(k, MathEx::clamp(std::log(a / b) / std::fabs(std::log(k)), 1.0, 3.0));
    }
    stashTan_ = a * m - T;
    MakeZoom_debug = MathLib::Vector4D(a, m, T, k);
}

// Stays true after the sensors go off until the levelling animation ends, so ZoomStep does not
// bring in ScreenPosKeeper meanwhile.
bool SkyViewerScript::GyroScopeControlling() const { return (Sensors && Sensors->On()) || gyroStop_.processing; }

bool SkyViewerScript::IsTelescopeMirrorModeActive() const {
    return States::isTelescopeMirrorModeOn && Sensors && Sensors->On() && Sensors->PictureOpened();
}

// Tilt of the local vertical on the screen, in degrees. It projects two points, one 0.0001 above
// the other, and takes the direction between them: straight up on the screen gives 0. If either is
// not in front of the camera, the Euler roll stands in.
double SkyViewerScript::ZAngleForCaptions() const {
    if (!GyroScopeControlling() && !(infoState_ && infoState_->IsAnimating)) return 0.0;
    auto navigator = Nav();
    const QuaternionD look = navigator ? navigator->LookRotation(Jd()) : QuaternionD::identity();
    const QuaternionD q = QuaternionD::Inverse(look) * rotation_;
    const Vector3D f0 = q * Vector3D::forward();
    const Vector3D f = f0 - (q * Vector3D::up()) * f0.y;
    const double h = Engine::Screen::height();
    const Vector3D a = MathEx::WorldToScreenCenteredPoint(f, q, innerTan_, h);
    const Vector3D b = MathEx::WorldToScreenCenteredPoint(f + Vector3D(0, 1e-4, 0), q, innerTan_, h);
    if (a.z > 0 && b.z > 0) return std::atan2(b.x - a.x, b.y - a.y) * MathEx::Rad2Deg;
    return q.eulerAnglesD().z;
}

// Without a ready sensor and an attitude the view keeps its last rotation. With them the device
// sets the rotation, and the field too while the camera picture is open or the hand-over runs.
void SkyViewerScript::UpdateByGyro() {
    if (!Sensors || !Sensors->On() || !Sensors->Ready()) return;
    const std::optional<QuaternionD> g = Sensors->GyroRotation();
    if (!g) return;
    float fov = starFov_;
    float target = static_cast<float>(CameraFovByUniversal(MaxFov));
    const bool picture = Sensors->PictureOpened();
    if (picture) {
        // A locked field goes before the one the camera reports, and the picture's own field is
        // used only when the camera reports none.
        if (lockedRealityFov_) {
            target = *lockedRealityFov_;
        } else {
            const std::optional<float> camera = Sensors->CameraFOV();
            target = camera ? *camera : static_cast<float>(CameraFovByUniversal(Sensors->PictureFieldOfView()));
        }
        RealityFov = target;
    } else {
        RealityFov.reset();
    }
    const float dt = std::min(Engine::Time::deltaTime(), MaxAnimationStep);
    if (gyroStart_.processing) {
        // The field arrives together with the rotation.
        gyroStart_.target = *g;
        SetRotation(gyroStart_.Update(dt));
        const float r = gyroStart_.time;
        if (r > 0) {
            // The remaining difference is spread over the remaining time: 20 degrees with 0.5 s
            // left and a 0.02 s frame move the field by 0.8 degrees.
            MathEx::go_to(fov, target, dt * std::fabs(target - fov) / r);
            SetFieldOfView(fov);
        } else {
            SetFieldOfView(target);
        }
        return;
    }
    SetRotation(*g);
    if (picture) {
        // Changes by at most 90 degrees a second, so a new camera field does not make the view
        // jump. Without a picture the field is left to the zoom.
        MathEx::go_to(fov, target, 90.0f * dt);
        SetFieldOfView(fov);
    }
}

void SkyViewerScript::OnSpotterChanged(bool on) {
    if (on) {
        const std::optional<QuaternionD> g = Sensors ? Sensors->GyroRotation() : std::nullopt;
        // With no attitude yet the target is the present rotation, which stands still until
        // UpdateByGyro supplies a real one.
        gyroStart_.StartAnimation(g.value_or(rotation_), rotation_, MathLib::Curve::NonLinear, 1.0f);
    } else {
        auto navigator = Nav();
        // The view is levelled only when nothing else is moving it and the info fade is complete.
        if (InfoFade() == 1.0 && !IsAnimating() && navigator)
            gyroStop_.StartAnimation(navigator->Up(Jd()), rotation_ * Vector3D::up(), MathLib::Curve::NonLinear, 1.0f);
    }
    deltaAngle_ = Vector3D();
    mouseDelta_ = Vector3D();
}

// Brings running animations to an end state before the app sleeps. The order matters: each block
// may set the rotation again, so a flight's target wins over both sensor hand-overs.
void SkyViewerScript::OnApplicationPause(bool pause) {
    if (!pause) return;
    auto navigator = Nav();
    if (!navigator) {
        Metrics::CrashReportHelper::Log("SkyViewerScript.OnApplicationPause.navigator_is_null: pause: True");
        return;
    }
    const Vector3D up = navigator->Up(Jd());
    if (gyroStop_.processing) {
        gyroStop_.StopAnimation();
        SetRotation(QuaternionD::LookRotation(direction_, up));
    }
    if (gyroStart_.processing) {
        gyroStart_.StopAnimation();
        // An unfinished hand-over to the sensors is undone: the view returns to the rotation it
        // started from.
        SetRotation(gyroStart_.src);
    }
    if (animatedDirection_.processing) {
        // Back from the background, the flight has landed and its caller has heard so once.
        if (animationProgressChanged_) animationProgressChanged_(1.0f);
        const MathLib::Vector4D target = animatedDirection_.target;
        // Restarted from its current value with no time left, not stopped like the others, so this
        // path does not skip the flight's own ending.
        animatedDirection_.StartAnimation(target, animatedDirection_.current, animatedDirection_.curve, 0.0f);
        SetRotation(QuaternionD::LookRotation(Vector3D(target.x, target.y, target.z), up));
    }
    if (animatedScale_.processing) {
        animatedScale_.StopAnimation();
        // Stopping alone would leave the scale half way, so the end value is set by hand.
        SetScale(animatedScale_.target);
    }
}

} // namespace Morvane::Noctilo
