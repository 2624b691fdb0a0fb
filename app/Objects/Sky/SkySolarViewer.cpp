#include "app/Objects/Sky/SkySolarViewer.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo {

SkySolarViewer::SkySolarViewer(SkyViewerScript* rig) : rig_(rig) {}

void SkySolarViewer::Rig(SkyViewerScript* rig) { rig_ = Engine::Ref<SkyViewerScript>(rig); }

MathLib::Vector3D SkySolarViewer::Position() const { return rig_ ? rig_->Position() : MathLib::Vector3D(); }

MathLib::QuaternionD SkySolarViewer::Rotation() const {
    return rig_ ? rig_->Rotation() : MathLib::QuaternionD::identity();
}

double SkySolarViewer::Tan() const { return rig_ ? rig_->Tan() : 1.0; }
double SkySolarViewer::Near() const { return rig_ ? rig_->Near() : SkyViewerScript::ObserverNearClipPlane; }
double SkySolarViewer::FarMNear() const {
    return rig_ ? rig_->FarMNear() : SkyViewerScript::ObserverFarClipPlane - SkyViewerScript::ObserverNearClipPlane;
}
std::shared_ptr<Sky::SkyObject> SkySolarViewer::TrackedObject() const { return rig_ ? rig_->TrackedObject() : nullptr; }
double SkySolarViewer::Height() const { return rig_ ? rig_->Height() : Sky::IViewer::Height(); }
double SkySolarViewer::UniversalTan() const { return rig_ ? rig_->UniversalTan() : Tan(); }
bool SkySolarViewer::IsNeeded(Sky::SkyObject& object) const { return rig_ && rig_->IsNeeded(object); }
bool SkySolarViewer::IsVisible(Sky::SkyObject& object, double jd) const { return rig_ && rig_->GetVisible(object, jd); }
float SkySolarViewer::PixelSize(Sky::SkyObject& object, double jd) const {
    return rig_ ? rig_->GetPixelSize(object, jd) : 0.0f;
}
double SkySolarViewer::SurfaceRadius(Sky::SolarObject& object, double jd) const {
    return rig_ ? rig_->GetSurfaceRadius(object, jd) : Sky::IViewer::SurfaceRadius(object, jd);
}
int SkySolarViewer::LODNumber(Sky::SolarObject& object, double jd) const {
    return rig_ ? SkyViewerScript::LODByPixelSize(PixelSize(object, jd)) : 0;
}
float SkySolarViewer::LODCoef(Sky::SolarObject& object, double jd, float minLOD, float maxLOD) const {
    return rig_ ? static_cast<float>(rig_->LODCoef(PixelSize(object, jd), minLOD, maxLOD)) : 0.0f;
}

// The bodies' own matrices carry the view rotation, so their scene keeps the
// astronomical axes about the rig's origin (the observer or a tracked body),
// whatever the camera mode.
Engine::Vector3 SkySolarViewer::AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                             bool ignoreViewerPosition) const {
    return rig_ ? rig_->AstroToScene(astroPos, false, ignoreViewerPosition)
                : Sky::IViewer::AstroToScene(astroPos, fixedCameraMode, ignoreViewerPosition);
}

Engine::Quaternion SkySolarViewer::AstroToScene(const MathLib::QuaternionD& astroRot, bool) const {
    return static_cast<Engine::Quaternion>(astroRot);
}

} // namespace Morvane::Noctilo
