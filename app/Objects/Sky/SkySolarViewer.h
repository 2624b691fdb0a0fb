#pragma once
#include "platform/Scene/Ref.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Noctilo {

class SkyViewerScript;

// The sky camera rig as the solar bodies read it. The measures are the rig's
// own (a body asks with a reference, so they skip the rig's frame caches).
// Without a rig it answers a resting view along +z that measures nothing.
// Main thread only.
class SkySolarViewer : public Sky::IViewer {
public:
    explicit SkySolarViewer(SkyViewerScript* rig = nullptr);
    void Rig(SkyViewerScript* rig);

    MathLib::Vector3D Position() const override;
    MathLib::QuaternionD Rotation() const override;
    double Tan() const override;
    double Near() const override;
    double FarMNear() const override;
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override;

    double Height() const override;
    double UniversalTan() const override;
    bool IsNeeded(Sky::SkyObject& object) const override;
    bool IsVisible(Sky::SkyObject& object, double jdUtc) const override;
    float PixelSize(Sky::SkyObject& object, double jdUtc) const override;
    double SurfaceRadius(Sky::SolarObject& object, double jdUtc) const override;
    int LODNumber(Sky::SolarObject& object, double jdUtc) const override;
    float LODCoef(Sky::SolarObject& object, double jdUtc, float minLOD, float maxLOD) const override;
    // A path fades below 50 pixel scales across, and while its body's own disc
    // covers the stretch it shows about the body.
    float TrajectoryAlpha(Sky::ITrajectoryObject& path) const override;
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                 bool ignoreViewerPosition) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const override;
    using Sky::IViewer::AstroToScene;

private:
    Engine::Ref<SkyViewerScript> rig_;
};

} // namespace Morvane::Noctilo
