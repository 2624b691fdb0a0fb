#include "platform/Rendering/CameraRenderer.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/CameraImageHooks.h"
#include "platform/Rendering/CameraPostRender.h"
#include "platform/Rendering/FrameProfile.h"
#include "platform/Rendering/FrameRenderer.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Rendering/ReplacementRender.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Engine {

namespace {

struct DrawItem {
    Renderer* renderer;
    std::shared_ptr<Mesh> mesh;
    int subMesh;
    Material* material;
    std::shared_ptr<Material> held; // keeps a replacement copy alive
    int queue;
    float distance;
    size_t order;
};

// Marks the camera's visible renderers (running their hook) and lists their draws.
std::vector<DrawItem> CollectVisible(Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection) {
    std::vector<DrawItem> items;
    for (Renderer* renderer : SceneObject::FindObjectsOfType<Renderer>(false)) {
        if (!renderer->isActiveAndEnabled() || !camera.CanSee(*renderer, viewProjection)) continue;
        renderer->SetVisible(true);
        FrameRenderer::WillRenderObject(*renderer->sceneObject());
        auto* filter = renderer->sceneObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const auto& materials = renderer->sharedMaterials();
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        float distance = -view.MultiplyPoint(renderer->bounds().center).z;
        for (size_t i = 0; i < materials.size(); ++i) {
            if (!materials[i] || !materials[i]->shader()) continue;
            // Materials past the last sub-mesh draw it again, as the engine does.
            int sub = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            std::shared_ptr<Material> drawn = ReplacementRender::Resolve(materials[i]);
            if (!drawn || !drawn->shader()) continue;
            items.push_back({renderer, mesh, sub, drawn.get(), drawn, drawn->renderQueue(), distance, items.size()});
        }
    }
    return items;
}

// The scene layer a draw belongs to, for the frame profile: the child of its
// top scene object that holds it ("Sky/Stars"), or the top object itself.
std::string LayerOf(const Renderer& renderer) {
    const Transform* t = renderer.transform();
    const Transform* below = nullptr;
    while (t->parent()) {
        below = t;
        t = t->parent();
    }
    return below ? t->sceneObject()->name() + "/" + below->sceneObject()->name() : t->sceneObject()->name();
}

void SortForDrawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        bool at = a.queue > CameraRenderer::kLastOpaqueQueue, bt = b.queue > CameraRenderer::kLastOpaqueQueue;
        if (at != bt) return !at;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (at && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
}

} // namespace

void CameraRenderer::Render(Camera& camera, RenderDevice& device) {
    const bool profiling = FrameProfile::Enabled();
    const std::string cameraName = profiling ? camera.sceneObject()->name() : std::string();
    std::optional<FrameProfile::Scope> cameraScope;
    if (profiling) cameraScope.emplace(cameraName);
    device.BeginCamera();
    FrameRenderer::PreCull(*camera.sceneObject());
    // Immediate drawing in the hooks goes to this camera's target with its matrices.
    std::shared_ptr<RenderTexture> previousActive = RenderTexture::active();
    const Rect pixelRect = camera.pixelRect();
    // With image hooks the camera draws into a picture of its own size first.
    const std::vector<Component*> hooks = CameraImageHooks::Find(*camera.sceneObject());
    std::shared_ptr<RenderTexture> picture;
    if (!hooks.empty() && pixelRect.width >= 1 && pixelRect.height >= 1)
        picture = RenderTexture::GetTemporary(static_cast<int>(std::lround(pixelRect.width)),
                                              static_cast<int>(std::lround(pixelRect.height)), 24);
    const std::shared_ptr<RenderTexture>& target = picture ? picture : camera.targetTexture();
    const Rect drawRect =
        picture ? Rect(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())) : pixelRect;
    RenderTexture::SetActive(target);
    device.SetRenderTarget(target);
    device.SetViewport(drawRect);
    device.SetClipRect(drawRect);
    CameraClearFlags flags = camera.clearFlags();
    device.Clear(flags != CameraClearFlags::Nothing,
                 flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox, camera.backgroundColor());

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    std::vector<DrawItem> items = CollectVisible(camera, view, projection * view);
    SortForDrawing(items);
    std::optional<FrameProfile::Scope> layerScope;
    std::string layer;
    for (const DrawItem& it : items) {
        if (profiling) {
            std::string own = LayerOf(*it.renderer);
            if (!layerScope || layer != own) {
                layerScope.reset();
                layerScope.emplace(cameraName + " / " + own);
                layer = std::move(own);
            }
            layerScope->AddDraws(1);
            cameraScope->AddDraws(1);
        }
        const MaterialPropertyBlock& block = it.renderer->propertyBlock();
        device.DrawMesh(it.mesh, it.subMesh, *it.material, -1, it.renderer->transform()->localToWorldMatrix(), view,
                        projection, block.isEmpty() ? nullptr : &block);
    }
    layerScope.reset();
    device.SetClipRect(std::nullopt);
    std::optional<FrameProfile::Scope> afterScope;
    if (profiling && picture) afterScope.emplace(cameraName + " / image effects");
    GL::PushMatrix();
    GL::SetCameraMatrices(view, projection);
    FrameRenderer::PostRender(*camera.sceneObject());
    CameraPostRender::Raise(camera);
    GL::PopMatrix();
    if (picture) {
        CameraImageHooks::Run(hooks, picture, camera.targetTexture(), pixelRect);
        RenderTexture::ReleaseTemporary(picture);
    }
    RenderTexture::SetActive(previousActive);
    device.EndCamera();
}

} // namespace Engine
