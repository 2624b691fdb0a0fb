/*
 * Offers the selected object as a camera target, but only in the list that fits its kind. Each
 * list asks for the selection anew and passes its own test to Of.
 */
#include "app/Objects/Selection/SelectedObjectTargets.h"

#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo {

// Gives one target, or an empty list when nothing is selected or the kind differs. The test is a
// plain function pointer, so the lambdas passed in cannot capture.
std::vector<CameraTarget> SelectedObjectTargets::Of(bool (*kind)(const Sky::SkyObject&)) {
    auto object = selected_ ? selected_() : nullptr;
    if (!object || !kind(*object)) return {};
    CameraTarget target;
    target.object = object;
    if (auto* body = dynamic_cast<const Sky::SolarObject*>(object.get())) target.isMoon = body->IsMoon;
    target.mainTag = object->name;
    return {target};
}

std::vector<CameraTarget> SelectedObjectTargets::Bodies() {
    return Of([](const Sky::SkyObject& o) { return dynamic_cast<const Sky::SolarObject*>(&o) != nullptr; });
}

std::vector<CameraTarget> SelectedObjectTargets::DeepSky() {
    return Of([](const Sky::SkyObject& o) { return dynamic_cast<const Sky::DeepSpaceObject*>(&o) != nullptr; });
}

std::vector<CameraTarget> SelectedObjectTargets::Satellites() {
    return Of([](const Sky::SkyObject& o) { return o.type() == Sky::SkyObjectType::Satellite; });
}

} // namespace Morvane::Noctilo
