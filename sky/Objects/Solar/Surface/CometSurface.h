#pragma once
#include "sky/Objects/Solar/Surface/SmallSurface.h"

namespace Morvane::Sky {

// A comet's nucleus: a small-body surface whose mesh and textures come from
// the comet content path, its own model or the shared "Default" nucleus.
class CometSurface : public SmallSurface {
public:
    static void RegisterComponentType();
    void ConfigureLoader() override;
};

} // namespace Morvane::Sky
