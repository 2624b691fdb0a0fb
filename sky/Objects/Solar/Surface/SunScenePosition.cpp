/*
 * Asks the shared navigator for the Sun's position at the given time, has the viewer turn it into
 * a scene point and brings that point into the node's local space.
 */
#include "sky/Objects/Solar/Surface/SunScenePosition.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

std::optional<Engine::Vector3> SunInLocalSpace(const IViewer* viewer, double jdUtc, const Engine::Transform& node) {
    auto navigator = DezOdirBase::Navigator();
    auto* objects = ServiceInitializer::Instance<IObjects>();
    auto sun = objects ? objects->Sun() : nullptr;
    // All three are checked before the first dereference; callers must handle the empty result.
    if (!viewer || !navigator || !sun) return std::nullopt;
    const Engine::Vector3 scene = viewer->AstroToScene(sun->GetPosition(jdUtc, *navigator), jdUtc, true, false);
    return node.InverseTransformPoint(scene);
}

} // namespace Morvane::Sky
