/*
 * Places a solar body's node in the scene and shapes the surfaces under it. Size is split in two:
 * the body node carries a uniform scale from the viewer's surface radius, while each flattened
 * surface carries only a polar ratio on its own y axis, so the two multiply. Rotation and scale
 * are taken for the current date, and resources are requested from the frame update while the body
 * is visible.
 */
#include "sky/Objects/Solar/Surface/SolarBody.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/RingSurface.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

const std::map<std::pair<SkyObjectType, std::int32_t>, float>& SolarBody::PolarToEquatorialRadiusRation() {
    static const std::map<std::pair<SkyObjectType, std::int32_t>, float> ratios = {
        {{SkyObjectType::Planet, 5}, 0.935f}, // Jupiter
        {{SkyObjectType::Planet, 6}, 0.902f}, // Saturn
    };
    return ratios;
}

void SolarBody::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarBody>("Morvane.Sky.SolarBody").Inherit<BaseBody>();
}

void SolarBody::Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time,
                     std::shared_ptr<IViewer> viewer, std::shared_ptr<IInfoState> info, std::string tag) {
    // The base runs first because SurfaceAdded needs solarObject and returns early without it.
    BaseBody::Init(std::move(object), std::move(time), std::move(viewer), std::move(info), std::move(tag));
    for (const auto& [name, surface] : Surfaces())
        if (surface) SurfaceAdded(*surface);
}

void SolarBody::SurfaceAdded(BaseSurface& surface) {
    // Every surface but the rings takes the body's flattening, also one a mode change adds later.
    if (!solarObject || dynamic_cast<RingSurface*>(&surface)) return;
    // The key holds type and id together, so an object of another type that also has id 5 is not
    // flattened like Jupiter. A body that is not listed keeps the scale its surface already has.
    auto ratio = PolarToEquatorialRadiusRation().find({solarObject->type(), solarObject->id()});
    if (ratio == PolarToEquatorialRadiusRation().end()) return;
    // The scale is set, not multiplied, so a second call for the same surface changes nothing.
    // With a body scale of 10, Jupiter's globe ends up 10 wide and 9.35 high in radius.
    surface.transform()->SetLocalScale(Engine::Vector3(1, ratio->second, 1));
}

void SolarBody::Update() {
    BaseBody::Update();
    if (IsVisible()) LoadResources();
}

void SolarBody::UpdateScale() {
    if (!Viewer() || !solarObject) return;
    const float r = static_cast<float>(Viewer()->SurfaceRadius(*solarObject, Jd()));
    transform()->SetLocalScale(Engine::Vector3(r, r, r));
}

void SolarBody::UpdateTransformation() {
    auto navigator = DezOdirBase::Navigator();
    // The rotation is set before the base step, so that step already sees this date's orientation.
    // Without a viewer, object or navigator the last rotation stays and the base step still runs.
    if (Viewer() && solarObject && navigator)
        transform()->SetRotation(Viewer()->AstroToScene(solarObject->LocalRotation(Jd(), *navigator), Jd(), true));
    BaseBody::UpdateTransformation();
}

} // namespace Morvane::Sky
