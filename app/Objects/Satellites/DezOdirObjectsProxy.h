#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class SatellitesScript;
class SkyViewerScript;

// Tells the sky core which objects to place each frame: the object set's planets,
// small bodies and missions, and the satellites the satellite layer has on screen.
// Wakes after the core. Main thread only.
class DezOdirObjectsProxy : public Engine::Component {
public:
    Engine::Ref<SatellitesScript> satellitesScript;
    // Given by the scene; the objects to place do not depend on it.
    Engine::Ref<SkyViewerScript> skyViewer;

    static void RegisterComponentType();
    void Awake() override;
};

} // namespace Morvane::Noctilo
