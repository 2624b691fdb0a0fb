/*
 * Forwards the solar bodies' questions about the view to the camera rig, and supplies fixed
 * answers or the base viewer's when no rig is set. Most methods are a plain hand-over;
 * TrajectoryAlpha does its own work, projecting points of a path through the rig to decide how
 * strongly the path is drawn. The rig can be exchanged through Rig(), and nothing measured is
 * stored here.
 */
#include "app/Objects/Sky/SkySolarViewer.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Utils.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>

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
bool SkySolarViewer::IsVisible(Sky::SkyObject& object, double jdUtc) const {
    return rig_ && rig_->GetVisible(object, jdUtc);
}
float SkySolarViewer::PixelSize(Sky::SkyObject& object, double jdUtc) const {
    return rig_ ? rig_->GetPixelSize(object, jdUtc) : 0.0f;
}
double SkySolarViewer::SurfaceRadius(Sky::SolarObject& object, double jdUtc) const {
    return rig_ ? rig_->GetSurfaceRadius(object, jdUtc) : Sky::IViewer::SurfaceRadius(object, jdUtc);
}
int SkySolarViewer::LODNumber(Sky::SolarObject& object, double jdUtc) const {
    return rig_ ? rig_->LODNumber(object, jdUtc) : 0;
}
float SkySolarViewer::LODCoef(Sky::SolarObject& object, double jdUtc, float minLOD, float maxLOD) const {
    // The pixel size is measured here first, since the rig's LODCoef takes a size and not a body.
    return rig_ ? static_cast<float>(rig_->LODCoef(PixelSize(object, jdUtc), minLOD, maxLOD)) : 0.0f;
}

// The bodies' own matrices carry the view rotation, so their scene keeps the
// astronomical axes about the rig's origin (the observer or a tracked body),
// whatever the camera mode.
float SkySolarViewer::TrajectoryAlpha(Sky::ITrajectoryObject& path) const {
    if (!rig_) return 1.0f;
    const double jd = rig_->Jd() + path.TrajectoryTimeShift();
    const MathLib::Vector3D focus = path.TrajectoryFocus(jd, *this, true) - rig_->Position();
    const MathLib::QuaternionD rotation = path.TrajectoryRotation(jd);
    // Positions come out relative to the viewer, so the length of at(jd) is the body's distance.
    const auto at = [&](double date) { return rotation * path.TrajectoryPosition(date, true) + focus; };
    const MathLib::Vector3D here = at(jd);
    const double distance = here.magnitude(), size = path.TrajectorySize(jd, true);
    // Written as negated comparisons so that NaN also ends here.
    if (!(distance > 0) || !(size > 0)) return 0.0f;
    const double tan = rig_->UniversalTan(), height = rig_->UniversalHeight();
    // tan covers half the longer screen side, so this is the angle of half of 50 pixel scales:
    // with tan 1, scale 1 and height 1000 it is atan(0.05), about 2.9 degrees.
    const double small = std::atan(tan * 50 * Utils::PixelScale(1) / height);
    const double bySize = std::min(1.0, std::atan2(size, distance) / small);
    // Takes as much of the period on each side of the body as fits the view: distance 1, tan 0.1
    // and size 2 give 0.05, so 0.025 of a period each way; a path smaller than the view gives half
    // a period.
    const double half = std::min(1.0, distance * tan / size) * path.TrajectoryPeriod(jd) / 2;
    const auto screen = [&](const MathLib::Vector3D& v) { return rig_->WorldToScreenCenteredPoint(v.normalized()); };
    const MathLib::Vector3D p = screen(here), ahead = screen(at(jd + half)), behind = screen(at(jd - half));
    double byDisc = 1;
    // A point behind the view comes back with a negative z and no usable x and y, so the
    // comparison with the disc is skipped.
    if (p.z > 0 && ahead.z > 0 && behind.z > 0) {
        const double disc = Sky::SkyUtils::PixelSizeByRadius(rig_->Height(), rig_->Tan(),
                                                             path.TrajectoryObjectSize(jd, *this, true), distance);
        const double arc = std::hypot(ahead.x - p.x, ahead.y - p.y) + std::hypot(behind.x - p.x, behind.y - p.y);
        if (disc > 0) byDisc = std::clamp(arc / disc, 0.0, 1.0);
    }
    return static_cast<float>(std::min(bySize, byDisc));
}

Engine::Vector3 SkySolarViewer::AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                             bool ignoreViewerPosition) const {
    // The rig gets false whatever the caller passed, leaving the scene on astronomical axes; the
    // quaternion overload ignores the flag too.
    return rig_ ? rig_->AstroToScene(astroPos, false, ignoreViewerPosition)
                : Sky::IViewer::AstroToScene(astroPos, fixedCameraMode, ignoreViewerPosition);
}

Engine::Quaternion SkySolarViewer::AstroToScene(const MathLib::QuaternionD& astroRot, bool) const {
    return static_cast<Engine::Quaternion>(astroRot);
}

} // namespace Morvane::Noctilo
