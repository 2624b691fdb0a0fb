/*
 * Points the inherited template loader at a path made from the content prefix, the object's kind
 * and its name.
 */
#include "sky/Objects/Solar/Surface/UFOSurface.h"

#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace Morvane::Sky {

void UFOSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<UFOSurface>("Morvane.Sky.UFOSurface").Inherit<TemplateSurface>();
}

std::string UFOSurface::SourcePathFor(const std::string& prefix, const SolarObject& object) {
    const char* type = object.TypeIdentifier();
    const std::string kind = type ? type : "";
    // Prefix "Models", kind "Craft" and name "X" give "Models/Craft/X"; an empty prefix gives
    // "Craft/X", with no leading slash.
    return (prefix.empty() ? "" : prefix + "/") + kind + "/" + object.name;
}

void UFOSurface::ConfigureLoader() {
    const bool streaming = PathManager::UseStreamingAssets && PathManager::UseStreamingAssets();
    // Completion is still bound, as SetSource would do, but the loader's source stays untouched.
    if (!solarObject) return BindLoadingComplete();
    const std::string prefix = PathManager::UFOSurfacePathPrefix ? PathManager::UFOSurfacePathPrefix() : "";
    SetSource(SourcePathFor(prefix, *solarObject), streaming);
}

} // namespace Morvane::Sky
