/*
 * Holds the sky view's rotation, position and field of view, hands them to the scene's cameras,
 * and answers how large and how detailed an object appears and whether it is on screen. The three
 * field setters convert between scale, universal field (across the longer screen side) and camera
 * field (vertical), then meet in SetFieldOfViewOfCameras. SetRotation and SetPosition, like a
 * change of field, also place the observer camera anew. The measures use the tangents and the
 * inverse rotation cached by those setters. PixelSize, IsVisible and SurfaceRadius go through the
 * frame caches, while their Get counterparts compute directly.
 */
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/PlanetrailPixelSize.h"
#include "app/Objects/Sky/States.h"

#include "app/Objects/Sky/ISkySensors.h"
#include "app/Objects/Sky/InfoState.h"
#include "common/Utils.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Objects/StaticObject.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double Width() { return Engine::Screen::width(); }
double ScreenHeight() { return Engine::Screen::height(); }

} // namespace

double SkyViewerScript::MinFov() { return FovByScale(1.0); }

void SkyViewerScript::LateUpdate() {
    caches_.Sweep();
    // On its way somewhere the view keeps the full rate; otherwise the rate
    // follows how fast the picture moves, the clock's drift included.
    if (IsAnimating() || GyroScopeControlling() || deltaAngle_.magnitude() > 0 ||
        (infoState_ && infoState_->IsAnimating))
        Engine::FrameDemand::KeepFullRate();
    const double speed = motion_.Step({rotation_, innerTan_, Height(), UniversalHeight() / 2.0, Jd()},
                                      Engine::Time::unscaledDeltaTime());
    // Cameras switched off (a screen over the sky) show nothing of it.
    if (!StarCamera || CamerasActive()) Engine::FrameDemand::Drift(speed);
}

void SkyViewerScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyViewerScript>("Morvane.Noctilo.SkyViewerScript")
        .Field("StarCamera", &SkyViewerScript::StarCamera)
        .Field("ObserverCamera", &SkyViewerScript::ObserverCamera)
        .Field("GalaCamera", &SkyViewerScript::GalaCamera)
        .Field("AmbientCamera", &SkyViewerScript::AmbientCamera)
        .Field("ConstellationCamera", &SkyViewerScript::ConstellationCamera)
        .Field("HorizonMaskCamera", &SkyViewerScript::HorizonMaskCamera);
}

SkyViewerScript::SkyViewerScript() {
    innerUniversalCos_ = std::cos(MaxFov / 2 * kDeg);
    innerUniversalTan_ = std::tan(MaxFov / 2 * kDeg);
    innerTan_ = innerUniversalTan_;
}

// Scale is logarithmic in the half-field tangent: 0 gives 90 degrees, and each 1/28 more halves
// the tangent, down to about 4.3e-7 degrees at scale 1.
float SkyViewerScript::FovByScale(double scale) {
    return static_cast<float>(2.0 * std::atan(std::exp2(-28.0 * scale)) / kDeg);
}

float SkyViewerScript::ScaleByFov(double fov) {
    return static_cast<float>(std::log2(std::tan(fov / 2 * kDeg)) / -28.0);
}

// The camera field is vertical, so in portrait both fields agree and in landscape the tangent
// shrinks by h / w: 90 degrees on 1920 by 1080 becomes 2 * atan(0.5625), about 58.7.
double SkyViewerScript::CameraFovByUniversal(double u) {
    const double w = Width(), h = ScreenHeight();
    if (h >= w) return u;
    return 2.0 * std::atan(std::tan(u / 2 * kDeg) * h / w) / kDeg;
}

double SkyViewerScript::UniversalFovByCamera(double c) {
    const double w = Width(), h = ScreenHeight();
    if (h >= w) return c;
    return 2.0 * std::atan(std::tan(c / 2 * kDeg) * w / h) / kDeg;
}

void SkyViewerScript::SetUniversalFieldOfView(double v) {
    // The negated test also turns away NaN, which would otherwise spread into the tangents and
    // matrices.
    if (!(v > 0.0) || !std::isfinite(v)) return;
    // Both universal values are stored before the cameras are set, because SetFieldOfViewOfCameras
    // derives the universal tangent from the one and reports the other.
    innerUniversalFov_ = static_cast<float>(v);
    innerScale_ = ScaleByFov(v);
    SetFieldOfViewOfCameras(CameraFovByUniversal(v));
}

void SkyViewerScript::SetScale(double s) {
    if (!std::isfinite(s)) return;
    innerScale_ = static_cast<float>(s);
    innerUniversalFov_ = FovByScale(s);
    SetFieldOfViewOfCameras(CameraFovByUniversal(innerUniversalFov_));
}

void SkyViewerScript::SetFieldOfView(double c) {
    if (!(c > 0.0) || !std::isfinite(c)) return;
    innerUniversalFov_ = static_cast<float>(UniversalFovByCamera(c));
    innerScale_ = ScaleByFov(innerUniversalFov_);
    SetFieldOfViewOfCameras(c);
}

void SkyViewerScript::SetFieldOfViewOfCameras(double c) {
    const float field = static_cast<float>(c);
    // Compared after narrowing to float, so a change too small for the cameras touches none of
    // them and does not call OnScaleChanged.
    if (field == starFov_) return;
    starFov_ = field;
    innerUniversalCos_ = std::cos(innerUniversalFov_ / 2.0 * kDeg);
    innerUniversalTan_ = std::tan(innerUniversalFov_ / 2.0 * kDeg);
    innerTan_ = std::tan(field / 2.0 * kDeg);
    if (StarCamera) StarCamera->SetFieldOfView(field);
    // Reads innerTan_, so it comes after the tangents.
    SetStarCamera(rotation_);
    for (const Engine::Ref<Engine::Camera>& camera : {ObserverCamera, ConstellationCamera, AmbientCamera})
        if (camera) camera->SetFieldOfView(field);
    if (GalaCamera) GalaCamera->SetFieldOfView(std::max(field, 0.001f));
    if (HorizonMaskCamera && ObserverCamera) HorizonMaskCamera->SetFieldOfView(ObserverCamera->fieldOfView());
    // The field helps decide whether a tracked body holds the origin, so the camera's place can
    // change with zoom alone.
    PlaceObserverCamera();
    if (OnScaleChanged) OnScaleChanged(innerScale_);
}

void SkyViewerScript::SetStarCamera(const MathLib::QuaternionD& q) {
    const double t = innerTan_, w = Width(), h = ScreenHeight();
    Engine::Matrix4x4 p = Engine::Matrix4x4::zero();
    p(0, 0) = static_cast<float>(w > 0 ? h / (w * t) : 1.0 / t);
    p(1, 1) = static_cast<float>(1.0 / t);
    // With the -1 in the last row, these two give depth 0 at distance 0.1 and depth 1 at distance
    // 2.
    p(2, 2) = -20.0f / 19.0f;
    p(2, 3) = -2.0f / 19.0f;
    p(3, 2) = -1.0f;
    starProjection_ = p;
    const MathLib::Vector3D right = q * MathLib::Vector3D(1, 0, 0), up = q * MathLib::Vector3D(0, 1, 0),
                            forward = q * MathLib::Vector3D(0, 0, 1);
    Engine::Matrix4x4 v = Engine::Matrix4x4::identity();
    // The rows are the rotated axes, which makes the matrix the inverse rotation; forward is
    // negated because camera space looks along -z. There is no translation, so moving the observer
    // does not shift the stars.
    const MathLib::Vector3D rows[3] = {right, up, forward * -1.0};
    for (int r = 0; r < 3; ++r) {
        v(r, 0) = static_cast<float>(rows[r].x);
        v(r, 1) = static_cast<float>(rows[r].y);
        v(r, 2) = static_cast<float>(rows[r].z);
    }
    starWorldToCamera_ = v;
    if (StarCamera) {
        StarCamera->transform()->SetRotation(static_cast<Engine::Quaternion>(q));
        StarCamera->SetProjectionMatrix(p);
        StarCamera->SetWorldToCameraMatrix(v);
    }
}

void SkyViewerScript::SetRotation(const MathLib::QuaternionD& value) {
    // Unit length matters because the inverse and the star matrix rows are built from it; rounding
    // in a long chain of multiplied rotations would otherwise distort the picture.
    rotation_ = value.normalized();
    inversedRotation_ = MathLib::QuaternionD::Inverse(rotation_);
    SetStarCamera(rotation_);
    const Engine::Quaternion single = static_cast<Engine::Quaternion>(rotation_);
    for (const Engine::Ref<Engine::Camera>& camera :
         {ObserverCamera, GalaCamera, ConstellationCamera, AmbientCamera, HorizonMaskCamera})
        if (camera) camera->transform()->SetRotation(single);
    direction_ = rotation_ * MathLib::Vector3D(0, 0, 1);
    PlaceObserverCamera();
}

void SkyViewerScript::SetPosition(const MathLib::Vector3D& value) {
    position_ = value;
    PlaceObserverCamera();
    if (!ObserverCamera) return;
    // Read back after placing, so the other two layers sit where the observer camera does; without
    // a tracked body at the origin that is zero.
    const Engine::Vector3 local = ObserverCamera->transform()->localPosition();
    for (const Engine::Ref<Engine::Camera>& camera : {ConstellationCamera, AmbientCamera})
        if (camera) camera->transform()->SetLocalPosition(local);
    // The near layers are drawn only while the observer is close to the scene origin.
    auto show = [&](const Engine::Ref<Engine::Camera>& camera, float within) {
        if (!camera) return;
        const bool active = local.magnitude() <= within;
        if (camera->sceneObject()->activeSelf() != active) camera->sceneObject()->SetActive(active);
    };
    show(AmbientCamera, 2.0f);
    show(ConstellationCamera, 400.0f);
}

MathLib::Vector3D SkyViewerScript::ObserverCameraPos() const {
    // Zero unless a tracked body holds the origin; then the observer is offset from the body
    // instead. Position (10, 0, 0) with the body at (7, 0, 0) and no rotation gives (3, 0, 0).
    if (auto origin = TrackedBodyOrigin()) return inversedRotation_ * (position_ - *origin);
    return MathLib::Vector3D();
}

void SkyViewerScript::PlaceObserverCamera() {
    if (!ObserverCamera) return;
    const MathLib::Vector3D p = ObserverCameraPos();
    ObserverCamera->transform()->SetLocalPosition(
        Engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)));
}

// SetCamerasActive switches the cameras together, so the star camera, which nothing else here
// switches, stands for them.
bool SkyViewerScript::CamerasActive() const { return StarCamera && StarCamera->sceneObject()->activeSelf(); }

void SkyViewerScript::SetCamerasActive(bool active) {
    for (const Engine::Ref<Engine::Camera>& camera :
         {StarCamera, ObserverCamera, GalaCamera, AmbientCamera, ConstellationCamera, HorizonMaskCamera})
        if (camera) camera->sceneObject()->SetActive(active);
}

double SkyViewerScript::LODCoef(double pixelSize, float minLOD, float maxLOD) const {
    // Level 0 starts at 32 pixels and each doubling adds one: 256 pixels give log2(512) - 6 = 3,
    // or 0.75 between limits 0 and 4. A size of 0 gives minus infinity, which the clamp turns into
    // minLOD. The limits must differ, as their difference is the divisor.
    const double v = std::log2(2.0 * std::min(UniversalHeight(), pixelSize)) - 6.0;
    return (std::clamp(v, double(minLOD), double(maxLOD)) - minLOD) / (maxLOD - minLOD);
}

std::optional<MathLib::Vector3D> SkyViewerScript::TrackedBodyOrigin() const {
    // When set, this callback decides alone, even when it answers that there is no origin.
    if (TrackedOrigin) return TrackedOrigin();
    // Only a measured body can hold the origin, and only on the clock's date.
    if (!PixelSizeMeasure || !ClockJd) return std::nullopt;
    auto tracked = TrackedObject();
    auto navigator = Nav();
    const double jd = Jd();
    if (!tracked || !navigator || !BadCaseRendering(tracked.get(), jd)) return std::nullopt;
    return tracked->GetPosition(jd, *navigator);
}

MathLib::Vector3D SkyViewerScript::ObserverSpaceOrigin() const {
    // ObserverCameraPos measures from the same body; if the two used different origins, the camera
    // and the objects placed by AstroToScene would no longer line up.
    if (auto origin = TrackedBodyOrigin()) return *origin;
    return position_;
}

Engine::Vector3 SkyViewerScript::AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                              bool ignoreViewerPosition) const {
    // The subtraction is done in double and narrowed to float last: astronomical distances in
    // float would lose the small offsets near the origin.
    MathLib::Vector3D p = ignoreViewerPosition ? astroPos : astroPos - ObserverSpaceOrigin();
    if (fixedCameraMode) p = inversedRotation_ * p;
    return Engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

Engine::Quaternion SkyViewerScript::AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const {
    return static_cast<Engine::Quaternion>(fixedCameraMode ? inversedRotation_ * astroRot : astroRot);
}

MathLib::Vector3D SkyViewerScript::SceneToAstro(const MathLib::Vector3D& scenePos, bool fixedCameraMode,
                                                bool ignoreViewerPosition) const {
    // Undoes AstroToScene in reverse order: first the rotation, then the origin.
    MathLib::Vector3D p = fixedCameraMode ? rotation_ * scenePos : scenePos;
    return ignoreViewerPosition ? p : p + ObserverSpaceOrigin();
}

MathLib::QuaternionD SkyViewerScript::SceneToAstro(const MathLib::QuaternionD& sceneRot, bool fixedCameraMode) const {
    return fixedCameraMode ? rotation_ * sceneRot : sceneRot;
}

MathLib::Vector3D SkyViewerScript::WorldToScreenCenteredPoint(const MathLib::Vector3D& direction) const {
    const MathLib::Vector3D c = inversedRotation_ * direction;
    // The returned z is a flag, 1 in front and -1 behind, not a depth; x and y are pixels from the
    // screen centre. For height 1080 and tangent 1, k is 540, so (0.5, 0, 1) in camera space lands
    // at x = 270.
    if (c.z <= 0.0) return MathLib::Vector3D(0, 0, -1);
    const double k = ScreenHeight() / 2.0 / innerTan_;
    return MathLib::Vector3D(c.x / c.z * k, c.y / c.z * k, 1.0);
}

bool SkyViewerScript::InScreen(const MathLib::Vector3D& p) {
    return p.z > 0 && std::fabs(p.x) < Engine::Screen::width() / 2 && std::fabs(p.y) < Engine::Screen::height() / 2;
}

bool SkyViewerScript::GetVisibility(const MathLib::Vector3D& direction, double s) const {
    const MathLib::Vector3D p = WorldToScreenCenteredPoint(direction);
    // Doubled so that s acts as a diameter: on a width of 1000, a centre at x = 520 with size 50
    // gives 1040 - 1000 = 40, less than 50, so its edge still shows.
    return p.z > 0 && 2.0 * std::fabs(p.x) - Width() < s && 2.0 * std::fabs(p.y) - ScreenHeight() < s;
}

bool SkyViewerScript::GetFastVisibility(const MathLib::Vector3D& direction) const {
    // A cone test around the view direction: no projection, and no allowance for the object's own
    // size.
    return MathLib::Vector3D::Dot(direction_, direction.normalized()) >= innerUniversalCos_;
}

int SkyViewerScript::LODByPixelSize(double a) {
    // Below one pixel b would be 0 and its logarithm infinite.
    if (a < 1.0) return 0;
    // Before the clamp, 100 makes b 200, which lies nearer 256 than 128 and gives 8 - 6 = 2; 48
    // makes b 96, a tie that goes up to 128 and gives 1.
    const double b = 2.0 * std::floor(a);
    // The nearer of the two powers of two round b, the upper one on a tie.
    const double lower = std::exp2(std::floor(std::log2(b))), upper = lower * 2.0;
    const double p = b - lower < upper - b ? lower : upper;
    return std::clamp(static_cast<int>(std::lround(std::log2(p))) - 6, 0, MAX_LODS);
}

int SkyViewerScript::LODNumber(Sky::SolarObject& body, double jdUtc) {
    const auto same = [&](const std::shared_ptr<Sky::SkyObject>& o) {
        return o && Sky::SkyObject::AreObjectsEqual(o.get(), &body);
    };
    // The selected object and those of the info view keep this size, half the longer screen side,
    // whatever their real distance.
    double a = UniversalHeight() / 2.0;
    const bool shown = infoState_ && (same(infoState_->InfoObject) || same(infoState_->PrevInfoObject));
    if (!same(Sky::DezOdirBase::SelectedObject()) && !shown) {
        auto navigator = Nav();
        // A callback may supply the distance; when it has none, it is measured from the
        // navigator's position and not from position_.
        std::optional<double> distance = TargetDistance ? TargetDistance(body) : std::nullopt;
        if (!distance && navigator)
            distance = (body.GetPosition(jdUtc, *navigator) - navigator->Position(jdUtc)).magnitude();
        // TargetFov looks ahead to the end of a running zoom in, so the level is chosen for the
        // closer picture.
        const double t = std::tan(TargetFov(&body) * MathLib::MathEx::Deg2Rad / 2.0);
        a = distance && *distance > 0.0 && t > 0.0
                ? Sky::SkyUtils::PixelSizeByRadius(Height(), t, GetSurfaceRadius(body, jdUtc), *distance)
                : 0.0;
    }
    return LODByPixelSize(a);
}

double SkyViewerScript::Height() const { return ObserverCamera ? ObserverCamera->pixelHeight() : ScreenHeight(); }

double SkyViewerScript::UniversalHeight() const {
    return ObserverCamera ? std::max(ObserverCamera->pixelWidth(), ObserverCamera->pixelHeight())
                          : std::max(Width(), ScreenHeight());
}

// Without a clock nothing is cached: no date counts as now.
double SkyViewerScript::NowOr(double) const { return NowJd ? NowJd() : std::numeric_limits<double>::quiet_NaN(); }

std::shared_ptr<Sky::INavigator> SkyViewerScript::Nav() const {
    return Navigator ? Navigator() : Sky::DezOdirBase::Navigator();
}

float SkyViewerScript::PixelSize(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc) {
    if (!object) return 0.0f;
    return caches_.PixelSize(object, jdUtc, NowOr(jdUtc), static_cast<long>(Engine::Time::frameCount()),
                             [&] { return GetPixelSize(*object, jdUtc); });
}

bool SkyViewerScript::IsVisible(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc) {
    if (!object) return false;
    return caches_.Visible(object, jdUtc, NowOr(jdUtc), static_cast<long>(Engine::Time::frameCount()),
                           [&] { return GetVisible(*object, jdUtc); });
}

double SkyViewerScript::SurfaceRadius(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc) {
    if (!object) return 0.0;
    return caches_.SurfaceRadius(object, jdUtc, NowOr(jdUtc), static_cast<long>(Engine::Time::frameCount()),
                                 [&] { return GetSurfaceRadius(*object, jdUtc); });
}

bool SkyViewerScript::IsNeeded(const Sky::SkyObject& object) const {
    // The Sun and the Moon are always worth drawing; the info view's objects come with it.
    if (object.type() == Sky::SkyObjectType::Planet && (object.id() == 0 || object.id() == 31)) return true;
    if (!infoState_) return false;
    const auto same = [&](const std::shared_ptr<Sky::SkyObject>& o) {
        return o && Sky::SkyObject::AreObjectsEqual(o.get(), &object);
    };
    // The previous object counts while the change from it is animating, and no longer.
    return (infoState_->IsInfoMode && same(infoState_->InfoObject)) ||
           (infoState_->IsAnimating && (same(infoState_->InfoObject) || same(infoState_->PrevInfoObject)));
}

bool SkyViewerScript::GetVisible(Sky::SkyObject& object, double jdUtc) {
    // Comes first, so needed objects count as visible even off screen or without a navigator.
    if (IsNeeded(object)) return true;
    auto navigator = Nav();
    if (!navigator) return false;
    const double s = GetPixelSize(object, jdUtc);
    if (!(s > 0.0)) return false;
    return GetVisibility(object.GetDirection(position_, jdUtc, *navigator), s);
}

float SkyViewerScript::GetPixelSize(Sky::SkyObject& object, double jdUtc) {
    // A planetrail size above 0 wins over the rules below; otherwise they apply.
    if (States::isPlanetrailMode && PlanetrailPixelSize())
        if (const float sprite = PlanetrailPixelSize()(object); sprite > 0) return sprite;
    if (object.type() == Sky::SkyObjectType::Star) return StarPixelSize ? StarPixelSize(object) : 0.0f;
    if (auto* constellation = dynamic_cast<const Sky::Constellation*>(&object))
        return Sky::SkyUtils::PixelSizeByRadius(Height(), innerTan_, constellation->RadiusInScene(), 40.0);
    // Pixels per degree times the diameter: 1080 pixels over 60 degrees is 18, so half a degree
    // gives 9.
    if (auto* dso = dynamic_cast<const Sky::DeepSpaceObject*>(&object))
        return starFov_ > 0.0f ? static_cast<float>(Height() / starFov_ * dso->AngularDiameter()) : 0.0f;
    auto* body = dynamic_cast<Sky::SolarObject*>(&object);
    auto navigator = Nav();
    if (!body || !body->canBeShown || !navigator) return 0.0f;
    const double distance = (body->GetPosition(jdUtc, *navigator) - position_).magnitude();
    const float r = distance > 0.0 ? Sky::SkyUtils::PixelSizeByRadius(Height(), innerTan_,
                                                                      GetSurfaceRadius(object, jdUtc), distance)
                                   : 0.0f;
    const float m = Sky::SolarObjectExtensions::MinAllowablePixelSize(body);
    if (body->type() == Sky::SkyObjectType::Mission) return r >= m && IsNeeded(object) ? r : m;
    if (r >= m) return r;
    const bool planet = body->type() == Sky::SkyObjectType::Planet && !body->IsMoon;
    auto* comet = dynamic_cast<Sky::CometSolarObject*>(body);
    if (planet || (comet && comet->MayTailBeVisible(jdUtc)) || IsNeeded(object)) return m;
    // Small bodies fade in with zoom.
    return m * std::clamp(10.0f * innerScale_ - 1.0f, 0.0f, 1.0f);
}

double SkyViewerScript::GetSurfaceRadius(Sky::SkyObject& object, double jdUtc) {
    // Satellites and the seasonal object are drawn at their own radius.
    if (auto* satellite = dynamic_cast<Sky::Satellite*>(&object)) return satellite->SurfaceRadius();
    if (auto* santa = dynamic_cast<Sky::Santa*>(&object)) return santa->SurfaceRadius();
    auto* body = dynamic_cast<Sky::SolarObject*>(&object);
    if (!body) return 0.001;
    if (body->type() != Sky::SkyObjectType::Planet) return body->SurfaceRadiusAtMaximalZoom();
    auto navigator = Nav();
    if (!navigator) return body->Radius;
    const MathLib::Vector3D at = body->GetPosition(jdUtc, *navigator);
    const double R = body->Radius;
    double s = body->currentRadiusScale;
    if (IsNeeded(object)) s = std::max(s, 10.0);
    const double D = (at - (position_ + rotation_ * ObserverCameraPos())).magnitude();
    const double G = (at - navigator->Position(jdUtc)).magnitude();
    const double w = Width(), h = ScreenHeight();
    const double u = innerUniversalTan_, T = std::tan(MaxFov / 2.0 * kDeg);
    // The share of the half view at which the body is back to its true radius; 1920 by 1080 gives
    // 1 / (1.5 * 1.78), or 0.375, in either orientation.
    const double c = w > 0 && h > 0 ? 1.0 / (1.5 * std::max(w, h) / std::min(w, h)) : 1.0 / 1.5;
    // Guards the divisions by D and G below.
    if (!(D > 0.0) || !(G > 0.0)) return R;
    // a is the share of the half view the true radius fills now, g the share it would fill from
    // the navigator's position at MaxFov. k runs from 0 at a = g to 1 at a = c, so the result goes
    // from s times R to R as the body grows in view; past that the max keeps the true radius.
    const double a = R / (D * u), g = R / (G * T);
    const double k = c != g ? (a - g) / (c - g) : 0.0;
    return std::max(R, u * D * (c * k + g * s * (1.0 - k)));
}

bool SkyViewerScript::SolarFastVisibility(const std::shared_ptr<Sky::SolarObject>& object, double jdUtc) {
    auto navigator = Nav();
    if (!object || !object->canBeShown || !navigator) return false;
    if (!object->IsMoon) return GetFastVisibility(object->GetPosition(jdUtc, *navigator) - position_);
    // A moon must also have an orbit larger on screen than its smallest allowed size; below that
    // it would merge with its planet.
    if (!IsVisible(object, jdUtc)) return false;
    const double distance = (object->GetPosition(jdUtc, *navigator) - position_).magnitude();
    return distance > 0.0 && Sky::SkyUtils::PixelSizeByRadius(Height(), innerTan_, object->OrbitSize(jdUtc), distance) >
                                 Sky::SolarObjectExtensions::MinAllowablePixelSize(object.get());
}

// ---- Rig: clock, pose at a date, target field, scale animation ----

void SkyViewerScript::SetForward(const MathLib::Vector3D& direction) {
    auto navigator = Nav();
    const MathLib::Vector3D up = navigator ? navigator->Up(Jd()) : MathLib::Vector3D::up();
    SetRotation(MathLib::QuaternionD::LookRotation(direction, up));
}

MathLib::Vector3D SkyViewerScript::ZeroPoint() const {
    auto navigator = Nav();
    return navigator ? navigator->Center(Jd()) : MathLib::Vector3D();
}

MathLib::QuaternionD SkyViewerScript::InversedRotation(double jdUtc) const {
    auto navigator = Nav();
    if (!navigator) return inversedRotation_;
    // The view is taken relative to the navigator's frame now and applied to its frame at jdUtc,
    // so it keeps its direction within that frame while the date changes.
    const MathLib::QuaternionD relative = MathLib::QuaternionD::Inverse(navigator->LookRotation(Jd())) * rotation_;
    MathLib::QuaternionD carried = navigator->LookRotation(jdUtc) * relative;
    // Roll is levelled out except while the sensors are on.
    if (!(Sensors && Sensors->On())) carried = MathLib::QuaternionD::SetVertical(carried, navigator->Up(jdUtc));
    return MathLib::QuaternionD::Inverse(carried.normalized());
}

double SkyViewerScript::TargetFov(const Sky::SkyObject* object) const {
    // The minimum makes a zoom in count at its end and a zoom out at the present field, the
    // narrower one in both cases. The direction target's w holds a scale, and that flight counts
    // for the object it heads to.
    double field = starFov_;
    if (animatedDirection_.processing && object && Sky::SkyObject::AreObjectsEqual(object, targetObject_.get()))
        field = std::min(field, CameraFovByUniversal(FovByScale(animatedDirection_.target.w)));
    else if (animatedScale_.processing)
        field = std::min(field, CameraFovByUniversal(FovByScale(animatedScale_.target)));
    return field;
}

void SkyViewerScript::UnZoom(float universalFov) {
    const float scale = ScaleByFov(universalFov);
    if (!std::isfinite(scale)) return;
    // A second request only moves the end of the running one.
    if (animatedScale_.processing) animatedScale_.target = scale;
    else animatedScale_.StartAnimation(scale, innerScale_, MathLib::Curve::NonLinear, 0.5f);
}

// A body that passes can become the scene origin in TrackedBodyOrigin and gets tight clip planes
// in GetObserverNearFar, so changing these limits moves both.
bool SkyViewerScript::BadCaseRendering(Sky::SkyObjectType type, double universalFov, double pixelSize) {
    using T = Sky::SkyObjectType;
    const bool small = type == T::Asteroid || type == T::Comet || type == T::Dwarf;
    const bool satellite = type == T::Satellite;
    if (!(small && universalFov < 0.001) && !(satellite && universalFov < 0.03)) return false;
    return pixelSize > 20.0 * Utils::NotRoundedPixelScale(1);
}

bool SkyViewerScript::BadCaseRendering(const Sky::SkyObject* object, double jdUtc) const {
    if (!object || !PixelSizeMeasure) return false;
    const Sky::SkyObjectType type = object->type();
    // The pixel size is asked only of the kinds the rule can hold for.
    if (!BadCaseRendering(type, innerUniversalFov_, std::numeric_limits<double>::infinity())) return false;
    return BadCaseRendering(type, innerUniversalFov_, PixelSizeMeasure(*object, jdUtc));
}

void SkyViewerScript::GetObserverNearFar(const Sky::SkyObject* object, double jdUtc, float infoFade, double& nearPlane,
                                         double& farPlane) const {
    nearPlane = ObserverNearClipPlane;
    farPlane = ObserverFarClipPlane;
    if (!object || dynamic_cast<const Sky::StaticObject*>(object)) return;
    if (infoFade > 0.5f && innerUniversalFov_ > 0.3f) return;
    auto navigator = Nav();
    if (!navigator) return;
    using T = Sky::SkyObjectType;
    const T type = object->type();
    const double d = (const_cast<Sky::SkyObject*>(object)->GetPosition(jdUtc, *navigator) - position_).magnitude();
    const double b = type == T::Planet || type == T::Mission || type == T::Satellite ? 20.0 : 2.0;
    double c = 100000.0;
    if (BadCaseRendering(object, jdUtc)) {
        const bool small = type == T::Asteroid || type == T::Comet || type == T::Dwarf;
        const double radius = SurfaceRadiusMeasure ? SurfaceRadiusMeasure(*object, jdUtc) : 0.0;
        // Leaves a thin slice around the body: a satellite at d = 10 with radius 0.001 has c =
        // max(0.0001, 0.005), so the planes are 9.995 and 10.005. The d / 100000 term keeps them
        // apart when the radius is 0.
        c = std::max(d / 100000.0, (small ? 1.0 : 5.0) * radius);
    }
    // For a planet at d = 5, b is 20 and c is too large to matter, giving 0.25 and 100.
    nearPlane = std::max(d / b, d - c);
    farPlane = std::min(d * b, d + c);
}

void SkyViewerScript::UpdateObserverNearFar() {
    if (!ObserverCamera) return;
    double nearPlane = 0, farPlane = 0;
    GetObserverNearFar(TrackedObject().get(), Jd(), static_cast<float>(InfoFade()), nearPlane, farPlane);
    ObserverCamera->SetNearClipPlane(static_cast<float>(nearPlane));
    ObserverCamera->SetFarClipPlane(static_cast<float>(farPlane));
    // The mask camera takes the same planes, as it takes the same field, so both cover the same
    // depth range.
    if (HorizonMaskCamera) {
        HorizonMaskCamera->SetNearClipPlane(static_cast<float>(nearPlane));
        HorizonMaskCamera->SetFarClipPlane(static_cast<float>(farPlane));
    }
}

double SkyViewerScript::Near() const {
    return ObserverCamera ? ObserverCamera->nearClipPlane() : ObserverNearClipPlane;
}

double SkyViewerScript::Far() const { return ObserverCamera ? ObserverCamera->farClipPlane() : ObserverFarClipPlane; }

// Projects with a rotation and tangent given by the caller, so a pose other than the current one
// can be tried; WorldToScreenCenteredPoint uses the stored pose.
MathLib::Vector3D SkyViewerScript::ScreenCentered(const MathLib::Vector3D& direction,
                                                  const MathLib::QuaternionD& rotation, double tan) {
    return MathLib::MathEx::WorldToScreenCenteredPoint(direction, rotation, tan, ScreenHeight());
}

} // namespace Morvane::Noctilo
