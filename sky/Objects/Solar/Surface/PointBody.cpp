/*
 * Scales a body's point form to the radius the viewer reports for it at the current date.
 */
#include "sky/Objects/Solar/Surface/PointBody.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

void PointBody::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PointBody>("Morvane.Sky.PointBody").Inherit<BaseBody>();
}

void PointBody::UpdateScale() {
    if (!Viewer() || !solarObject || solarObject->type() == SkyObjectType::Comet) return;
    const double r = Viewer()->SurfaceRadius(*solarObject, Jd());
    // The cache starts at 0, so a first radius of 0 leaves the node's scale untouched.
    if (r == cachedScale_) return;
    const float f = static_cast<float>(r);
    transform()->SetLocalScale(Engine::Vector3(f, f, f));
    cachedScale_ = r;
}

} // namespace Morvane::Sky
