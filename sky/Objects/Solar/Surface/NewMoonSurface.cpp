/*
 * Extends the gradient-lit surface with the Earth's shadow: Init builds the shadow strip, and each
 * UpdateMaterial either writes the shadow or switches it off.
 */
#include "sky/Objects/Solar/Surface/NewMoonSurface.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

void NewMoonSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewMoonSurface>("Morvane.Sky.NewMoonSurface").Inherit<NewSolidSurface>();
}

void NewMoonSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                          std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    NewSolidSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // The base Init builds the lighting strip but not this one, which WriteShadows hands to the
    // material.
    RegenerateShadowLut();
}

void NewMoonSurface::UpdateMaterial() {
    NewSolidSurface::UpdateMaterial();
    auto material = SharedMaterial();
    if (!material || !solarObject) return;
    material->SetRenderQueue(2001);
    auto* objects = ServiceInitializer::Instance<IObjects>();
    auto earth = objects ? objects->Earth() : nullptr;
    auto sun = objects ? objects->Sun() : nullptr;
    // The test is for exactly 0, so the slightest enlargement turns the shadow off, as does a
    // missing Earth or Sun.
    if (solarObject->FakeSizeProgress() != 0 || !earth || !sun) DisableShadows({material});
    else WriteShadows(*earth, *sun, {material});
}

} // namespace Morvane::Sky
