/*
 * Steps a frame with no device of its own: visible flags are cleared before the cameras render,
 * temporaries released after.
 */
#include "platform/Rendering/HeadlessFrameRenderer.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Renderer.h"

namespace Engine {

void HeadlessFrameRenderer::RenderFrame() {
    Renderer::ClearAllVisible();
    for (Camera* c : Camera::allCameras()) c->Render();
    RenderTexture::ReleaseUnusedTemporaries();
}

} // namespace Engine
