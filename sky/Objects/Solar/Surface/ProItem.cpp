/*
 * Registers the prominence item's component type and the values by which it is saved and found
 * again under its emitter's manager.
 */
#include "sky/Objects/Solar/Surface/ProItem.h"

#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Sky {

void ProItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProItem>("Morvane.Sky.ProItem")
        .Field("index", &ProItem::index)
        .Field("currentDelayTime", &ProItem::currentDelayTime)
        .Field("duration", &ProItem::duration);
}

} // namespace Morvane::Sky
