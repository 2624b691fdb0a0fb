/*
 * Makes the component types that a satellite template uses known to the component registry. One
 * function registers four types, each behind a lookup by name, so a repeated call leaves existing
 * entries alone.
 */
#include "sky/Objects/Satellites/Scene/SatelliteTypes.h"

#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Satellites/Scene/ProceduralSatelliteModel.h"
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"

namespace Morvane::Sky {

void RegisterSatelliteTypes() {
    if (!Engine::ComponentRegistry::Find("Morvane.TemplateResourceLoaderObject"))
        Engine::ComponentRegistry::Register<TemplateResourceLoaderObject>("Morvane.TemplateResourceLoaderObject")
            .Field("sourcePath", &TemplateResourceLoaderObject::sourcePath);
    // The lookup name says PlainLineMesh although LineMesh does the registering, so the two must
    // keep agreeing for the check to work.
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.PlainLineMesh")) LineMesh::RegisterComponentType();
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.SatelliteSceneObject"))
        SatelliteSceneObject::RegisterComponentType();
    if (!Engine::ComponentRegistry::Find("Morvane.Sky.ProceduralSatelliteModel"))
        ProceduralSatelliteModel::RegisterComponentType();
}

} // namespace Morvane::Sky
