/*
 * Answers the trajectory engine's questions about a viewer from an ordinary interface camera, with
 * substitutes when the camera, time data, navigator or zero-point object is missing. Position,
 * zero point and depth range can be overridden from outside, and those overrides win over the
 * camera. Field-of-view values come in two forms: the camera's vertical angle, and a universal
 * angle that spans the longer screen side; the static helpers convert between them. Paths reach
 * the scene unchanged apart from narrowing to single precision, so date and mode arguments have no
 * effect on the mapping.
 */
#include "app/Interface/VuvOvedPanel/Graph/NaturalViewer.h"

#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
// Without a camera, height and width both answer 1080, so the aspect is 1 and the universal angle
// equals the resting 60°.
constexpr double kRestingFov = 60.0;
constexpr double kRestingHeight = 1080.0;

Vector3D ToDouble(const Engine::Vector3& v) { return Vector3D(v.x, v.y, v.z); }
} // namespace

NaturalViewer::NaturalViewer(Engine::Camera* mainCamera, const Sky::ITimeData* timeData,
                             std::shared_ptr<Sky::SkyObject> earth, std::shared_ptr<Sky::INavigator> navigator)
    : mainCamera_(mainCamera), timeData_(timeData), earth_(std::move(earth)), navigator_(std::move(navigator)) {}

// Scales the half angle's tangent, not the angle, because extent on the screen grows with the
// tangent. A universal 90° at h2w 0.5 gives 2·atan(1 · 0.5), about 53.13°. On a square or portrait
// screen the height is already the longer side, so the angle passes through.
double NaturalViewer::cameraFOVbyUniversal(double universalFOV, double h2w) {
    if (h2w < 1) return 2 * std::atan(std::tan(universalFOV / 2 * kDegToRad) * h2w) * kRadToDeg;
    return universalFOV;
}

// Inverse of cameraFOVbyUniversal for the same h2w: 53.13° at 0.5 returns to 90°. Both must branch
// on the same condition or a round trip would change the angle.
double NaturalViewer::universalFOVbyCamera(double cameraFOV, double h2w) {
    if (h2w < 1) return 2 * std::atan(std::tan(cameraFOV / 2 * kDegToRad) / h2w) * kRadToDeg;
    return cameraFOV;
}

// A screen width of 0 answers 1.0, which avoids the division and leaves angles unconverted.
static double ScreenH2W() {
    const int w = Engine::Screen::width();
    return w > 0 ? double(Engine::Screen::height()) / w : 1.0;
}

// Uses the whole screen's aspect, whereas UniversalFOV() uses the pixel size of the camera itself.
double NaturalViewer::cameraFOVbyUniversal(double universalFOV) {
    return cameraFOVbyUniversal(universalFOV, ScreenH2W());
}
double NaturalViewer::universalFOVbyCamera(double cameraFOV) { return universalFOVbyCamera(cameraFOV, ScreenH2W()); }
double NaturalViewer::cameraTanByUniversal(double universalTan, double h2w) {
    return std::min(h2w, 1.0) * universalTan;
}
// Scale 1/28 gives a tangent of 0.5 and so about 53.13°; larger scales mean narrower views.
double NaturalViewer::FovByScale(double scale) { return 2 * std::atan(std::exp2(-28 * scale)) * kRadToDeg; }
// Inverse of FovByScale. Angles above 90° give negative scales, and an angle of 0 gives infinity,
// since the logarithm of 0 is taken.
double NaturalViewer::ScaleByFov(double fov) { return std::log2(std::tan(fov / 2 * kDegToRad)) / -28; }

double NaturalViewer::Jd() const { return timeData_ ? timeData_->Jd() : 0.0; }

Vector3D NaturalViewer::Position() const {
    if (GetPosition) return GetPosition();
    return mainCamera_ ? ToDouble(mainCamera_->transform()->position()) : Vector3D::zero();
}

// The object's own position is asked for relative to the origin, at the current date, or at date 0
// when there is no time data.
Vector3D NaturalViewer::ZeroPoint() const {
    if (GetZeroPoint) return GetZeroPoint();
    return earth_ ? earth_->GetPosition(Jd(), Vector3D::zero()) : Vector3D::zero();
}

QuaternionD NaturalViewer::Rotation() const {
    if (!mainCamera_) return QuaternionD::identity();
    const Engine::Quaternion q = mainCamera_->transform()->rotation();
    return QuaternionD(q.x, q.y, q.z, q.w);
}

Vector3D NaturalViewer::Forward() const {
    return mainCamera_ ? ToDouble(mainCamera_->transform()->forward()) : Vector3D(0, 0, 1);
}
Vector3D NaturalViewer::Up() const {
    return mainCamera_ ? ToDouble(mainCamera_->transform()->up()) : Vector3D(0, 1, 0);
}

double NaturalViewer::FieldOfView() const { return mainCamera_ ? mainCamera_->fieldOfView() : kRestingFov; }

double NaturalViewer::Height() const { return mainCamera_ ? mainCamera_->pixelHeight() : kRestingHeight; }
double NaturalViewer::Width() const { return mainCamera_ ? mainCamera_->pixelWidth() : kRestingHeight; }

double NaturalViewer::UniversalFOV() const {
    const double w = Width();
    return universalFOVbyCamera(FieldOfView(), w > 0 ? Height() / w : 1.0);
}

// As the sky camera does: the half angle goes through single precision first.
double NaturalViewer::UniversalTan() const { return std::tan(static_cast<float>(UniversalFOV() / 2 * kDegToRad)); }
double NaturalViewer::Tan() const { return std::tan(FieldOfView() / 2 * kDegToRad); }
double NaturalViewer::UniversalCos() const { return std::cos(FieldOfView() / 2 * kDegToRad); }
// The pair is read as near first, far second; FarMNear() goes through both getters and so follows
// the override too.
double NaturalViewer::Near() const {
    if (NearFar) return NearFar->first;
    return mainCamera_ ? mainCamera_->nearClipPlane() : 0.3;
}
double NaturalViewer::Far() const {
    if (NearFar) return NearFar->second;
    return mainCamera_ ? mainCamera_->farClipPlane() : 1000.0;
}
double NaturalViewer::FarMNear() const { return Far() - Near(); }
// The longer side in pixels, the one the universal angle spans.
double NaturalViewer::UniversalHeight() const { return std::max(Height(), Width()); }

// The projection receives rotation, tangent and height but not Position(), so moving the viewer
// doesn't change the result.
Vector3D NaturalViewer::WorldToScreenCenteredPoint(const Vector3D& world) const {
    return MathLib::MathEx::WorldToScreenCenteredPoint(world, Rotation(), Tan(), Height());
}
Vector3D NaturalViewer::WorldToScreenCenteredPoint(const Vector3D& world, double /*jd*/) const {
    return WorldToScreenCenteredPoint(world);
}

// Objects that are not solar bodies make the cast null and count with radius 0, so their size
// rests on the minimum applied at the end. The object's position is taken through the navigator if
// there is one, else against the zero point.
float NaturalViewer::PixelSize(Sky::SkyObject& object, double jdUtc) const {
    auto* body = dynamic_cast<Sky::SolarObject*>(&object);
    const Vector3D where = navigator_ ? object.GetPosition(jdUtc, *navigator_) : object.GetPosition(jdUtc, ZeroPoint());
    const double radius = body ? SurfaceRadius(*body, jdUtc) : 0.0;
    const float size = Sky::SkyUtils::PixelSizeByRadius(Height(), Tan(), radius, (where - Position()).magnitude());
    return std::max(size, Sky::SolarObjectExtensions::MinAllowablePixelSize(body));
}

double NaturalViewer::SurfaceRadius(Sky::SolarObject& object, double /*jdUtc*/) const {
    return object.SurfaceRadiusAtMaximalZoom() * object.currentRadiusScale;
}

// With no observer to measure from, the widest view of 90° is the answer.
double NaturalViewer::TargetFov(Sky::SkyObject& object) const {
    if (!navigator_) return MaxFOV();
    return object.TargetFov(Position(), Jd(), *navigator_);
}

// The level depends on type and id alone, not on distance or date. The id is compared just for
// planets, so a body of another type with the same id isn't caught by the first test.
int NaturalViewer::LODNumber(Sky::SolarObject& body, double /*jdUtc*/) const {
    const auto type = body.type();
    if (type == Sky::SkyObjectType::Planet && body.id() == 3) return 5;
    if (type == Sky::SkyObjectType::Mission || type == Sky::SkyObjectType::Satellite) return 2;
    return 1;
}

// Narrowing to float costs precision for large coordinates: near 2,460,000 neighbouring floats are
// 0.25 apart. Keep path coordinates small where fine detail matters.
Engine::Vector3 NaturalViewer::AstroToScene(const Vector3D& astroPos, bool, bool) const {
    return Engine::Vector3(static_cast<float>(astroPos.x), static_cast<float>(astroPos.y),
                           static_cast<float>(astroPos.z));
}
Engine::Vector3 NaturalViewer::AstroToScene(const Vector3D& astroPos, double, bool, bool) const {
    return AstroToScene(astroPos, false, false);
}
// Components are passed in x, y, z, w order on both sides.
Engine::Quaternion NaturalViewer::AstroToScene(const QuaternionD& astroRot, bool) const {
    return Engine::Quaternion(static_cast<float>(astroRot.x), static_cast<float>(astroRot.y),
                              static_cast<float>(astroRot.z), static_cast<float>(astroRot.w));
}
Engine::Quaternion NaturalViewer::AstroToScene(const QuaternionD& astroRot, double, bool) const {
    return AstroToScene(astroRot, false);
}

} // namespace Morvane::Noctilo
