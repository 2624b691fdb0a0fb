#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class DSOScript;
class GalaScript;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class MeteorsScript;
class SkyViewerScript;

// Sits beside the sky core on "/Sky" and, once the core has woken, hands the
// deep-sky layer, the meteor layer and the Milky Way box their view of the
// sky scene, filling the first two with the catalogue's deep-sky objects and
// meteor showers. The deep-sky model catalogue is read once and registered as
// IDSOInfoProvider. Main thread only.
class SkyLayerBinding : public Engine::Component {
public:
    Engine::Ref<Sky::DSOScript> deepSky;
    Engine::Ref<MeteorsScript> meteors;
    Engine::Ref<Sky::GalaScript> gala;
    Engine::Ref<SkyViewerScript> viewer;

    static void RegisterComponentType();
    void Start() override;
};

} // namespace Morvane::Noctilo
