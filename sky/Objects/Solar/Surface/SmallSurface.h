#pragma once
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Morvane::Sky {

// Dwarf planets, asteroids and comet nuclei: their model and textures come
// from the small-body content pack, with shared defaults per kind. Draws with
// near and far planes round the body itself.
class SmallSurface : public SolidSurface {
public:
    static void RegisterComponentType();
    void ConfigureLoader() override;
    void UpdateTransformation() override;
    using BaseSurface::UpdateTransformation;
};

} // namespace Morvane::Sky
