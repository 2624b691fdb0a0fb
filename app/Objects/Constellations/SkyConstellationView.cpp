/*
 * Presents the sky camera rig to the constellation layers through their view interface. The rig is
 * checked at each call, so it can be exchanged through Rig at any time, and fixed answers take
 * over while there is none. Conversions to the scene start from Position, which is the origin
 * without a rig.
 */
#include "app/Objects/Constellations/SkyConstellationView.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

SkyConstellationView::SkyConstellationView(SkyViewerScript* rig) : rig_(rig) {}

void SkyConstellationView::Rig(SkyViewerScript* rig) { rig_ = Engine::Ref<SkyViewerScript>(rig); }

MathLib::Vector3D SkyConstellationView::Position() const { return rig_ ? rig_->Position() : MathLib::Vector3D(); }

MathLib::QuaternionD SkyConstellationView::Rotation() const {
    return rig_ ? rig_->Rotation() : MathLib::QuaternionD::identity();
}

double SkyConstellationView::Tan() const { return rig_ ? rig_->Tan() : 1.0; }
// The depth range comes from constants and is the same with or without a rig.
double SkyConstellationView::Near() const { return SkyViewerScript::StarNearClipPlane; }
double SkyConstellationView::FarMNear() const {
    return SkyViewerScript::StarFarClipPlane - SkyViewerScript::StarNearClipPlane;
}
float SkyConstellationView::UniversalFieldOfView() const {
    return rig_ ? rig_->UniversalFieldOfView() : static_cast<float>(SkyViewerScript::MaxFov);
}
float SkyConstellationView::Scale() const { return rig_ ? rig_->Scale() : 0.0f; }
double SkyConstellationView::UniversalCos() const {
    // Dividing by 360 turns degrees into radians and halves the angle in one step: a 90-degree
    // field gives cos 45° = 0.707, the edge of the view cone.
    return rig_ ? rig_->UniversalCos() : std::cos(SkyViewerScript::MaxFov * std::numbers::pi / 360.0);
}
MathLib::Vector3D SkyConstellationView::Forward() const { return rig_ ? rig_->Forward() : MathLib::Vector3D(0, 0, 1); }
double SkyConstellationView::TargetFieldOfView() const { return rig_ ? rig_->FieldOfView() : SkyViewerScript::MaxFov; }

bool SkyConstellationView::IsVisible(Sky::SkyObject& object, double jdUtc) const {
    // Without a rig nothing counts as visible, although Forward and the field of view still
    // answer.
    if (!rig_) return false;
    auto navigator = Sky::DezOdirBase::Navigator();
    // With a navigator the direction is computed for the given date; otherwise the object's stored
    // one is used and the date has no effect.
    const MathLib::Vector3D direction = navigator ? object.GetDirection(*this, jdUtc, *navigator) : object.Direction;
    return rig_->GetFastVisibility(direction);
}

// The star camera turns with the view and stands at the scene origin, so the
// layers it draws keep the astronomical axes about the observer, in its units.
Engine::Vector3 SkyConstellationView::AstroToScene(const MathLib::Vector3D& astroPos, bool,
                                                   bool ignoreViewerPosition) const {
    // The observer is subtracted in double precision, and the narrowing to the engine's vector
    // comes last, on the scaled difference.
    const MathLib::Vector3D relative = ignoreViewerPosition ? astroPos : astroPos - Position();
    return static_cast<Engine::Vector3>(relative * static_cast<double>(Sky::StarGraph::kSceneToStarCamera));
}

Engine::Quaternion SkyConstellationView::AstroToScene(const MathLib::QuaternionD& astroRot, bool) const {
    // Scaling leaves the axes alone, so a rotation needs no change but its type.
    return static_cast<Engine::Quaternion>(astroRot);
}

} // namespace Morvane::Noctilo
