#pragma once
#include "platform/Scene/Component.h"

#include <functional>

namespace Morvane::Noctilo {

// Keeps the global keywords "MIRROR_ON" / "MIRROR_OFF" with the telescope
// mirror mode: applied once when created, then only on a change, after every
// frame's updates and when disabled. Main thread only.
class FlippedScreen : public Engine::Component {
public:
    // The sky camera's telescope mirror state; the stored view setting until set.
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
