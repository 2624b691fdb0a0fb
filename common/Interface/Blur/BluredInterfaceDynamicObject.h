#pragma once
#include "platform/Core/Geometry/Rect.h"
#include "platform/Scene/Component.h"

namespace Engine {
class Renderer;
}

namespace Morvane::Interface {

// Hands the viewport of the camera drawing its node to its material as
// "_ViewPort" (x, y, width, height in 0..1, clipped to the unit square), so a
// frosted panel samples the right part of the blurred screen.
class BluredInterfaceDynamicObject : public Engine::Component {
public:
    void OnWillRenderObject() override;

    // A viewport cut to the unit square: the part of it on the screen.
    static Engine::Rect ClipToUnit(Engine::Rect viewport);

private:
    Engine::Renderer* mainRenderer = nullptr;
};

} // namespace Morvane::Interface
