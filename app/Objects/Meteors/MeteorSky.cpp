/*
 * Answers the meteor layer's questions by passing them to the bound viewer, clock, navigator and
 * info state, or to global settings. Nothing is cached, so each call reflects the present state.
 * An unbound source gives a fixed default instead of a failure, which lets the layer run before
 * the scene is fully bound.
 */
#include "app/Objects/Meteors/MeteorSky.h"

#include "app/Objects/Meteors/SkyLayerSupport.h"
#include "app/Objects/Sky/BlockableState.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Interface/Styles.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Meteors/Meteor.h"

namespace Morvane::Noctilo {

double MeteorSky::Jd() const { return time ? time->Jd() : 0.0; }
// A borrowed pointer that keeps nothing alive, so callers should not store it.
const Sky::SkyObject* MeteorSky::SelectedObject() const { return Sky::DezOdirBase::SelectedObject().get(); }
// Without an info state the sky counts as fully shown.
float MeteorSky::InfoFade() const { return infoState ? infoState->Fade : 1.0f; }
// A missing setting counts as switched on.
bool MeteorSky::MeteorsUserOn() const { return !States::Meteors || States::Meteors->IsUserOn(); }

MathLib::QuaternionD MeteorSky::LookRotation() const {
    // The rotation depends on the date, so it is asked for at the clock's current one.
    return navigator ? navigator->LookRotation(Jd()) : MathLib::QuaternionD::identity();
}

double MeteorSky::UniversalFieldOfView() const { return viewer ? viewer->UniversalFieldOfView() : 90.0; }
double MeteorSky::FieldOfView() const { return viewer ? viewer->FieldOfView() : 60.0; }
float MeteorSky::PixelScale() const { return Utils::PixelScale(1); }
double MeteorSky::ScreenHeight() const { return Engine::Screen::height(); }
Engine::Color MeteorSky::ObjectColor() const {
    return SkyStyleColor("object", Engine::Color(0.75f, 0.85f, 1.0f, 1.0f));
}

// The streaks are drawn through the star camera's matrices, which carry the view's turn,
// so they stay in the sky frame rather than the camera's.
Engine::Vector3 MeteorSky::AstroToScene(const MathLib::Vector3D& p) const {
    return viewer ? viewer->AstroToScene(p, false, true) : Engine::Vector3(p);
}

Engine::Quaternion MeteorSky::AstroToScene(const MathLib::QuaternionD& q) const {
    return viewer ? viewer->AstroToScene(q, false) : Engine::Quaternion::identity();
}

bool MeteorSky::GetVisibility(const MathLib::Vector3D& d, double pixelSize) const {
    // Without a viewer no direction is visible, so trails are never started.
    return viewer && viewer->GetVisibility(d, pixelSize);
}

Engine::Matrix4x4 MeteorSky::ViewProjection() const { return StarViewProjection(viewer.get()); }

} // namespace Morvane::Noctilo
