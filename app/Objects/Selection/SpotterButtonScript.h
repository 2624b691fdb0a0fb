#pragma once
#include "platform/Scene/Component.h"

namespace Engine {
class Transform;
}

namespace Morvane::StarSpotter {
class ARGyroCompass;
}

namespace Morvane::Noctilo {

// Turns the needle (the child "arrow") of the sensor-mode button with the
// compass heading, so the button shows where the device points. Main thread only.
class SpotterButtonScript : public Engine::Component {
public:
    static constexpr const char* NeedleName = "arrow";

    static void RegisterComponentType();
    void Awake() override;
    void Update() override;

private:
    StarSpotter::ARGyroCompass* compass_ = nullptr;
    Engine::Transform* needle_ = nullptr;
};

} // namespace Morvane::Noctilo
