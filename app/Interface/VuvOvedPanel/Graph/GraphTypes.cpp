/*
 * Registers the graph's component types with the engine in a single call, beginning with the
 * trajectory line mesh that the graph's line types depend on.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphTypes.h"

#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphDayItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphGridItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphLineMesh.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "app/Interface/VuvOvedPanel/Graph/TrackerLineMesh.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Lines/LineMesh.h"

namespace Morvane::Noctilo {

void GraphTypes::Register() {
    // The line types take over the trajectory line's fields.
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.LineMesh")) Sky::LineMesh::RegisterComponentType();
    // Only the line mesh above is looked up first; these are registered on every call. A new graph
    // component type belongs in this list.
    GraphGridItem::RegisterComponentType();
    GraphDayItem::RegisterComponentType();
    TrackerLineMesh::RegisterComponentType();
    GraphLineMesh::RegisterComponentType();
    GraphProviderAltitude::RegisterComponentType();
    GraphControl::RegisterComponentType();
    GraphContainer::RegisterComponentType();
}

} // namespace Morvane::Noctilo
