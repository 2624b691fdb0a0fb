/*
 * Draws one whole frame: visible flags and the screen are cleared, each camera renders, the
 * interface steps go on top, then the end-of-frame upkeep runs before presenting. Cameras reach
 * the device through a handler installed for this object's lifetime.
 */
#include "platform/Rendering/DeviceFrameRenderer.h"

#include "platform/Core/Geometry/Color.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/CameraRenderer.h"
#include "platform/Rendering/FrameProfile.h"
#include "platform/Rendering/GuiPass.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Renderer.h"

namespace Engine {

DeviceFrameRenderer::DeviceFrameRenderer(RenderDevice& device, std::function<void()> present)
    : device_(device), present_(std::move(present)) {
    // The handler captures this object, so the destructor has to clear it or a later
    // Camera::Render would call into a dead renderer.
    Camera::SetRenderHandler([this](Camera& camera) { CameraRenderer::Render(camera, device_); });
}

DeviceFrameRenderer::~DeviceFrameRenderer() { Camera::SetRenderHandler({}); }

void DeviceFrameRenderer::RenderFrame() {
    Renderer::ClearAllVisible();
    // Parts of the screen no camera covers show black, not last frame's pixels.
    device_.SetRenderTarget(nullptr);
    device_.Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* c : Camera::allCameras()) c->Render();
    if (GuiPass::Count() > 0) {
        FrameProfile::Scope gui("interface pass");
        device_.SetRenderTarget(nullptr);
        GuiPass::Run();
    }
    RenderTexture::ReleaseUnusedTemporaries();
    device_.Sweep();
    {
        // This scope closes before FrameProfile::EndFrame, so its time counts in the frame just
        // drawn.
        FrameProfile::Scope held("held-back clears");
        device_.EndFrame();
    }
    FrameProfile::EndFrame();
    if (present_) present_();
}

} // namespace Engine
