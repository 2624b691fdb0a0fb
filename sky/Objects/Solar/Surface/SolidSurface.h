#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"

namespace Morvane {
class LodResourceLoaderObject;
}

namespace Engine {
class Material;
}

namespace Morvane::Sky {

// A textured globe or a body's own model: tells the level-of-detail loader on
// its node which mesh and textures to load (the camera picks the level) and
// updates its material every frame once loaded. Names from the catalogue
// (main tag, kind folder) enter paths only as one plain path part; anything
// else leaves the path empty, so the load fails with the loader's log line
// and the body stays a point.
class SolidSurface : public BaseLoadingSurface {
public:
    static void RegisterComponentType();

    // The node's loader when it is exactly a LodResourceLoaderObject, else none.
    LodResourceLoaderObject* lodLoader();
    void ConfigureLoader() override;

    // base / part, or "" (with a log line naming both) when part is not one plain name.
    static std::string Join(const std::string& base, const std::string& part);
    // The highest level of detail a built-in resource is stored at ("<path>00" ...),
    // -1 when it is stored once without a level, none when it is not there.
    static std::optional<std::int32_t> BuiltTopLevel(const std::string& path);

    // Loads unless the body's mesh or main map was never built; then it logs
    // that one once and stays unready, so the body stays a point.
    void LoadResources() override;
    // The highest level the loader is asked for: the top level every built map of the body has.
    std::int32_t LevelCap() const { return levelCap_; }
    bool MainResourceMissing() const { return mainMissing_; }
    // Tells a loaded globe material's shader which optional maps the body has
    // none of (NO_BUMP_MAP, NO_NIGHT_MAP), so it does not sample their defaults.
    static void MarkAbsentMaps(Engine::Material& material);

protected:
    void BindLevelAndCompletion(LodResourceLoaderObject& loader);

private:
    // For built-in resources: whether the mesh was built, which of the
    // material's maps were and up to which level, so the loader asks for
    // nothing that is not there.
    void LookUpMaps(LodResourceLoaderObject& loader);

    bool mapsLooked_ = false, mainMissing_ = false;
    std::int32_t levelCap_ = INT32_MAX;
};

} // namespace Morvane::Sky
