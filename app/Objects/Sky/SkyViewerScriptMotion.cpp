// The sky camera's frame step: fly-to, the object the view follows, the springy
// zoom in tangent space and the drag with inertia and a soft zenith limit.
#include "app/Objects/Sky/SkyViewerScript.h"

#include "app/Objects/Sky/ICameraTargets.h"
#include "app/Objects/Sky/ISkySensors.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/ScreenPosKeeper.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/EngineLib/EngineMathEx.h"
#include "common/Initializer/ServiceInitializer.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Morvane::Noctilo {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using MathLib::Vector4D;

namespace {

constexpr double kDeg = MathEx::Deg2Rad;
// cos 3 degrees: how near the view centre an object must be to be followed.
constexpr double kDetectionCos = 0.9986295347545738;

Vector3D Xyz(const Vector4D& v) { return Vector3D(v.x, v.y, v.z); }

// ZoomStep relies on the throw: a NaN tangent ends up in its catch block, which repairs the zoom
// state, instead of spreading into the field of view.
double Sign(double v) {
    if (std::isnan(v)) throw std::domain_error("Function does not accept floating point Not-a-Number values.");
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// Inside the range unchanged; outside, the excess over the nearest bound is
// squeezed (r -> r/(|r|+1)), never beyond half the lower or twice the upper bound.
double ClampedTan(double value, double min, double max) {
    // With min 0.5 and max 1, a value of 3 gives r = 2 and 1 * (1 + 2/3) = 1.67, while 0.1 gives r
    // = -0.8 and 0.5 * (1 - 0.8/1.8) = 0.28. The last line matters for negative values, which the
    // squeeze alone would take below min / 2.
    if (value >= min && value <= max) return value;
    const double m = value < min ? min : max;
    if (m <= 0) return value;
    const double r = value / m - 1.0;
    const double squeezed = m * (1.0 + Sign(r) * std::fabs(r) / (std::fabs(r) + 1.0));
    return std::max(std::min(squeezed, 2.0 * max), min / 2.0);
}

using Engine::DotNetFormat;

std::string OrNull(const std::optional<double>& v) { return v ? DotNetFormat::ToString(*v) : "NULL"; }

std::string OrNull(const std::optional<Vector4D>& v) {
    return v ? DotNetFormat::Format("({0}, {1}, {2}, {3})", v->x, v->y, v->z, v->w) : "NULL";
}

double Width() { return Engine::Screen::width(); }
double ScreenHeight() { return Engine::Screen::height(); }

} // namespace

// Without an InfoState the fade counts as complete, so Update does not stop before its tracking,
// zoom and drag steps.
double SkyViewerScript::InfoFade() const { return infoState_ ? infoState_->Fade : 1.0; }
bool SkyViewerScript::InfoMode() const { return infoState_ && infoState_->IsInfoMode; }

void SkyViewerScript::Awake() {
    if (!infoState_) infoState_ = ServiceInitializer::Instance<InfoState>();
}

// Sets just the two tangents that ZoomStep starts from; innerUniversalFov_ keeps its value until a
// zoom step changes the tangent.
void SkyViewerScript::SetZoomStateForTests(double universalTan, double stashTan) {
    innerUniversalTan_ = universalTan;
    stashTan_ = stashTan;
}

// A flight is one Vector4D animation, with the direction in x, y, z and the scale in w. Without an
// object or a navigator the target direction is the present one, so only the scale changes.
// FlyStep does the moving, frame by frame.
void SkyViewerScript::SetObserverCamera(std::shared_ptr<Sky::SkyObject> object, float scale,
                                        std::function<void()> complete) {
    targetObject_ = std::move(object);
    // The flight sets the field; a zoom held back at a limit before it would spring back on landing.
    stashTan_ = 0;
    auto navigator = Nav();
    const double jd = Jd();
    Vector3D direction = direction_;
    if (targetObject_ && navigator) direction = targetObject_->GetDirection(navigator->Position(jd), jd, *navigator);
    // FlyStep needs the starting screen point and rotation: an object already on screen glides
    // from this point to the centre, one off screen is turned to from srcRotation_.
    targetObjectSrcScreenPos_ = WorldToScreenCenteredPoint(direction);
    srcRotation_ = rotation_;
    animatedDirection_.OnFinish = [complete = std::move(complete)] {
        if (complete) complete();
    };
    animatedDirection_.StartAnimation(Vector4D(direction, scale), Vector4D(direction_, innerScale_),
                                      MathLib::Curve::NonLinear, 1.0f);
    // Drops the callback of an earlier flight, which would otherwise be told about the progress of
    // this one.
    animationProgressChanged_ = nullptr;
}

void SkyViewerScript::SetObserverCamera(std::shared_ptr<Sky::SkyObject> object, float scale,
                                        std::function<void(float)> progressChanged, std::function<void()> complete) {
    // The call has to come first, since it clears animationProgressChanged_; the other order would
    // lose the new callback.
    SetObserverCamera(std::move(object), scale, std::move(complete));
    animationProgressChanged_ = std::move(progressChanged);
}

// The selection wins over the followed object. Although const, the call can change state: a
// followed satellite that SatelliteValid rejects for the current date is let go here, on reading,
// and listeners are told.
std::shared_ptr<Sky::SkyObject> SkyViewerScript::TrackedObject() const {
    if (auto selected = Sky::DezOdirBase::SelectedObject()) return selected;
    if (trackedObject_ && trackedObject_->type() == Sky::SkyObjectType::Satellite && SatelliteValid &&
        !SatelliteValid(*trackedObject_, Jd())) {
        // Cleared before the event goes out, so a listener that asks for the tracked object again
        // does not find the stale satellite and raise the event a second time.
        trackedObject_.reset();
        TrackedObjectChanged.Raise(nullptr);
    }
    return trackedObject_;
}

// Raises the event only on a real change. TrackingStep calls this frame after frame with the same
// selection, so without the comparison listeners would be notified each time.
void SkyViewerScript::SetTrackedObject(std::shared_ptr<Sky::SkyObject> object) {
    if (Sky::SkyObject::AreObjectsEqual(object.get(), trackedObject_.get())) return;
    trackedObject_ = std::move(object);
    TrackedObjectChanged.Raise(trackedObject_);
}

// The lift is taken without its sign, so the excess is the same past the zenith and past the
// nadir, and 0 up to and including the limit.
double SkyViewerScript::RotationLiftExcess(const QuaternionD& rotation, const QuaternionD& navigator) {
    const double lift = std::fabs(MathEx::RotationLiftOverHorizont(rotation, navigator));
    return lift > LiftLimit ? lift - LiftLimit : 0.0;
}

double SkyViewerScript::RotationLiftExcess() const {
    auto navigator = Nav();
    return RotationLiftExcess(rotation_, navigator ? navigator->LookRotation(Jd()) : QuaternionD::identity());
}

// The order decides who owns the view. A running flight takes the whole frame, so scale animation,
// tracking, zoom and drag wait for it. An incomplete info fade holds back the last three. With the
// sensors on only the drag is left out; zooming and tracking go on.
void SkyViewerScript::Update() {
    if (!infoState_) infoState_ = ServiceInitializer::Instance<InfoState>();
    // 1. A changed screen takes effect now.
    RefreshFov();
    // The cap keeps one long frame from carrying an animation through most of its course in a
    // single jump.
    const float dt = std::min(Engine::Time::deltaTime(), MaxAnimationStep);
    auto navigator = Nav();
    const double jd = Jd();
    const Vector3D up = navigator ? navigator->Up(jd) : Vector3D::up();
    // Advanced before the flight and the drag, because both read gyroStop_.current as their up
    // vector in this same frame.
    if (gyroStop_.processing) gyroStop_.Update(dt);
    if (animatedDirection_.processing) {
        FlyStep(dt, up, jd);
        return;
    }
    if (animatedScale_.processing) SetScale(animatedScale_.Update(dt));
    if (InfoFade() < 1.0) return;
    TrackingStep(jd);
    ZoomStep(jd);
    if (!(Sensors && Sensors->On())) DragStep(up, jd);
}

// One frame of a flight: aim, advance the animation, set the scale, then the rotation. The scale
// has to be set before the rotation is worked out, as RotationByDirAndScreen is given innerTan_,
// and the visibility test further down needs the rotation already in place.
void SkyViewerScript::FlyStep(float dt, const Vector3D& up, double jdUtc) {
    auto navigator = Nav();
    // F1. Where to: the close-up camera's flight, the target as it moves now, or the fixed target.
    Vector3D targetDirection = Xyz(animatedDirection_.target);
    QuaternionD targetRotation;
    std::optional<QuaternionD> fly = FlyRotation ? FlyRotation(up) : std::nullopt;
    if (fly) {
        targetDirection = *fly * Vector3D::forward();
        targetRotation = *fly;
    } else {
        if (targetObject_ && navigator)
            targetDirection = targetObject_->GetDirection(navigator->Position(jdUtc), jdUtc, *navigator);
        targetRotation = QuaternionD::LookRotation(targetDirection, up);
    }
    // F2.
    animatedDirection_.target = Vector4D(targetDirection, animatedDirection_.target.w);
    const Vector4D current = animatedDirection_.Update(dt);
    const float progress = animatedDirection_.progress;
    // F3. An object that starts off screen is first turned to at the source scale, unless zooming out.
    const bool srcOnScreen = InScreen(targetObjectSrcScreenPos_);
    bool waiting = false;
    const bool constellation = targetObject_ && targetObject_->type() == Sky::SkyObjectType::Constellation;
    // A larger w is closer in. Going from scale 1 to 4 towards an object off screen leaves the
    // scale alone until the object is seen; going from 4 to 1 changes it from the first frame.
    if (srcOnScreen || constellation || animatedDirection_.target.w <= animatedDirection_.src.w) SetScale(current.w);
    else waiting = true;
    // F4, F5.
    QuaternionD rotation = targetRotation;
    // At progress 1 the exact target rotation is used, so no interpolation error is left on
    // landing.
    if (progress < 1.0f) {
        if (InfoMode()) {
            rotation = QuaternionD::Slerp(srcRotation_, targetRotation, progress);
        } else {
            const Vector3D u = gyroStop_.processing ? gyroStop_.current : up;
            if (srcOnScreen) {
                // The object's screen point moves in a straight line to the centre: at progress
                // 0.5 it is half way. The rotation is then solved from that point, which keeps the
                // object in view during the zoom.
                const Vector3D at = targetObjectSrcScreenPos_ * (1.0 - progress) + Vector3D(0, 0, 1) * progress;
                rotation = ScreenPosKeeper::RotationByDirAndScreen(*this, jdUtc, targetDirection, at, u.normalized(),
                                                                   innerTan_);
            } else {
                const Vector3D source = Xyz(animatedDirection_.src).normalized();
                const QuaternionD q = QuaternionD::Slerp(
                    QuaternionD::identity(), QuaternionD::FromToRotation(source, targetDirection), progress);
                // The starting view direction is carried along the arc to the target; q turns the
                // whole starting rotation by the same arc and so keeps its roll.
                const Vector3D d = q * source;
                const double upDot = Vector3D::Dot(up, rotation_ * Vector3D::up());
                // The root is the sine of the angle between the camera's up and the sky's. With
                // the two at right angles and progress 0.25 the weight is 0.75, so the old roll
                // still dominates; it reaches 0 on landing and leaves the upright view. The clamp
                // keeps rounding from putting a negative number under the root.
                const double straighten = std::sqrt(MathEx::clamp01(1.0 - upDot * upDot)) * (1.0 - progress);
                rotation = QuaternionD::Slerp(QuaternionD::LookRotation(d, up), q * srcRotation_, straighten);
            }
        }
    }
    SetRotation(rotation);
    // F6. The object came into view: zoom from here over what is left, at least 0.5 s.
    if (waiting && animatedDirection_.processing) {
        // Measured after SetRotation, so it tells where the object stands in this frame's view.
        // Storing it as the source point makes the next frame take the on-screen branch, with
        // scale and position moving together.
        const Vector3D seen = WorldToScreenCenteredPoint(targetDirection);
        if (InScreen(seen)) {
            targetObjectSrcScreenPos_ = seen;
            srcRotation_ = rotation_;
            const float rest = std::max(animatedDirection_.time, 0.5f);
            animatedDirection_.StartAnimation(animatedDirection_.target, Vector4D(direction_, innerScale_),
                                              MathLib::Curve::Linear, rest);
            waiting = false;
        }
    }
    // F7.
    if (animatedDirection_.processing && animationProgressChanged_)
        animationProgressChanged_(waiting ? 0.0f : animatedDirection_.progress);
    // F8.
    if (InfoFade() == 1.0 || BadCaseRendering(TrackedObject().get(), jdUtc)) UpdateObserverNearFar();
    // Drag left over from before the flight is thrown away; otherwise DragStep would carry on with
    // it after landing.
    deltaAngle_ = Vector3D();
    mouseDelta_ = Vector3D();
}

// Picks the visible object nearest the view centre by the largest dot product with direction_.
// Returns null when nothing lies within the detection cone, or without targets or a navigator.
std::shared_ptr<Sky::SkyObject> SkyViewerScript::DetectObject(double jdUtc) {
    auto navigator = Nav();
    if (!Targets || !navigator) return nullptr;
    const Vector3D from = navigator->Position(jdUtc);
    std::shared_ptr<Sky::SkyObject> best, bestBody;
    // Below -1, the smallest dot product two unit vectors can have, so the first candidate is
    // accepted wherever it stands.
    double bestDot = -2.0, bestBodyDot = -2.0;
    bool bestBodyIsMoon = false;
    std::string bestBodyTag;
    // Two winners are kept: best over the three lists, and bestBody over the bodies alone. The
    // moon rule looks at the best body so far, so list order matters: a planet listed after a moon
    // replaces it only when nearer the centre. A moon skipped here is not considered for best
    // either.
    auto consider = [&](const std::vector<CameraTarget>& list, bool bodies) {
        for (const CameraTarget& candidate : list) {
            if (!candidate.object || !candidate.visible) continue;
            // A moon never takes over from its planet, only from the Sun.
            if (bodies && candidate.isMoon && bestBody && !bestBodyIsMoon && bestBodyTag != "Sun") continue;
            const double d = Vector3D::Dot(candidate.object->GetDirection(from, jdUtc, *navigator), direction_);
            if (d > bestDot) {
                bestDot = d;
                best = candidate.object;
            }
            if (bodies && d > bestBodyDot) {
                bestBodyDot = d;
                bestBody = candidate.object;
                bestBodyIsMoon = candidate.isMoon;
                bestBodyTag = candidate.mainTag;
            }
        }
    };
    std::vector<CameraTarget> bodies = Targets->Bodies();
    std::erase_if(bodies, [](const CameraTarget& t) { return t.mainTag == "Earth"; });
    consider(bodies, true);
    consider(Targets->DeepSky(), false);
    consider(Targets->Satellites(), false);
    // A body inside the cone beats a nearer object of another kind: a planet 2.5 degrees from the
    // centre is chosen over a deep-sky object at 0.5 degrees.
    if (bestBody && bestBodyDot > kDetectionCos) return bestBody;
    if (best && bestDot > kDetectionCos) return best;
    return nullptr;
}

void SkyViewerScript::TrackingStep(double jdUtc) {
    if (auto selected = Sky::DezOdirBase::SelectedObject()) {
        SetTrackedObject(selected);
        return;
    }
    // A field between the two thresholds changes nothing, which keeps the object from being picked
    // and dropped by turns near a single limit. A detection that finds nothing also leaves the
    // present object followed.
    if (innerUniversalFov_ > UntrackingThreshold) {
        SetTrackedObject(nullptr);
    } else if (innerUniversalFov_ < TrackingThreshold) {
        if (auto detected = DetectObject(jdUtc)) SetTrackedObject(detected);
    }
}

// Returns the limit lowered by the targets near the view centre, and never raises it. The result
// of one target is the limit the next one is compared with.
double SkyViewerScript::BetterThreshold(const std::vector<CameraTarget>& list, double limit, double jdUtc) const {
    auto navigator = Nav();
    if (!navigator) return limit;
    for (const CameraTarget& target : list) {
        if (!target.object) continue;
        const double d = target.object->TargetFov(position_, jdUtc, *navigator) / 2.0;
        // Written as a negated test so that a NaN field is skipped too, along with fields of zero
        // or less and those that would not lower the limit.
        if (!(d > 0.0 && d < limit)) continue;
        const double a = Vector3D::Angle(direction_, target.object->GetDirection(position_, jdUtc, *navigator));
        // An object near the centre pulls the limit down to its own; the pull fades with the distance.
        const double k = MathEx::clamp01(a / d * 0.5 - 1.0);
        limit = limit * k + d * (1.0 - k);
    }
    return limit;
}

// Zoom runs on tangents of the half field. T is what is shown, S what is still pending, and T + S
// what the user has asked for. MakeZoom only changes S; this step moves T towards the clamped sum
// and takes the distance covered out of S.
void SkyViewerScript::ZoomStep(double jdUtc) {
    double T = innerUniversalTan_, S = stashTan_;
    // Taking the larger of the two keeps the upper bound from falling below the MinFov bound that
    // goes into minTan.
    const double maxTan = std::max(std::tan(MaxFov / 2 * kDeg), std::tan(MinFov() / 2 * kDeg));
    const double tan2 = std::tan(NoSelectionLimit / 2 * kDeg);
    double minTan = tan2, B = T;
    std::optional<double> satelliteLimit, trackedLimit;
    double solarLimit = NoSelectionLimit;
    try {
        double minTan0 = tan2;
        // The targets are searched only when the requested zoom is closer than NoSelectionLimit;
        // above that the limit is fixed and the lists need not be scanned.
        if (T + S < tan2) {
            double L = NoSelectionLimit;
            auto navigator = Nav();
            if (auto tracked = TrackedObject(); tracked && navigator) {
                trackedLimit = tracked->TargetFov(navigator->Position(jdUtc), jdUtc, *navigator) / 2.0;
                L = std::min(NoSelectionLimit, *trackedLimit);
            }
            if (Targets) {
                L = solarLimit = BetterThreshold(Targets->Bodies(), L, jdUtc);
                if (States::isSatellitesVisible)
                    L = *(satelliteLimit = BetterThreshold(Targets->Satellites(), L, jdUtc));
            }
            // Nearby objects can only open a deeper zoom, not make the limit stricter than
            // NoSelectionLimit.
            minTan0 = std::min(tan2, std::tan(L / 2 * kDeg));
        }
        minTan = std::max(minTan0, std::tan(MinFov() / 2 * kDeg));
        // The result is dropped on purpose: the call is here to throw on a NaN sum before it is
        // clamped.
        Sign(T + S);
        B = ClampedTan(T + S, minTan, maxTan);
    } catch (const std::exception& e) {
        const std::string thresholds = DotNetFormat::Format("({0}, {1}, {2})", satelliteLimit.value_or(0.0), solarLimit,
                                                            trackedLimit.value_or(0.0));
        const std::string message = DotNetFormat::Format(
            "SkyViewerScript.Update: tan: {0} stashTan: {1} minTan: {2} maxTan: {3} dstTan: {4} newTan: {5} "
            "MakeZoom: {6} thresholds: {7}",
            T, S, minTan, maxTan, OrNull(dstTan_debug), OrNull(newTan_debug), OrNull(MakeZoom_debug), thresholds);
        Metrics::CrashReportHelper::Log(message);
        Metrics::CrashReportHelper::LogException(e);
        Engine::Debug::LogError(message);
        // A NaN tangent would poison each later frame, so the view falls back to the widest field
        // and a NaN remainder to 0. B = T then asks for no zoom in this frame.
        if (std::isnan(T)) {
            innerUniversalFov_ = static_cast<float>(MaxFov);
            T = innerUniversalTan_ = std::tan(MaxFov / 2 * kDeg);
        }
        if (std::isnan(S)) S = 0.0;
        B = T;
    }
    // Z5: a fifth of the way to the clamped target each frame.
    const double D = RubberZoomStep * B + (1.0 - RubberZoomStep) * T;
    // Keeps T + S unchanged by the step. With T = 1, S = -0.5 and B = 0.5, D is 0.9 and S becomes
    // -0.4: the sum is still 0.5.
    S -= D - T;
    // Z6.
    if (D != T) {
        SetUniversalFieldOfView(2.0 * std::atan(D) / kDeg);
        // Pending drag shrinks or grows with the field, so it still covers about the same distance
        // on the screen after the zoom.
        deltaAngle_ *= D / T;
        mouseDelta_ *= D / T;
        if (!GyroScopeControlling()) ScreenPosKeeper::Apply(*this, jdUtc);
    }
    // Z7: past a limit with no finger down, a fifth of the excess goes each frame.
    if (!touched_) S = (1.0 - RubberZoomStep) * B + RubberZoomStep * std::clamp(B, minTan, maxTan) - D;
    stashTan_ = S;
    // Kept for the error message above, which therefore reports the target and result of the frame
    // before.
    dstTan_debug = B;
    newTan_debug = D;
    // Z8.
    UpdateObserverNearFar();
}

// Azimuth, in radians, by which the view must turn to keep the sky point at from under the finger
// at to. Both points are brought into the navigator's frame first, so azimuth is measured around
// the local vertical. toPI takes the short way over the seam: 179 minus -179 degrees becomes -2,
// not 358.
double SkyViewerScript::AzimuthShift(const QuaternionD& navigatorRotation, const Vector3D& from,
                                     const Vector3D& to) const {
    const QuaternionD toLocal = QuaternionD::Inverse(navigatorRotation);
    const Vector3D a = toLocal * EngineMathEx::ScreenToWorldPoint(from, rotation_, innerTan_);
    const Vector3D b = toLocal * EngineMathEx::ScreenToWorldPoint(to, rotation_, innerTan_);
    return MathEx::toPI(std::atan2(a.x, a.z) - std::atan2(b.x, b.z));
}

// Measured in the camera's own frame, so the navigator is not needed. With innerTan_ 0.5, a stroke
// from the screen centre to the middle of the top edge gives 0 - asin(0.447), about -26.6 degrees:
// dragging up lowers the view.
double SkyViewerScript::LiftShift(const Vector3D& from, const Vector3D& to) const {
    auto cameraY = [this](const Vector3D& p) {
        const double w = Width(), h = ScreenHeight();
        return Vector3D((2 * p.x - w) / h * innerTan_, (2 * p.y / h - 1) * innerTan_, 1).normalized().y;
    };
    return std::asin(cameraY(from)) - std::asin(cameraY(to));
}

// Turns the finger's last step into pending angles in deltaAngle_, x for azimuth and y for lift,
// then plays out part of them. It runs with or without a finger down, so inertia and the spring
// back from the zenith need no code of their own.
void SkyViewerScript::DragStep(const Vector3D& up, double jdUtc) {
    auto navigator = Nav();
    const QuaternionD R = navigator ? navigator->LookRotation(jdUtc) : QuaternionD::identity();
    // D1: what the last finger step moved under it, as azimuth and altitude.
    const Vector3D from(mousePos_.x - mouseDelta_.x, mousePos_.y, 1);
    const double a = AzimuthShift(R, from, mousePos_);
    const double l = LiftShift(mousePos_ - Vector3D(mouseDelta_.x, mouseDelta_.y, 0), mousePos_);
    // D2.
    mouseDelta_ *= SpeedDecrease;
    // D3.
    const double minStep = innerUniversalFov_ * kDeg * 0.0005;
    const double G = innerUniversalFov_ / 2 * kDeg;
    const double h = MathEx::RotationLiftOverHorizont(rotation_, R);
    // D4, D5: the view centre resists passing 89.99 degrees and springs back to it.
    const double c = std::clamp(l + h + deltaAngle_.y, -(LiftLimit + G), LiftLimit + G);
    const double E = std::fabs(c) - LiftLimit;
    double I = c - h - deltaAngle_.y;
    if (E > 0) {
        if (touched_) {
            // The resistance grows with the overshoot: at E = G/4 half of the change passes, from
            // G/2 on none.
            I *= 1.0 - std::min(1.0, 2.0 * E / G);
        } else {
            const double J = h > 0 ? LiftLimit : -LiftLimit;
            if (std::fabs(c - J) > minStep) {
                // Chosen so that the pending lift ends at 0.9c + 0.1J: an overshoot of 0.1 radians
                // becomes 0.09 in the next frame. Once it is below minStep the branch after this
                // one aims exactly at the limit, which ends the approach.
                I = 0.9 * c + 0.1 * J - h - deltaAngle_.y;
            } else {
                deltaAngle_.y = J - h;
                I = 0;
            }
        }
    }
    // D6: near the pole the azimuth turns slower.
    const Vector3D pole = EngineMathEx::WorldToScreenPoint(h > 0 ? up : -up, rotation_, innerTan_);
    double k = 1.0;
    if (pole.z > 0) {
        const double dist = std::hypot(pole.x - mousePos_.x, pole.y - mousePos_.y);
        // With the pole a quarter of the shorter screen side from the finger, k is 0.5; from half
        // a side on it is 1. Without this a small stroke close to the pole would spin the view,
        // since azimuth changes fast there. A pole behind the camera leaves k at 1.
        k = MathEx::clamp01(2.0 * dist / std::min(Width(), ScreenHeight()));
    }
    deltaAngle_.x = MathEx::toPI(deltaAngle_.x + a * k);
    deltaAngle_.y += I;
    // D7: a tenth of what is pending each frame, all of it once it is small.
    Vector3D step = deltaAngle_;
    if (deltaAngle_.magnitude() > minStep) {
        step = deltaAngle_ * RubberRotationStep;
        deltaAngle_ -= step;
    } else {
        deltaAngle_ = Vector3D();
    }
    // The right-hand turn applies first: lift about the camera's own sideways axis, then azimuth
    // about the sky's up, which leaves the lift just reached unchanged.
    QuaternionD rotation =
        QuaternionD::AngleAxis(step.x, up) * QuaternionD::AngleAxis(step.y, rotation_ * Vector3D(-1, 0, 0)) * rotation_;
    // D8.
    if (mouseDelta_.magnitude() < 0.005) ScreenPosKeeper::Apply(*this, jdUtc, rotation);
    // D9: out of sensor mode, stand upright again around the selection or the centre.
    if (gyroStop_.processing) {
        // gyroStop_.current runs from the camera's tilted up to the true one, so solving the
        // rotation with it levels the view gradually. The point held still is the selected object
        // where it stands on screen, or else the view centre.
        const Vector3D u = gyroStop_.current.normalized();
        Vector3D w = rotation * Vector3D::forward();
        Vector3D at(0, 0, 1);
        if (auto selected = Sky::DezOdirBase::SelectedObject(); selected && navigator) {
            const Vector3D direction = selected->GetDirection(position_, jdUtc, *navigator);
            const Vector3D p = WorldToScreenCenteredPoint(direction);
            if (InScreen(p)) {
                w = direction;
                at = p;
            }
        }
        rotation = ScreenPosKeeper::RotationByDirAndScreen(*this, jdUtc, w, at, u, innerTan_);
    }
    SetRotation(rotation);
}

} // namespace Morvane::Noctilo
