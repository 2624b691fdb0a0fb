#pragma once
#include "platform/Scene/Ref.h"
#include "sky/Scene/IViewer.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {
class Camera;
}

namespace Morvane::Sky {
class INavigator;
class ITimeData;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// A plain interface camera as the trajectory engine reads a viewer, with an
// identity mapping between path coordinates and the scene, so the altitude
// graph's curves are drawn like orbits. Angles are degrees. The camera is
// held weakly: without it the viewer answers a resting 60° view of 1080 px.
// Main thread only.
class NaturalViewer : public Sky::IViewer {
public:
    using GetVector3DDelegate = std::function<MathLib::Vector3D()>;
    static constexpr double kDegToRad = 0.017453292519943295;
    static constexpr double kRadToDeg = 57.29577951308232;

    // `earth` gives the zero point and `navigator` the observer for the per-object measures; both may be absent.
    NaturalViewer(Engine::Camera* mainCamera, const Sky::ITimeData* timeData,
                  std::shared_ptr<Sky::SkyObject> earth = nullptr,
                  std::shared_ptr<Sky::INavigator> navigator = nullptr);

    GetVector3DDelegate GetPosition;
    GetVector3DDelegate GetZeroPoint;
    // When set, the depth range answered instead of the camera's clip planes.
    std::optional<std::pair<double, double>> NearFar;

    // h2w: screen height over width.
    static double cameraFOVbyUniversal(double universalFOV, double h2w);
    static double universalFOVbyCamera(double cameraFOV, double h2w);
    static double cameraFOVbyUniversal(double universalFOV);
    static double universalFOVbyCamera(double cameraFOV);
    static double cameraTanByUniversal(double universalTan, double h2w);
    // Scale 0 is 90°; each 1/28 halves the half angle's tangent.
    static double FovByScale(double scale);
    static double ScaleByFov(double fov);

    MathLib::Vector3D Position() const override;
    MathLib::Vector3D ZeroPoint() const override;
    MathLib::QuaternionD Rotation() const override;
    MathLib::Vector3D Forward() const;
    MathLib::Vector3D Up() const;
    double UniversalFieldOfView() const { return UniversalFOV(); }
    double UniversalFOV() const;
    double FieldOfView() const;
    double Scale() const { return ScaleByFov(UniversalFOV()); }
    double MaxFOV() const { return 90.0; }
    double UniversalTan() const override;
    double Tan() const override;
    double UniversalCos() const override;
    double Near() const override;
    double Far() const override;
    double FarMNear() const override;
    double Height() const override;
    double Width() const override;
    double UniversalHeight() const;
    MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& world) const;
    MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& world, double jd) const;
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    bool IsNeeded(Sky::SkyObject&) const override { return true; }
    bool IsVisible(Sky::SkyObject&, double) const override { return true; }
    float PixelSize(Sky::SkyObject& object, double jdUtc) const override;
    double SurfaceRadius(Sky::SolarObject& object, double jdUtc) const override;
    double TargetFov(Sky::SkyObject& object) const;
    int LODNumber(Sky::SolarObject& body, double jdUtc) const override;
    float LODCoef(Sky::SolarObject&, double, float, float) const override { return 1.0f; }
    bool UseFakeDistance(Sky::SolarObject&) const override { return false; }
    float TrajectoryAlpha(Sky::ITrajectoryObject&) const override { return 1.0f; }
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                 bool ignoreViewerPosition) const override;
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, double jdUtc, bool fixedCameraMode,
                                 bool ignoreViewerPosition) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, double jdUtc,
                                    bool fixedCameraMode) const override;
    MathLib::Vector3D SceneToAstro(const MathLib::Vector3D& position) const { return position; }
    MathLib::QuaternionD SceneToAstro(const MathLib::QuaternionD& rotation) const { return rotation; }

private:
    double Jd() const;

    Engine::Ref<Engine::Camera> mainCamera_;
    const Sky::ITimeData* timeData_ = nullptr;
    std::shared_ptr<Sky::SkyObject> earth_;
    std::shared_ptr<Sky::INavigator> navigator_;
};

} // namespace Morvane::Noctilo
