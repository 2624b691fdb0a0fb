/*
 * Chooses where a planet's moon loads its mesh and maps from. The base class sets up the loader
 * first; a search of the local disk for the moon's own pack then decides whether those settings
 * are replaced or left as they are. The choice is made while the loader is being configured, so a
 * pack that arrives later counts only when configuration runs again.
 */
#include "sky/Objects/Solar/Surface/PlanetMoonSurface.h"

#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

#include <filesystem>
#include <system_error>

namespace Morvane::Sky {

void PlanetMoonSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlanetMoonSurface>("Morvane.Sky.PlanetMoonSurface").Inherit<SolidSurface>();
}

bool PlanetMoonSurface::HasPack(const LodResourceLoaderHelper& helper, const std::string& pack) {
    const std::string main = LodResourceLoaderHelper::CombineMaterialTextureName(pack, "Main");
    // One level on disk is enough: the search runs from level 0 to kMaxLod inclusive and stops at
    // the first regular file.
    for (std::int32_t lod = 0; lod <= LodResourceLoaderHelper::kMaxLod; ++lod) {
        const std::string file = LodResourceLoaderHelper::AppendAssetBundleExtension(helper.GetAssetBundleLocalPath(
            LodResourceLoaderHelper::CombineNameWithLOD(main, lod), LodAssetType::Texture));
        // With an error_code a path that can't be read counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
    }
    return false;
}

void PlanetMoonSurface::ConfigureLoader() {
    SolidSurface::ConfigureLoader();
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    const std::string prefix = PathManager::SmallSurfacePathPrefix ? PathManager::SmallSurfacePathPrefix() : "";
    const std::string own = Join(Join(prefix, "PlanetMoons"), MainTag);
    if (own.empty()) return;
    // Stands in when the loader has no helper of its own, so the pack can still be looked up.
    static const LodResourceLoaderHelper kDefaultHelper;
    const LodResourceLoaderHelper& helper = l->loader && l->loader->Helper ? *l->loader->Helper : kDefaultHelper;
    if (!HasPack(helper, own)) {
        // The pack is a download; until it is there the moon wears the maps the build made.
        Engine::Debug::Log("PlanetMoonSurface.ConfigureLoader: no pack " + own + ", " + MainTag + " takes the built " +
                           l->texturesPath);
        return;
    }
    // Only a body with a custom model takes its mesh from the pack; the maps come from it in both
    // cases.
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
