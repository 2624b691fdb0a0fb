/*
 * Drives a star's prominences from the events and frames of the body they belong to. The loader
 * brings in a template whose root carries the manager; LoadingComplete hangs it under this node
 * and keeps the pointer that the drawing methods test first. The body's will-render record sets
 * the distance fade and the wanted visibility, which Update applies to the loaded node. The show
 * and hide fade takes another way, through the manager's colour.
 */
#include "sky/Objects/Solar/Surface/ProminencesSurface.h"

#include "common/EngineLib/Helper.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Surface/ProItem.h"
#include "sky/Objects/Solar/Surface/ProManager.h"

#include <algorithm>

namespace Morvane::Sky {

void ProminencesSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProminencesSurface>("Morvane.Sky.ProminencesSurface")
        .Inherit<BaseSurface>()
        .Field("RenderQueueOffset", &ProminencesSurface::RenderQueueOffset)
        .Field("animationTime", &ProminencesSurface::animationTime);
}

float ProminencesSurface::DistanceFade(float verticalScreenSize) {
    // A star at 0.275 of the screen height gives (0.275 - 0.1) / 0.35 = 0.5.
    return std::clamp((verticalScreenSize - kFadeFrom) / kFadeSpan, 0.0f, 1.0f);
}

void ProminencesSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                              std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // From 1 to 1 in no time, so the surface starts at full strength before any Show or Hide.
    alphaAnim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0.0f);
    // A node that is already active gets no new OnEnable after this, so the link to the body's
    // events is made here.
    if (sceneObject()->activeInHierarchy()) OnEnable();
}

void ProminencesSurface::ConfigureLoader() {
    if (!templateLoader) templateLoader = GetComponent<TemplateResourceLoaderObject>();
    if (!templateLoader) return;
    // The callback checks this reference, so a load that ends after the surface is gone does
    // nothing.
    Engine::Ref<ProminencesSurface> self(this);
    templateLoader->LoadingComplete = [self](std::int32_t lod) {
        if (self) self->LoadingComplete(lod);
    };
}

void ProminencesSurface::LoadResources() {
    if (templateLoader) templateLoader->LoadResources();
}

void ProminencesSurface::UnloadResources() {
    if (templateLoader) templateLoader->UnloadResources();
    // The manager lives in the loaded template, so the pointer must not outlive the unload.
    pro = nullptr;
}

bool ProminencesSurface::IsReady() const { return templateLoader && templateLoader->IsReady(); }

void ProminencesSurface::LoadingComplete(std::int32_t) {
    Engine::SceneObject* loaded = templateLoader ? templateLoader->lodSceneObject.get() : nullptr;
    if (!loaded) return;
    loaded->transform()->SetParent(transform(), false);
    loaded->SetLayerRecursively(sceneObject()->layer());
    pro = loaded->GetComponent<ProManager>();
    if (pro) pro->ItemsScale(kItemsScale);
    UpdateTransformation();
    UpdateMaterial();
}

void ProminencesSurface::UpdateTransformation(const Engine::Matrix4x4& matrix) {
    // Stored before the early return, so the latest matrix is kept even while the arches are
    // absent or inactive.
    mvp1 = matrix;
    if (!pro || !pro->sceneObject()->activeInHierarchy()) return;
    // The shared material needs this once; the meshes follow one by one in the loop, because each
    // arch has its own.
    UseSkyProjection(pro->Material().get(), nullptr);
    for (ProItem* item : pro->items) {
        if (!item) continue;
        auto* renderer = item->GetComponent<Engine::MeshRenderer>();
        if (!renderer) continue;
        Engine::MaterialPropertyBlock block = renderer->propertyBlock();
        // The matrix differs per arch while the material is shared, so it goes into the renderer's
        // property block; in the material the last arch would overwrite the others.
        block.SetMatrix("mvp1", PartMatrix(*item->transform()));
        renderer->SetPropertyBlock(block);
        if (auto* filter = item->GetComponent<Engine::MeshFilter>())
            UseSkyProjection(nullptr, filter->sharedMesh().get());
    }
}

void ProminencesSurface::OnEnable() { bodyEvents_.Connect(baseBody, this); }

void ProminencesSurface::OnDisable() { bodyEvents_.Disconnect(); }

void ProminencesSurface::OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info) {
    if (!IsReady() || !pro) return;
    const float x = DistanceFade(info.verticalScreenSize);
    // Only noted here; Update switches the node, so a fade of practically 0 stops the arches from
    // being drawn at all.
    prominenceShouldBeActive = !Helper::Zero(x);
    if (!pro->Material()) return;
    pro->Material()->SetFloat("_DistanceFade", x);
    // Where the star and the eye are, so the arches in front of the disc can fade out.
    const Engine::Vector3 c = transform()->position(), eye = info.worldCameraPosition;
    // The centre goes into xyz and the node's world scale into w, read along x alone.
    pro->Material()->SetVector("_StarSphere", Engine::Vector4(c.x, c.y, c.z, transform()->lossyScale().x));
    pro->Material()->SetVector("_CameraPosition", Engine::Vector4(eye.x, eye.y, eye.z, 0));
}

void ProminencesSurface::OnTransparentSort(std::int32_t order) {
    // Orders lie ten apart: order 3 with offset 5 gives 5 + 30 + 2000 = 2035. Offsets from 0 to 9
    // thus stay below the next order's base.
    if (pro && pro->Material()) pro->Material()->SetRenderQueue(RenderQueueOffset + order * 10 + 2000);
}

void ProminencesSurface::UpdateFadeColor(const Engine::Color& fade) {
    if (pro && pro->Material()) pro->Material()->SetColor("_FadeColor", fade);
}

void ProminencesSurface::Update() {
    UpdateTransformation();
    if (!IsReady() || !pro) return;
    Engine::SceneObject* node = pro->sceneObject();
    // Only the loaded child is switched. Disabling this node instead would disconnect the body's
    // events, and with them the fade that turns the arches on again.
    if (node->activeSelf() != prominenceShouldBeActive) node->SetActive(prominenceShouldBeActive);
    UpdateMaterial();
}

void ProminencesSurface::UpdateMaterial() {
    // Each call advances the fade by the frame's time, before the test for a loaded template.
    const float alpha = alphaAnim.Update(Engine::Time::deltaTime());
    if (!pro) return;
    // All four channels are scaled, so the arches darken as they turn transparent. The manager
    // hands this colour to the material in its own Update.
    pro->color = Engine::Color(mainColor.r * alpha, mainColor.g * alpha, mainColor.b * alpha, mainColor.a * alpha);
    if (pro->Material()) ApplyKeywords(*pro->Material());
}

void ProminencesSurface::Show() { ShowFading(alphaAnim, animationTime); }

void ProminencesSurface::Hide() { HideFading(alphaAnim, animationTime); }

} // namespace Morvane::Sky
