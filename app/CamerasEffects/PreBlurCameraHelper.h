#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo {

// Puts the cameras of its clipping panels under the sky blur while enabled, so
// what those panels show is frosted too. Main thread only.
class PreBlurCameraHelper : public Engine::Component {
public:
    // Panels whose node may carry a camera.
    std::vector<Engine::Ref<Engine::SceneObject>> clippingPanels;

    static void RegisterComponentType();
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Morvane::Noctilo
