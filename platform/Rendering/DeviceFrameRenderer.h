#pragma once
#include "platform/Rendering/FrameRenderer.h"

#include <functional>

namespace Engine {

class RenderDevice;

// The rendering step on a device: every enabled camera by depth is drawn by the
// camera pipeline on the device (Camera::Render goes there too while this
// lives), renderers' visible flags are refreshed, the temporary pool ages, and
// `present` (the window's buffer swap) runs last.
class DeviceFrameRenderer final : public FrameRenderer {
public:
    explicit DeviceFrameRenderer(RenderDevice& device, std::function<void()> present = {});
    ~DeviceFrameRenderer() override;
    void RenderFrame() override;

private:
    RenderDevice& device_;
    std::function<void()> present_;
};

} // namespace Engine
