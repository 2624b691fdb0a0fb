/*
 * Forwards blits and immediate mesh draws to the current device; DrawMeshNow takes its material,
 * pass and matrices from the state GL holds.
 */
#include "platform/Rendering/Graphics.h"

#include "platform/Rendering/GL.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"

namespace Engine {

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const Material* material, int pass) {
    if (auto* d = RenderDevice::current()) d->Blit(source, dest, material, pass);
    else if (dest) dest->MarkChanged();
}

void Graphics::DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix, int subMesh) {
    auto* d = RenderDevice::current();
    // Without a device, a mesh or a set pass the draw is dropped silently, and no target is marked
    // changed.
    if (!d || !mesh || !GL::passMaterial()) return;
    d->BindForImmediate(RenderTexture::active());
    d->DrawMesh(mesh, subMesh, *GL::passMaterial(), GL::pass(), matrix, GL::modelview(), GL::projection());
}

} // namespace Engine
