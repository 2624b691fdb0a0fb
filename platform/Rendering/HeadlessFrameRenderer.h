#pragma once
#include "platform/Rendering/FrameRenderer.h"

namespace Engine {

// The rendering step without a GPU: every enabled camera by depth runs its hook
// pass (see Camera::Render), renderers' visible flags are refreshed and the
// temporary render-target pool ages by one frame.
class HeadlessFrameRenderer final : public FrameRenderer {
public:
    void RenderFrame() override;
};

} // namespace Engine
