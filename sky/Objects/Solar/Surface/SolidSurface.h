#pragma once
#include <string>

#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"

namespace Morvane {
class LodResourceLoaderObject;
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

protected:
    void BindLevelAndCompletion(LodResourceLoaderObject& loader);
};

} // namespace Morvane::Sky
