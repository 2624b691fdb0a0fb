#include "platform/Rendering/HeadlessFrameRenderer.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/SceneObject.h"

namespace Engine {

void HeadlessFrameRenderer::RenderFrame() {
    for (Renderer* r : SceneObject::FindObjectsOfType<Renderer>(true)) r->SetVisible(false);
    for (Camera* c : Camera::allCameras()) c->Render();
    RenderTexture::ReleaseUnusedTemporaries();
}

} // namespace Engine
