#pragma once
#include "common/Interface/Controls/Control.h"

namespace Engine {
class Camera;
}

namespace Morvane::Noctilo {

// The root control of a screen: every frame it fits the interface camera to the
// screen, runs the touch router and the hardware keys, then lays out its tree.
class BaseInterfaceScript : public Interface::Control {
public:
    Engine::Camera* interfaceCamera = nullptr;

    void Update() override;
};

} // namespace Morvane::Noctilo
