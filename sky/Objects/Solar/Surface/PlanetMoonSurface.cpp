#include "sky/Objects/Solar/Surface/PlanetMoonSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace Morvane::Sky {

void PlanetMoonSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlanetMoonSurface>("Morvane.Sky.PlanetMoonSurface").Inherit<SolidSurface>();
}

void PlanetMoonSurface::ConfigureLoader() {
    SolidSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    const std::string prefix = PathManager::SmallSurfacePathPrefix ? PathManager::SmallSurfacePathPrefix() : "";
    const std::string own = Join(Join(prefix, "PlanetMoons"), MainTag);
    if (solarObject->ObjectModelType == SolarObject::ModelType::Custom) {
        l->meshType = ResourceSourceType::LocalAssetBundle;
        l->meshPath = own;
    } else {
        l->meshType = ResourceSourceType::StreamingAssetsAssetBundle;
        l->meshPath = "Planets/Default";
    }
    l->texturesType = ResourceSourceType::LocalAssetBundle;
    l->texturesPath = own;
}

} // namespace Morvane::Sky
