/*
 * Registers the component under its full name and lists no fields for the registry.
 */
#include "app/InfoCamera/StarSurface.h"

#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo::InfoCamera {

void StarSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarSurface>("Morvane.Noctilo.InfoCamera.StarSurface");
}

} // namespace Morvane::Noctilo::InfoCamera
