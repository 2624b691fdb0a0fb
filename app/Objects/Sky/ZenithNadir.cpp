/*
 * Places a sprite on the observer's zenith or nadir once per frame. Start looks up the sprite, the
 * navigator and the fade source; LateUpdate collects the camera's state, lets Place compute the
 * mark from plain values, and applies the result to the sprite's node. Place reads no members, so
 * its result depends on its arguments alone.
 */
#include "app/Objects/Sky/ZenithNadir.h"

#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/EngineLib/EngineMathEx.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/PlanetNavigator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

void ZenithNadir::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ZenithNadir>("Morvane.Noctilo.ZenithNadir")
        .Inherit<Interface::Control>()
        .Field("_isZenith", &ZenithNadir::_isZenith);
}

void ZenithNadir::Start() {
    infoState_ = ServiceInitializer::Instance<InfoState>();
    if (Engine::SceneObject* child = sceneObject()->Find("Sprite")) sprite_ = GetComponent(child);
    // Taken once: a navigator of another type gives null, and LateUpdate then leaves the sprite as
    // it is.
    navigator_ = std::dynamic_pointer_cast<Sky::PlanetNavigator>(Sky::DezOdirBase::Navigator());
    if (!navigator_) Metrics::CrashReportHelper::Log("ZenithNadir.Start.Navigator is null");
}

ZenithNadir::Mark ZenithNadir::Place(bool zenith, const MathLib::Vector3D& up, const MathLib::Vector3D& pole,
                                     const MathLib::QuaternionD& view, double tan, double liftExcess,
                                     double fieldOfView, float fade) {
    Mark mark;
    const MathLib::Vector3D d = zenith ? up : -up;
    const MathLib::Vector3D s = EngineMathEx::WorldToScreenCenteredPoint(d, view, tan);
    // A second point, moved from the mark towards the pole, gives the pole's direction on screen.
    const MathLib::Vector3D s2 = EngineMathEx::WorldToScreenCenteredPoint(d + pole.normalized(), view, tan);
    // Both points must lie in front of the camera, or the direction between their projections
    // would mean nothing.
    mark.shown = EngineMathEx::DistanceFromScreenBorders(s) < 1 && s.z > 0 && s2.z > 0;
    if (!mark.shown) return mark;
    // The arctangent takes x first, so it measures clockwise from screen up, and the minus makes
    // it a counter-clockwise turn. With the pole straight to the right it is 90, giving -90 for
    // the nadir and 90 for the zenith.
    mark.angle =
        static_cast<float>((zenith ? 180.0 : 0.0) - std::atan2(s2.x - s.x, s2.y - s.y) * 180.0 / std::numbers::pi);
    mark.position = Engine::Vector2(static_cast<float>(s.x), static_cast<float>(s.y));
    // A lift of 0.1 radians at a 60 degree field gives 0.1 * 300 / 60 = 0.5 before the fade. The
    // value can leave 0 to 1 and is clamped by LateUpdate.
    mark.alpha = fieldOfView > 0 ? static_cast<float>(liftExcess * 300.0 / fieldOfView) * fade : 0.0f;
    return mark;
}

// After the camera's frame step, so the mark stands where the sky is drawn.
void ZenithNadir::LateUpdate() {
    if (!sprite_ || !navigator_ || !skyViewer) return;
    const double jd = skyViewer->Jd();
    const Mark mark =
        Place(_isZenith, navigator_->Up(jd), navigator_->NorthPolePosition(jd), skyViewer->Rotation(), skyViewer->Tan(),
              skyViewer->RotationLiftExcess(), skyViewer->UniversalFieldOfView(), infoState_ ? infoState_->Fade : 1.0f);
    Engine::SceneObject* node = sprite_->sceneObject();
    if (mark.shown) {
        // The layout keeps a placement it did not make, so the point set here stays. The depth
        // stays the template's: the interface camera draws a slab of 100 units around the screen.
        Engine::Transform* t = node->transform();
        // The mark is in screen coordinates but is set as a local position, so the parent's place
        // is taken off: 120 under a parent at 20 becomes 100.
        const Engine::Vector3 parent = node->parent() ? node->parent()->transform()->position() : Engine::Vector3();
        t->SetLocalPosition(
            Engine::Vector3(mark.position.x - parent.x, mark.position.y - parent.y, t->localPosition().z));
        t->SetLocalRotation(Engine::Quaternion::AngleAxis(mark.angle, Engine::Vector3(0, 0, 1)));
        sprite_->alpha = std::clamp(mark.alpha, 0.0f, 1.0f);
    }
    // Switched after the placement, so a mark coming back into view does not appear at its old
    // point.
    if (node->activeSelf() != mark.shown) node->SetActive(mark.shown);
}

} // namespace Morvane::Noctilo
