/*
 * Passes a camera's picture through its image hooks as a chain, with pooled textures between the
 * hooks. Find() picks the hooks in component order and Run() calls them.
 */
#include "platform/Rendering/CameraImageHooks.h"

#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Engine {

std::vector<Component*> CameraImageHooks::Find(SceneObject& cameraObject) {
    std::vector<Component*> hooks;
    for (int i = 0; i < cameraObject.componentCount(); ++i) {
        Component* c = cameraObject.GetComponentAt(i);
        if (c && c->isActiveAndEnabled() && dynamic_cast<IRenderImage*>(c)) hooks.push_back(c);
    }
    return hooks;
}

void CameraImageHooks::Run(const std::vector<Component*>& hooks, const std::shared_ptr<RenderTexture>& picture,
                           const std::shared_ptr<RenderTexture>& destination, const Rect& pixelRect) {
    // A hook may destroy another one: hold them weakly.
    std::vector<Ref<Component>> live(hooks.begin(), hooks.end());
    std::shared_ptr<RenderTexture> source = picture;
    for (size_t i = 0; i < live.size(); ++i) {
        const bool last = i + 1 == live.size();
        // With hooks A, B and C the path is picture, A, first temporary, B, second temporary, C,
        // destination.
        std::shared_ptr<RenderTexture> out =
            last ? destination : RenderTexture::GetTemporary(picture->width(), picture->height(), 24);
        RenderDevice* device = RenderDevice::current();
        // The destination may be larger than the camera's rectangle, so blits into it are confined
        // while the last hook runs.
        if (last && device) device->SetBlitRect(destination, pixelRect);
        if (auto* hook = dynamic_cast<IRenderImage*>(live[i].get())) hook->OnRenderImage(source, out);
        if (last && device) device->SetBlitRect(nullptr, std::nullopt);
        // The first picture belongs to the caller; the temporaries made here go back to the pool
        // once read.
        if (source != picture) RenderTexture::ReleaseTemporary(source);
        source = out;
    }
}

} // namespace Engine
