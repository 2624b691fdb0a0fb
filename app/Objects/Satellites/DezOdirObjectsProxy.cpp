/*
 * Registers one callback with the sky core that answers, for a given kind, which solar objects are
 * in the sky. It holds a reference to this component and finds the object set again on each call,
 * so it returns an empty list once either is gone.
 */
#include "app/Objects/Satellites/DezOdirObjectsProxy.h"

#include "app/Objects/Satellites/SatellitesScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/IDezOdir.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo {

void DezOdirObjectsProxy::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DezOdirObjectsProxy>("Morvane.Noctilo.DezOdirObjectsProxy")
        .Field("satellitesScript", &DezOdirObjectsProxy::satellitesScript)
        .Field("skyViewer", &DezOdirObjectsProxy::skyViewer);
}

void DezOdirObjectsProxy::Awake() {
    auto* core = ServiceInitializer::Instance<Sky::IDezOdir>();
    // Without a core or an object set at waking, no callback is registered.
    if (!core || !ServiceInitializer::Instance<Sky::IObjects>()) return;
    using Kind = Sky::SkyObjectType;
    core->ObjectsInTheSky(
        [self = Engine::Ref<DezOdirObjectsProxy>(this)](Kind kind) -> std::vector<std::shared_ptr<Sky::SolarObject>> {
            // Looked up each time: the set may be replaced while the scene lives.
            auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
            if (!self || !objects) return {};
            switch (kind) {
            case Kind::Planet:
            case Kind::Asteroid:
            case Kind::Dwarf:
            case Kind::Comet:
            case Kind::Mission: return objects->SkyObjects<Sky::SolarObject>(kind);
            case Kind::Satellite: {
                if (!self->satellitesScript) return {};
                // The satellites come from the script rather than the object set, and the list is
                // rebuilt as base-class pointers.
                const auto shown = self->satellitesScript->OnScreen();
                return {shown.begin(), shown.end()};
            }
            // Kinds not listed above contribute nothing.
            default: return {};
            }
        });
}

} // namespace Morvane::Noctilo
