#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <functional>

namespace Morvane::Noctilo {

class SkyViewerScript;

// Keeps the global keywords "MIRROR_ON" / "MIRROR_OFF" with the telescope
// mirror mode: applied once when created, then only on a change, after every
// frame's updates and when disabled. Main thread only.
class FlippedScreen : public Engine::Component {
public:
    // The sky camera, whose telescope mirror state this follows.
    Engine::Ref<SkyViewerScript> viewer;
    // Replaces the camera's state when set; without either the stored view setting counts.
    std::function<bool()> mirrorModeActive;

    static void RegisterComponentType();
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    bool lastState() const { return _lastState; }

private:
    bool Active() const;
    void Apply(bool state);
    bool _lastState = false;
};

} // namespace Morvane::Noctilo
