#include "app/Objects/DSO/MilkyWaySky.h"

#include "app/Objects/Meteors/SkyLayerSupport.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Interface/Styles.h"

namespace Morvane::Noctilo {

float MilkyWaySky::ZoomScale() const { return viewer ? viewer->Scale() : 0.0f; }

// Drawn through the star camera's matrices, which carry the view's turn: the box stays in the sky frame.
Engine::Quaternion MilkyWaySky::AstroToScene(const MathLib::QuaternionD& q) const {
    return viewer ? viewer->AstroToScene(q, false) : Engine::Quaternion::identity();
}

float MilkyWaySky::Magnitude() const { return States::magnitude; }
float MilkyWaySky::VisibleSpectreFade() const { return States::visibleSpectreFade; }

Engine::Color MilkyWaySky::GalaColor() const { return SkyStyleColor("gala", Engine::Color(1, 1, 1, 1)); }

Engine::Matrix4x4 MilkyWaySky::ViewProjection() const { return StarViewProjection(viewer.get()); }

} // namespace Morvane::Noctilo
