/*
 * Resolves surface names to templates and modes to lists of surface names, from tables filled once
 * in the constructor. A template request goes through the cache, then PathManager's hook, then the
 * built-in paths.
 */
#include "sky/Objects/Solar/Surface/SurfaceLoader.h"

#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace Morvane::Sky {

namespace {

std::unique_ptr<SurfaceLoader>& Slot() {
    // Held by pointer so that the instance can be dropped and built afresh; a reference taken from
    // Instance does not outlive ResetForTests.
    static std::unique_ptr<SurfaceLoader> slot;
    return slot;
}

} // namespace

SurfaceLoader& SurfaceLoader::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SurfaceLoader());
    return *slot;
}

void SurfaceLoader::ResetForTests() { Slot().reset(); }

SurfaceLoader::SurfaceLoader() {
    const std::string prefix = "Prefabs/Solar/Surface/";
    // "Moon" becomes "Prefabs/Solar/Surface/MoonSurface".
    for (const char* name :
         {"Atlas",    "Bump",   "Comet",  "CometPointTail", "FakeLand", "Interior", "Mission", "Moon",
          "Panorama", "Point",  "Ring",   "Shadow",         "Small",    "Solid",    "Sun",     "HD",
          "Missions", "Saturn", "Uranus", "PlanetMoon",     "UFO",      "NewSolid", "Corona",  "Prominences",
          "Halo"})
        resourcePaths_[name] = prefix + name + "Surface";
    // The two names whose files break the pattern.
    resourcePaths_["BumpCloud"] = prefix + "BumpCloudsSurface";
    resourcePaths_["Sun2"] = prefix + "SunSurface2";

    surfaceModes_ = {{"BaseMode", {"Main"}},
                     {"AtlasMode", {"Main", "Atlas", "HD"}},
                     {"InteriorMode", {"Interior"}},
                     {"MissionsMode", {"Main", "Missions"}}};
}

std::shared_ptr<const Engine::Template> SurfaceLoader::GetSurfaceTemplate(const std::string& name) {
    auto cached = templates_.find(name);
    if (cached == templates_.end()) {
        std::string path;
        // The hook wins over the table, and an empty answer falls back to it. It is asked once per
        // name, so a path it changes later has no effect on names already looked up.
        if (PathManager::SurfacePath) path = PathManager::SurfacePath(name);
        if (path.empty()) {
            auto known = resourcePaths_.find(name);
            if (known != resourcePaths_.end()) path = known->second;
        }
        std::shared_ptr<const Engine::Template> found;
        if (!path.empty()) found = Engine::Template::Load(path);
        // A null result is stored too, so a failed load is not tried again, though the line below
        // still logs it on each request.
        cached = templates_.emplace(name, std::move(found)).first;
    }
    if (!cached->second) Engine::Debug::Log("NULL is " + name);
    return cached->second;
}

const std::vector<std::string>& SurfaceLoader::SurfacesOfMode(const std::string& mode) const {
    auto found = surfaceModes_.find(mode);
    if (found == surfaceModes_.end()) found = surfaceModes_.find("BaseMode");
    // The setter can replace the modes with a map lacking "BaseMode"; the static list then gives
    // the returned reference something lasting to refer to.
    static const std::vector<std::string> none;
    return found == surfaceModes_.end() ? none : found->second;
}

} // namespace Morvane::Sky
