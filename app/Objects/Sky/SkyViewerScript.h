#pragma once
#include "app/Objects/Sky/SkyObjectCaches.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class Camera;
}

namespace Morvane::Sky {
class INavigator;
class SkyObject;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// The sky camera rig: the zoom scale and the three forms of the field of view,
// the star camera's rotation-only matrices, the view rotation and observer
// position, screen projection, the astro <-> scene conversions and the size and
// level-of-detail measures the drawn layers ask. Astro coordinates are doubles in
// Earth radii; scene coordinates single precision about the scene origin. Screen
// quantities are pixels of Engine::Screen; screen-centred points have x right,
// y up and z = +1 in front, (0, 0, -1) behind. The cameras are optional: without
// them the rig still keeps and computes every value. Main thread only.
class SkyViewerScript : public Engine::Component {
public:
    static constexpr double MaxFov = 90.0;
    static constexpr int MAX_LODS = 4;
    static constexpr double StarNearClipPlane = 0.1, StarFarClipPlane = 2.0;
    static constexpr double ObserverNearClipPlane = 0.03, ObserverFarClipPlane = 33554432.0;
    static constexpr double LiftLimit = 1.5706217938696971;
    static constexpr double LiftGap = 0.00017453292519943296;
    // The field of scale 1, about 4.2688682e-7 degrees.
    static double MinFov();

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
    float PixelSize(const std::shared_ptr<Sky::SkyObject>& object, double jd);
    bool IsVisible(const std::shared_ptr<Sky::SkyObject>& object, double jd);
    // Earth radii: the radius a body is drawn with (planets enlarged when zoomed out).
    double SurfaceRadius(const std::shared_ptr<Sky::SkyObject>& object, double jd);
    // Whether a body is worth a closer look: in the view cone, or a moon big enough to tell apart.
    bool SolarFastVisibility(const std::shared_ptr<Sky::SolarObject>& object, double jd);
    // The sky clock's current date and the observer's navigator (the sky hooks' one unless set).
    std::function<double()> NowJd;
    std::function<std::shared_ptr<Sky::INavigator>()> Navigator;
    // A star's drawn size in pixels, from the star field; none leaves stars at 0.
    std::function<float(const Sky::SkyObject&)> StarPixelSize;
    void LateUpdate() override { caches_.Sweep(); }

private:
    float GetPixelSize(Sky::SkyObject& object, double jd);
    bool GetVisible(Sky::SkyObject& object, double jd);
    double GetSurfaceRadius(Sky::SkyObject& object, double jd);
    bool IsNeeded(const Sky::SkyObject& object) const;
    double NowOr(double jd) const;
    std::shared_ptr<Sky::INavigator> Nav() const;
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
};

} // namespace Morvane::Noctilo
