/*
 * Draws one camera through a render device. The pre-cull hook runs first, then the target is
 * chosen and cleared, and the visible renderers are turned into a sorted list of draws. A leading
 * run of draws may be replaced by a kept picture, and the rest are drawn one by one. Post-render
 * hooks and listeners follow, and image hooks finally carry the picture to the camera's own
 * target.
 */
#include "platform/Rendering/CameraRenderer.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/CameraImageHooks.h"
#include "platform/Rendering/CameraPostRender.h"
#include "platform/Rendering/FrameProfile.h"
#include "platform/Rendering/FrameRenderer.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/KeptPicture.h"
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

// One sub-mesh drawn with one material. The raw material pointer is valid as long as `held` is,
// and `order` is the position at collection, which breaks ties in sorting.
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
        // Hooks run inside this loop, so the enabled state is read at each renderer's turn.
        if (!renderer->isActiveAndEnabled() || !camera.CanSee(*renderer, viewProjection)) continue;
        renderer->SetVisible(true);
        FrameRenderer::WillRenderObject(*renderer->sceneObject());
        auto* filter = renderer->sceneObject()->GetComponent<MeshFilter>();
        // Renderers without a mesh have been marked visible and had their hook by now; they just
        // add no draws.
        if (!filter || !filter->sharedMesh()) continue;
        const auto& materials = renderer->sharedMaterials();
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        // Depth along the view axis, not straight-line distance: a centre at view z = -5 gives 5.
        // The draws of one renderer share it.
        float distance = -view.MultiplyPoint(renderer->bounds().center).z;
        for (size_t i = 0; i < materials.size(); ++i) {
            if (!materials[i] || !materials[i]->shader()) continue;
            // Materials past the last sub-mesh draw it again, as the engine does.
            int sub = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            std::shared_ptr<Material> drawn = ReplacementRender::Resolve(materials[i]);
            if (!drawn || !drawn->shader()) continue;
            // The queue comes from the resolved material, so a replacement is sorted by its own
            // queue and not by that of the material it stands in for.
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
    // Stops with t at the top and `below` one level under it: for Sky/Stars/Dot the result is
    // "Sky/Stars".
    while (t->parent()) {
        below = t;
        t = t->parent();
    }
    return below ? t->sceneObject()->name() + "/" + below->sceneObject()->name() : t->sceneObject()->name();
}

// Opaque queues come first, by queue and then in collection order. Later queues go far to near
// within a queue, so that nearer surfaces blend over farther ones: distance 9 is drawn before
// distance 4.
void SortForDrawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        bool at = a.queue > CameraRenderer::kLastOpaqueQueue, bt = b.queue > CameraRenderer::kLastOpaqueQueue;
        if (at != bt) return !at;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (at && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
}

// The draws at the head of `items` that share one kept picture: left undrawn while
// the picture holds them, or drawn into it afresh once they stood still a frame,
// and the picture copied onto the whole target; how many draws it took. None while
// they move, or when the camera does not clear the target's colour or draws into
// part of it (the picture starts from that clear).
size_t DrawKeptRun(Camera& camera, RenderDevice& device, const std::vector<DrawItem>& items,
                   const std::shared_ptr<RenderTexture>& target, const Rect& drawRect, const Matrix4x4& view,
                   const Matrix4x4& projection) {
    if (items.empty() || !items[0].renderer->keptPicture) return 0;
    KeptPicture& kept = *items[0].renderer->keptPicture;
    const CameraClearFlags flags = camera.clearFlags();
    if (flags != CameraClearFlags::SolidColor && flags != CameraClearFlags::Skybox) return 0;
    const std::shared_ptr<RenderTexture>& shown = target ? target : device.screenTarget();
    const int width = shown ? shown->width() : Screen::width();
    const int height = shown ? shown->height() : Screen::height();
    // The picture is copied over the whole target, so a camera that covers part of it would
    // overwrite what lies outside its rectangle.
    if (drawRect.x != 0 || drawRect.y != 0 || drawRect.width != static_cast<float>(width) ||
        drawRect.height != static_cast<float>(height))
        return 0;
    KeptPicture::Frame frame{camera.GetInstanceID(), width, height, camera.backgroundColor(), {}, {}};
    size_t n = 0;
    // The run ends at the first draw with another kept picture or none; later draws with the same
    // picture are drawn normally.
    for (; n < items.size() && items[n].renderer->keptPicture.get() == &kept; ++n) {
        const DrawItem& it = items[n];
        // A renderer's own values are not compared.
        if (!it.renderer->propertyBlock().isEmpty()) return 0;
        // The matrix includes view and projection, so a moving camera shows up as a change just as
        // a moving object does.
        frame.draws.push_back(KeptPicture::Capture(*it.renderer, *it.mesh, it.subMesh, *it.material,
                                                   projection * view * it.renderer->transform()->localToWorldMatrix()));
    }
    const KeptPicture::Use use = kept.Next(std::move(frame));
    if (use == KeptPicture::Use::DrawDirectly) return 0;
    if (use == KeptPicture::Use::DrawAndKeep) {
        const std::shared_ptr<RenderTexture> picture =
            kept.Target(width, height, shown ? shown->format() : RenderTextureFormat::Default);
        const Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
        device.SetRenderTarget(picture);
        device.SetViewport(whole);
        device.SetClipRect(whole);
        // The copy replaces the target's colour, so the picture needs the background in it as
        // well.
        device.Clear(false, true, camera.backgroundColor());
        for (size_t i = 0; i < n; ++i)
            device.DrawMesh(items[i].mesh, items[i].subMesh, *items[i].material, -1,
                            items[i].renderer->transform()->localToWorldMatrix(), view, projection, nullptr);
        // Reported after the draws have been issued, when the picture holds them.
        kept.Drawn();
    }
    device.Blit(kept.picture(), target);
    // Drawing the picture changed the target, viewport and clip rectangle; the caller's remaining
    // draws rely on these being set back.
    device.SetRenderTarget(target);
    device.SetViewport(drawRect);
    device.SetClipRect(drawRect);
    return n;
}

} // namespace

// BeginCamera and EndCamera bracket the whole sequence, hooks included. Profile names are built
// when profiling is on, which spares the string work otherwise.
void CameraRenderer::Render(Camera& camera, RenderDevice& device) {
    const bool profiling = FrameProfile::Enabled();
    const std::string cameraName = profiling ? camera.sceneObject()->name() : std::string();
    std::optional<FrameProfile::Scope> cameraScope;
    if (profiling) cameraScope.emplace(cameraName);
    device.BeginCamera();
    FrameRenderer::PreCull(*camera.sceneObject());
    // Immediate drawing in the hooks goes to this camera's target with its matrices.
    std::shared_ptr<RenderTexture> previousActive = RenderTexture::active();
    // Read after the pre-cull hook, like the flags and matrices below, so changes made in that
    // hook count for this frame.
    const Rect pixelRect = camera.pixelRect();
    // With image hooks the camera draws into a picture of its own size first.
    const std::vector<Component*> hooks = CameraImageHooks::Find(*camera.sceneObject());
    std::shared_ptr<RenderTexture> picture;
    if (!hooks.empty() && pixelRect.width >= 1 && pixelRect.height >= 1)
        picture = RenderTexture::GetTemporary(static_cast<int>(std::lround(pixelRect.width)),
                                              static_cast<int>(std::lround(pixelRect.height)), 24);
    const std::shared_ptr<RenderTexture>& target = picture ? picture : camera.targetTexture();
    // The picture covers just the camera's rectangle, so drawing moves to its origin: (400, 0,
    // 400, 600) becomes (0, 0, 400, 600).
    const Rect drawRect =
        picture ? Rect(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())) : pixelRect;
    RenderTexture::SetActive(target);
    device.SetRenderTarget(target);
    device.SetViewport(drawRect);
    device.SetClipRect(drawRect);
    CameraClearFlags flags = camera.clearFlags();
    // Depth clears without touching colour, Nothing clears neither, and Skybox fills with the
    // background colour just as SolidColor does.
    device.Clear(flags != CameraClearFlags::Nothing,
                 flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox, camera.backgroundColor());

    // Both matrices are taken once, so culling, draws and the immediate drawing below agree even
    // if a renderer's hook moves the camera.
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    std::vector<DrawItem> items = CollectVisible(camera, view, projection * view);
    SortForDrawing(items);
    std::optional<FrameProfile::Scope> layerScope;
    std::string layer;
    size_t first = 0;
    // Checked after sorting, since a kept picture can stand in only for what is drawn first.
    if (!items.empty() && items[0].renderer->keptPicture) {
        if (profiling) layerScope.emplace(cameraName + " / kept picture of " + LayerOf(*items[0].renderer));
        first = DrawKeptRun(camera, device, items, target, drawRect, view, projection);
        layerScope.reset();
    }
    // Starts past the draws the kept picture has covered, or at 0 when it covered none.
    for (size_t i = first; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (profiling) {
            std::string own = LayerOf(*it.renderer);
            // Draws are ordered by queue and not by layer, so one layer may open several scopes:
            // the sequence A, B, A opens three.
            if (!layerScope || layer != own) {
                layerScope.reset();
                layerScope.emplace(cameraName + " / " + own);
                layer = std::move(own);
            }
            layerScope->AddDraws(1);
            cameraScope->AddDraws(1);
        }
        const MaterialPropertyBlock& block = it.renderer->propertyBlock();
        // An empty property block is passed as null.
        device.DrawMesh(it.mesh, it.subMesh, *it.material, -1, it.renderer->transform()->localToWorldMatrix(), view,
                        projection, block.isEmpty() ? nullptr : &block);
    }
    layerScope.reset();
    // Lifted before the hooks and listeners run, so the camera's clip rectangle does not carry
    // over to their drawing.
    device.SetClipRect(std::nullopt);
    std::optional<FrameProfile::Scope> afterScope;
    if (profiling && picture) afterScope.emplace(cameraName + " / image effects");
    GL::PushMatrix();
    // Gives immediate drawing in the hooks this camera's matrices; the push and pop around it
    // bring the earlier ones back.
    GL::SetCameraMatrices(view, projection);
    FrameRenderer::PostRender(*camera.sceneObject());
    CameraPostRender::Raise(camera);
    GL::PopMatrix();
    if (picture) {
        // Comes after the post-render step, so what those hooks drew into the picture passes
        // through the image effects too.
        CameraImageHooks::Run(hooks, picture, camera.targetTexture(), pixelRect);
        // Released after the run because the first hook reads from it.
        RenderTexture::ReleaseTemporary(picture);
    }
    // Puts back the outer target when this camera was drawn from within another one's hook.
    RenderTexture::SetActive(previousActive);
    device.EndCamera();
}

} // namespace Engine
