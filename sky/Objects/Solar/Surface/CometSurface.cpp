/*
 * Runs the small-body loader setup, then overwrites the mesh and texture paths and source types
 * with the comet's: prefix, type folder, then model name. Without a loader or a solar object the
 * base setup stands.
 */
#include "sky/Objects/Solar/Surface/CometSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace Morvane::Sky {

void CometSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CometSurface>("Morvane.Sky.CometSurface").Inherit<SmallSurface>();
}

void CometSurface::ConfigureLoader() {
    SmallSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    // Either hook may be unset: no prefix function gives an empty prefix, and no
    // UseStreamingAssets means local bundles.
    const std::string prefix = PathManager::CometSurfacePathPrefix ? PathManager::CometSurfacePathPrefix() : "";
    const std::string name = solarObject->ObjectModelType == SolarObject::ModelType::Custom ? MainTag : "Default";
    const char* folder = solarObject->TypeIdentifier();
    const std::string path = Join(Join(prefix, folder ? folder : ""), name);
    l->meshPath = l->texturesPath = path;
    const bool packaged = PathManager::UseStreamingAssets && PathManager::UseStreamingAssets();
    l->meshType = l->texturesType =
        packaged ? ResourceSourceType::StreamingAssetsAssetBundle : ResourceSourceType::LocalAssetBundle;
}

} // namespace Morvane::Sky
