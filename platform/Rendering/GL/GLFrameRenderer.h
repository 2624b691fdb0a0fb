#pragma once
#include "platform/FrameRenderer.h"

#include <functional>

namespace Engine {

class GraphicsDevice;

// The rendering step on the GPU: every enabled camera by depth is drawn by the
// device (Camera::Render goes there too while this lives), renderers' visible
// flags are refreshed, the temporary pool ages, and `present` (the window's
// buffer swap) runs last.
class GLFrameRenderer final : public FrameRenderer {
public:
    explicit GLFrameRenderer(GraphicsDevice& device, std::function<void()> present = {});
    ~GLFrameRenderer() override;
    void RenderFrame() override;

private:
    GraphicsDevice& device_;
    std::function<void()> present_;
};

} // namespace Engine
