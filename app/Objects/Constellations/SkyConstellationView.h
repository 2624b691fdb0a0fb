#pragma once
#include "platform/Scene/Ref.h"
#include "sky/Objects/Constellations/IConstellationView.h"

namespace Morvane::Noctilo {

class SkyViewerScript;

// The sky camera rig as the constellation layers read it, until the rig
// answers the sky library's viewer contract itself. Without a rig it answers
// a resting 90-degree view along +z. Main thread only.
class SkyConstellationView : public Sky::IConstellationView {
public:
    explicit SkyConstellationView(SkyViewerScript* rig = nullptr);
    void Rig(SkyViewerScript* rig);

    MathLib::Vector3D Position() const override;
    MathLib::QuaternionD Rotation() const override;
    double Tan() const override;
    double Near() const override;
    double FarMNear() const override;
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    float UniversalFieldOfView() const override;
    float Scale() const override;
    double UniversalCos() const override;
    MathLib::Vector3D Forward() const override;
    double TargetFieldOfView() const override;
    bool IsVisible(Sky::SkyObject& object, double jdUtc) const override;
    // The rig has no fly-to yet.
    bool IsAnimating() const override { return false; }
    // In the star camera's frame: astronomical axes about the observer, scaled
    // into its depth range.
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                 bool ignoreViewerPosition) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const override;

private:
    Engine::Ref<SkyViewerScript> rig_;
};

// The sky view without an info panel: always fully in the sky view, until the
// info state is shared by the scene.
class SkyViewInfoState : public Sky::IConstellationInfoState {
public:
    std::shared_ptr<Sky::SkyObject> SkyObject() const override { return nullptr; }
    std::shared_ptr<Sky::SkyObject> PrevSkyObject() const override { return nullptr; }
    float Fade() const override { return 1; }
    bool IsInfoMode() const override { return false; }
};

} // namespace Morvane::Noctilo
