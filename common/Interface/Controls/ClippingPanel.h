#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Rect.h"

namespace Engine {
class Camera;
}

namespace Morvane::Interface {

// Clips everything on one render layer to its rectangle by giving that layer a
// camera of its own whose viewport is the panel; the touch router refuses
// touches on that layer outside the panel.
class ClippingPanel : public Control {
public:
    std::string layerName = "List";
    int depth = 50;
    Engine::Camera* clippingCamera = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayout() override;

    // The screen rectangle (pixels from the bottom-left, positive size) of a
    // rectangle given by its centre in the interface frame and its size.
    static Engine::Rect ScreenClipping(Engine::Vector2 pos, Engine::Vector2 sz);
};

} // namespace Morvane::Interface
