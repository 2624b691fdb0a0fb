#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
}

namespace Morvane::Noctilo {

// Keeps the heads-up camera at one world unit per screen pixel. Main thread only.
class HudCameraScript : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> hudCamera;

    static void RegisterComponentType();
    void Update() override;
};

} // namespace Morvane::Noctilo
