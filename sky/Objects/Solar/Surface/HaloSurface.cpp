/*
 * Draws a halo as one textured quad that turns to the camera whenever the body's main surface is
 * about to render. The body's events drive it: OnEnable connects to them and OnDisable
 * disconnects. Show and Hide only start fades on alphaAnim; UpdateMaterial advances that animation
 * and writes the result to the material. The material exists only after an OnEnable with a body
 * and a shader, so the other methods check for it.
 */
#include "sky/Objects/Solar/Surface/HaloSurface.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Sky {

void HaloSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<HaloSurface>("Morvane.Sky.HaloSurface")
        .Inherit<BaseSurface>()
        .Field("texture", &HaloSurface::texture)
        .Field("color", &HaloSurface::color)
        .Field("Radius", &HaloSurface::Radius)
        .Field("animationTime", &HaloSurface::animationTime);
}

std::shared_ptr<Engine::Mesh> HaloSurface::PlaneMesh(float radius) {
    static std::shared_ptr<Engine::Mesh> mesh;
    if (mesh) return mesh;
    using V = Engine::Vector3;
    const V up(0, 1, 0), right(1, 0, 0);
    mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("HaloPlane");
    // Corners run top left, top right, bottom left, bottom right, matching the UVs below. Radius 2
    // gives a square of side 4 around the origin.
    mesh->SetVertices({(up - right) * radius, (right + up) * radius, (-right - up) * radius, (right - up) * radius});
    mesh->SetUV({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    // Both triangles share the edge 1-2 and wind the same way, so culling treats them alike.
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    mesh->RecalculateBounds();
    return mesh;
}

void HaloSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                       std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // Set before the OnEnable below, which reads alphaAnim through UpdateMaterial.
    alphaAnim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0.0f);
    // The body was not known when the node woke up.
    if (sceneObject()->activeInHierarchy() && !bodyEvents_.Connected()) OnEnable();
}

void HaloSurface::OnEnable() {
    // Without a body there are no events to connect to; Init calls this again once the body is
    // known.
    if (!baseBody) return;
    bodyEvents_.Connect(baseBody, this);
    // Made once and kept while disabled, so enabling again only reconnects the events and
    // refreshes the values.
    if (!planesMaterial) {
        auto shader = Engine::Shader::Find("Morvane/Halo");
        if (!shader) {
            Engine::Debug::LogError("HaloSurface.OnEnable: no shader Morvane/Halo");
            return;
        }
        planesMaterial = std::make_shared<Engine::Material>(shader);
        planesMaterial->SetTexture("_MainTex", texture);
        auto* renderer = sceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(planesMaterial);
        meshRenderer = renderer;
    }
    auto* filter = sceneObject()->GetOrAddComponent<Engine::MeshFilter>();
    // A mesh already on the filter is kept.
    if (!filter->sharedMesh()) filter->SetSharedMesh(PlaneMesh(Radius));
    meshFilter = filter;
    UpdateMaterial();
}

void HaloSurface::OnDisable() { bodyEvents_.Disconnect(); }

void HaloSurface::OnDestroy() { planesMaterial.reset(); }

void HaloSurface::ApplyOwnKeywords() {
    if (planesMaterial) ApplyKeywords(*planesMaterial);
}

void HaloSurface::UpdateMaterial() {
    // Advanced before the material check, so a fade keeps its timing even without a material. Each
    // call moves it by a frame's time.
    const float alpha = alphaAnim.Update(Engine::Time::deltaTime());
    if (!planesMaterial) return;
    // Colour is scaled along with alpha, so the halo also dims under a blend that ignores alpha:
    // opacity 0.5 and alpha 0.5 turn (1, 0.5, 0, 1) into (0.25, 0.125, 0, 0.25).
    const float k = opacity * alpha;
    planesMaterial->SetColor("_Color", Engine::Color(color.r * k, color.g * k, color.b * k, color.a * k));
    const Engine::Vector3 p = transform()->position();
    planesMaterial->SetVector("_WorldPosition", Engine::Vector4(p.x, p.y, p.z, 0));
    ApplyOwnKeywords();
}

void HaloSurface::OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info) {
    UpdateFakeDistance(info.verticalScreenSize, planesMaterial.get());
    // Done for each render rather than once per frame, because the quad is flat and must face the
    // camera that is drawing it.
    transform()->LookAt(info.worldCameraPosition);
}

void HaloSurface::OnTransparentSort(std::int32_t order) {
    // Order 100 gives queue 2999 and 101 gives 3009; steps of ten leave room between neighbours.
    if (planesMaterial) planesMaterial->SetRenderQueue(order * 10 + 1999);
}

void HaloSurface::UpdateFadeColor(const Engine::Color& fade) {
    if (planesMaterial) planesMaterial->SetColor("_FadeColor", fade);
}

void HaloSurface::Show() { ShowFading(alphaAnim, animationTime); }

void HaloSurface::Hide() { HideFading(alphaAnim, animationTime); }

} // namespace Morvane::Sky
