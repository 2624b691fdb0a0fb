#pragma once
#include "app/Objects/Sky/ITouchController.h"
#include "app/Objects/Sky/SkyObjectCaches.h"
#include "app/Objects/Sky/ViewMotion.h"
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "math/AnimatedQuaternionD.h"
#include "math/AnimatedVector3D.h"
#include "math/AnimatedVector4D.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "math/Vector4D.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Data/SkyObjectType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Morvane::Sky {
class INavigator;
class SkyObject;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

struct CameraTarget;
class ICameraTargets;
class ISkySensors;
class InfoState;

// The sky camera rig: the zoom scale and the three forms of the field of view,
// the star camera's rotation-only matrices, the view rotation and observer
// position, screen projection, the astro <-> scene conversions and the size and
// level-of-detail measures the drawn layers ask. Astro coordinates are doubles in
// Earth radii; scene coordinates single precision about the scene origin. Screen
// quantities are pixels of Engine::Screen; screen-centred points have x right,
// y up and z = +1 in front, (0, 0, -1) behind. The cameras are optional: without
// them the rig still keeps and computes every value. Main thread only.
class SkyViewerScript : public Engine::Component, public ITouchController {
public:
    static constexpr double MaxFov = 90.0;
    static constexpr int MAX_LODS = 4;
    static constexpr double StarNearClipPlane = 0.1, StarFarClipPlane = 2.0;
    static constexpr double ObserverNearClipPlane = 0.03, ObserverFarClipPlane = 33554432.0;
    static constexpr double LiftLimit = 1.5706217938696971;
    static constexpr double LiftGap = 0.00017453292519943296;
    // The field of scale 1, about 4.2688682e-7 degrees.
    static double MinFov();
    // Degrees of universal field.
    static constexpr double NoSelectionLimit = 4.0, TrackingThreshold = 4.0, UntrackingThreshold = 15.0;
    static constexpr double RubberZoomStep = 0.2, SpeedDecrease = 0.9, RubberRotationStep = 0.1;
    // Animations of the sky view never step further than this in one frame, seconds.
    static constexpr float MaxAnimationStep = 0.025f;

    Engine::Ref<Engine::Camera> StarCamera;
    Engine::Ref<Engine::Camera> ObserverCamera;
    Engine::Ref<Engine::Camera> GalaCamera;
    Engine::Ref<Engine::Camera> AmbientCamera;
    Engine::Ref<Engine::Camera> ConstellationCamera;
    Engine::Ref<Engine::Camera> HorizonMaskCamera;
    // Raised after every field-of-view change with the zoom scale.
    std::function<void(float)> OnScaleChanged;

    SkyViewerScript();
    // The six cameras by reference, as the sky scene's data gives them.
    static void RegisterComponentType();

    // Degrees of a zoom scale and back: 2 atan(2^(-28 s)).
    static float FovByScale(double scale);
    static float ScaleByFov(double fovDegrees);
    // The universal field spans the longer screen side, the camera field the height.
    static double CameraFovByUniversal(double universalDegrees);
    static double UniversalFovByCamera(double cameraDegrees);

    float FieldOfView() const { return starFov_; }
    void SetFieldOfView(double cameraDegrees);
    float UniversalFieldOfView() const { return innerUniversalFov_; }
    void SetUniversalFieldOfView(double degrees);
    float Scale() const { return innerScale_; }
    void SetScale(double scale);
    void RefreshFov() { SetUniversalFieldOfView(innerUniversalFov_); }
    double Tan() const { return innerTan_; }
    double UniversalTan() const { return innerUniversalTan_; }
    double UniversalCos() const { return innerUniversalCos_; }

    const MathLib::QuaternionD& Rotation() const { return rotation_; }
    void SetRotation(const MathLib::QuaternionD& rotation);
    const MathLib::Vector3D& Position() const { return position_; }
    void SetPosition(const MathLib::Vector3D& position);
    const MathLib::Vector3D& Forward() const { return direction_; }
    // Looks along the direction, upright to the navigator's zenith at the clock's date.
    void SetForward(const MathLib::Vector3D& direction);
    MathLib::Vector3D Up() const { return rotation_ * MathLib::Vector3D(0, 1, 0); }
    // The star camera node's own flag; setting it switches all six camera nodes.
    bool CamerasActive() const;
    void SetCamerasActive(bool active);
    // The observer camera's local position: zero, or the observer seen from a
    // tracked body that holds the scene origin (so a tiny close body keeps its
    // single-precision digits).
    MathLib::Vector3D ObserverCameraPos() const;
    // The star camera's matrices as last built: near 0.1 / far 2 with depth 0..1,
    // and the view rotation only, so stars draw round the camera wherever it is.
    const Engine::Matrix4x4& StarProjection() const { return starProjection_; }
    const Engine::Matrix4x4& StarWorldToCamera() const { return starWorldToCamera_; }

    // Where astro coordinates are measured from in the scene; the observer until
    // a tracked body needs the origin (hook set by the solar layer: the body's
    // position while it is that small and close).
    MathLib::Vector3D ObserverSpaceOrigin() const;
    // Overrides the bad-case rule when set.
    std::function<std::optional<MathLib::Vector3D>()> TrackedOrigin;

    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                 bool ignoreViewerPosition) const;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const;
    MathLib::Vector3D SceneToAstro(const MathLib::Vector3D& scenePos, bool fixedCameraMode,
                                   bool ignoreViewerPosition) const;
    MathLib::QuaternionD SceneToAstro(const MathLib::QuaternionD& sceneRot, bool fixedCameraMode) const;

    MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& direction) const;
    static bool InScreen(const MathLib::Vector3D& point);
    // A disc of diameter pixelSize round the direction reaches into the screen.
    bool GetVisibility(const MathLib::Vector3D& direction, double pixelSize) const;
    bool GetFastVisibility(const MathLib::Vector3D& direction) const;
    // Level of detail for a body covering `pixels`: below 48 px 0, from 48 1, from 96 2 ... up to MAX_LODS.
    static int LODByPixelSize(double pixels);
    // A body's level of detail for the field the camera is headed for, seen from
    // where the close-up camera will stand (the observer without one); the
    // selected and the close view's objects take the most.
    int LODNumber(Sky::SolarObject& body, double jdUtc);
    // The close-up camera's distance to an object for its level of detail, Earth radii.
    std::function<std::optional<double>(const Sky::SkyObject&)> TargetDistance;
    // 0..1 between two levels of detail, by a body's pixel size (at most the screen).
    double LODCoef(double pixelSize, float minLOD, float maxLOD) const;
    double Height() const;
    double UniversalHeight() const;
    // The per-object frame caches of the size and visibility queries; entries of
    // objects that are gone are dropped at the end of every frame.
    SkyObjectCaches& Caches() { return caches_; }

    // Per-object measures at a Julian date. For the clock's current date each is
    // computed at most once per object and frame; other dates compute every time.
    // Pixel size is the drawn diameter in pixels; none gives 0 and false.
    float PixelSize(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc);
    bool IsVisible(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc);
    // Earth radii: the radius a body is drawn with (planets enlarged when zoomed out).
    double SurfaceRadius(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc);
    // Whether a body is worth a closer look: in the view cone, or a moon big enough to tell apart.
    bool SolarFastVisibility(const std::shared_ptr<Sky::SolarObject>& object, double jdUtc);
    // The sky clock's current date and the observer's navigator (the sky hooks' one unless set).
    std::function<double()> NowJd;
    std::function<std::shared_ptr<Sky::INavigator>()> Navigator;
    // A star's drawn size in pixels, from the star field; none leaves stars at 0.
    std::function<float(const Sky::SkyObject&)> StarPixelSize;
    // Sweeps the caches and tells a resting window how the view moves.
    void LateUpdate() override;

    // ---- Rig: clock, pose at a date, target field, scale animation ----
    // The sky clock's current Julian date; 0 until the core binds it.
    std::function<double()> ClockJd;
    double Jd() const { return ClockJd ? ClockJd() : 0.0; }
    // The navigator's centre at the clock's date (zero without a navigator).
    MathLib::Vector3D ZeroPoint() const;
    // The inverse of the view rotation carried to another date with the observer's
    // frame, kept upright unless the device attitude drives the view.
    MathLib::QuaternionD InversedRotation(double jdUtc) const;
    // The camera field for an object: narrowed to the target of a fly-to or a
    // scale animation running on it.
    double TargetFov(const Sky::SkyObject* object) const;
    // Eases the zoom scale to the scale of a universal field over 0.5 s.
    void UnZoom(float universalFov);
    // A small body or satellite so close and so zoomed in that it needs the
    // scene origin: the rule for its kind, universal field and pixel size.
    static bool BadCaseRendering(Sky::SkyObjectType type, double universalFov, double pixelSize);
    bool BadCaseRendering(const Sky::SkyObject* object, double jdUtc) const;
    // The pixel-size measure the solar layer binds; none gives 0 (never a bad case).
    std::function<double(const Sky::SkyObject&, double jdUtc)> PixelSizeMeasure;
    // The surface-radius measure of the size measures; none gives 0.
    std::function<double(const Sky::SkyObject&, double jdUtc)> SurfaceRadiusMeasure;
    // The observer camera's planes round an object (Earth radii): 0.03 and 2^25
    // unless the object is close enough to need tighter ones.
    void GetObserverNearFar(const Sky::SkyObject* object, double jdUtc, float infoFade, double& nearPlane,
                            double& farPlane) const;
    // The planes round the tracked object, on the observer camera.
    void UpdateObserverNearFar();
    // The observer camera and its planes (defaults without one).
    Engine::Camera* MainCamera() const { return ObserverCamera.get(); }
    double Near() const;
    double Far() const;
    double FarMNear() const { return Far() - Near(); }
    static constexpr double MaxFOV() { return MaxFov; }
    // The view is mirrored for a telescope: the setting is on, sensor mode is on
    // and the camera picture is open.
    bool IsTelescopeMirrorModeActive() const;
    // The tilt of the local vertical on screen, degrees, for captions: 0 unless the
    // device attitude drives the view or the close view is flying.
    double ZAngleForCaptions() const;
    // Pixels from the screen centre of a world direction under a rotation and tangent.
    static MathLib::Vector3D ScreenCentered(const MathLib::Vector3D& direction, const MathLib::QuaternionD& rotation,
                                            double tan);

    // ---- Motion: fly-to, tracking, zoom and drag, once a frame ----
    // Flies to the object (its direction from the navigator) and to a zoom scale in 1 s.
    void SetObserverCamera(std::shared_ptr<Sky::SkyObject> object, float scale, std::function<void()> complete);
    void SetObserverCamera(std::shared_ptr<Sky::SkyObject> object, float scale,
                           std::function<void(float)> progressChanged, std::function<void()> complete);
    bool IsAnimating() const { return animatedDirection_.processing || animatedScale_.processing; }
    bool IsFlying() const { return animatedDirection_.processing; }
    // The selected object when there is one, else the object the view follows (a
    // followed satellite whose elements no longer hold for the date is let go).
    std::shared_ptr<Sky::SkyObject> TrackedObject() const;
    // Whether a satellite's elements hold at a date; the satellite layer binds it.
    std::function<bool(const Sky::SkyObject& satellite, double jdUtc)> SatelliteValid;
    void SetTrackedObject(std::shared_ptr<Sky::SkyObject> object);
    Event<std::shared_ptr<Sky::SkyObject>> TrackedObjectChanged;
    // The object detected near the view centre (within 3 degrees), bodies first.
    std::shared_ptr<Sky::SkyObject> DetectObject(double jdUtc);
    // How far the view centre's altitude lies beyond the lift limit, radians; 0 inside.
    double RotationLiftExcess() const;
    static double RotationLiftExcess(const MathLib::QuaternionD& rotation, const MathLib::QuaternionD& navigator);
    // Screen-space outcome of the last zoom step, for the diagnostic line.
    std::optional<double> dstTan_debug, newTan_debug;
    std::optional<MathLib::Vector4D> MakeZoom_debug;
    const MathLib::Vector3D& DeltaAngle() const { return deltaAngle_; }
    const MathLib::Vector3D& DeltaMouse() const { return mouseDelta_; }
    double StashTan() const { return stashTan_; }
    bool Touched() const { return touched_; }
    // The layers' objects for tracking and zoom limits; none offers nothing.
    ICameraTargets* Targets = nullptr;
    // The close-up camera's rotation for this frame of its flight, given the up vector.
    std::function<std::optional<MathLib::QuaternionD>(const MathLib::Vector3D& up)> FlyRotation;
    // Puts the zoom in a state no setter allows (a broken tangent); for tests of the recovery.
    void SetZoomStateForTests(double universalTan, double stashTan);
    void Awake() override;
    void Update() override;

    // ---- Touch and sensor hand-over ----
    void TouchBegin(Engine::Vector2 position) override;
    void TouchEnd() override;
    void TouchMove(Engine::Vector2 position, Engine::Vector2 movement) override;
    void TouchMove2(Engine::Vector2 position0, Engine::Vector2 position1, Engine::Vector2 movement0,
                    Engine::Vector2 movement1) override;
    void TouchZoom(Engine::Vector2 position0, Engine::Vector2 position1, Engine::Vector2 movement0,
                   Engine::Vector2 movement1) override;
    void TouchWheel(float wheel) override;
    void MakeZoom(double multiplier);
    static int ZoomCoefficientForSelected(Sky::SkyObjectType type);
    // The angle between two finger strokes in degrees (0 for motionless fingers).
    static double StrokeAngle(Engine::Vector2 movement0, Engine::Vector2 movement1);
    // Sensor mode is on, or the hand-back of the up vector still runs.
    bool GyroScopeControlling() const;
    void UpdateByGyro();
    void OnSpotterChanged(bool on);
    void OnApplicationPause(bool pause) override;
    std::optional<float> RealityFov;
    void LockRealityFov(std::optional<float> value = std::nullopt) { lockedRealityFov_ = value ? value : RealityFov; }
    void UnlockRealityFov() { lockedRealityFov_.reset(); }
    // The sensor front; none keeps sensor mode off.
    ISkySensors* Sensors = nullptr;

    // The measures uncached, for callers that hold the object only by reference.
    float GetPixelSize(Sky::SkyObject& object, double jdUtc);
    bool GetVisible(Sky::SkyObject& object, double jdUtc);
    double GetSurfaceRadius(Sky::SkyObject& object, double jdUtc);
    // The Sun and the Moon are always wanted.
    bool IsNeeded(const Sky::SkyObject& object) const;

private:
    double NowOr(double jdUtc) const;
    std::shared_ptr<Sky::INavigator> Nav() const;
    // ---- Motion internals ----
    double InfoFade() const;
    bool InfoMode() const;
    void FlyStep(float dt, const MathLib::Vector3D& up, double jdUtc);
    void TrackingStep(double jdUtc);
    void ZoomStep(double jdUtc);
    void DragStep(const MathLib::Vector3D& up, double jdUtc);
    double BetterThreshold(const std::vector<CameraTarget>& list, double limit, double jdUtc) const;
    double AzimuthShift(const MathLib::QuaternionD& navigatorRotation, const MathLib::Vector3D& from,
                        const MathLib::Vector3D& to) const;
    double LiftShift(const MathLib::Vector3D& from, const MathLib::Vector3D& to) const;

    MathLib::AnimatedVector4D animatedDirection_;
    MathLib::AnimatedFloat animatedScale_;
    MathLib::AnimatedQuaternionD gyroStart_;
    MathLib::AnimatedVector3D gyroStop_;
    std::shared_ptr<Sky::SkyObject> targetObject_;
    MathLib::Vector3D targetObjectSrcScreenPos_;
    MathLib::QuaternionD srcRotation_ = MathLib::QuaternionD::identity();
    std::function<void(float)> animationProgressChanged_;
    bool touched_ = false;
    double stashTan_ = 0.0;
    MathLib::Vector3D mousePos_, mouseDelta_, deltaAngle_;
    // Let go by the getter when a followed satellite runs out of valid elements.
    mutable std::shared_ptr<Sky::SkyObject> trackedObject_;
    std::optional<float> lockedRealityFov_;
    InfoState* infoState_ = nullptr;

    // ---- Rig internals ----
    // The tracked body's astro position while it needs the scene origin.
    std::optional<MathLib::Vector3D> TrackedBodyOrigin() const;
    void SetFieldOfViewOfCameras(double cameraDegrees);
    void SetStarCamera(const MathLib::QuaternionD& rotation);
    void PlaceObserverCamera();

    float innerScale_ = 0.0f;
    float innerUniversalFov_ = static_cast<float>(MaxFov);
    float starFov_ = 0.0f;
    double innerUniversalCos_ = 0.0, innerUniversalTan_ = 0.0, innerTan_ = 0.0;
    MathLib::QuaternionD rotation_ = MathLib::QuaternionD::identity();
    MathLib::QuaternionD inversedRotation_ = MathLib::QuaternionD::identity();
    MathLib::Vector3D position_;
    MathLib::Vector3D direction_ = MathLib::Vector3D(0, 0, 1);
    Engine::Matrix4x4 starProjection_ = Engine::Matrix4x4::identity();
    Engine::Matrix4x4 starWorldToCamera_ = Engine::Matrix4x4::identity();
    SkyObjectCaches caches_;
    ViewMotion motion_;
};

} // namespace Morvane::Noctilo
