/*
 * Registers the screen's component types by name, helpers first and the panel last, so that
 * templates naming them can be loaded; it has to run before such a template is.
 */
#include "app/Interface/DovUzevava/DovUzevavaTypes.h"

#include "app/Interface/DovUzevava/DovUzevavaItem.h"
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/Interface/DovUzevava/DovUzevavaView.h"
#include "app/Interface/DovUzevava/PlaneLineMesh.h"
#include "app/Interface/DovUzevava/PlotControl.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void DovUzevavaTypes::Register() {
    // The plot's line takes over the trajectory line's fields.
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.LineMesh")) Sky::LineMesh::RegisterComponentType();
    // The base line type has to be registered by now. The check above leaves an earlier
    // registration in place.
    PlaneLineMesh::RegisterComponentType();
    PlotControl::RegisterComponentType();
    DovUzevavaItem::RegisterComponentType();
    DovUzevavaVList::RegisterComponentType();
    DovUzevavaView::RegisterComponentType();
    DovUzevavaPanel::RegisterComponentType();
}

} // namespace Morvane::Noctilo
