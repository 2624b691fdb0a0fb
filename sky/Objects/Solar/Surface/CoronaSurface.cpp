/*
 * Draws a corona in two stages: RenderCorona paints a ring mesh into an off-screen texture, and
 * the planes mesh then shows that texture through planesMaterial. OnEnable connects to the body's
 * events and creates the materials and meshes, but needs a body, so Init calls it again once the
 * body is known. From then on UpdateMaterial steps the fade, refreshes the picture when it is out
 * of date and passes both to planesMaterial, while the body's events set its distance correction
 * and draw order. OnDisable gives the texture back.
 */
#include "sky/Objects/Solar/Surface/CoronaSurface.h"

#include "common/Device.h"
#include "common/EngineLib/Helper.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace Morvane::Sky {

namespace {

// A generated picture when the build wrote it; none (the shader's white) otherwise.
std::shared_ptr<Engine::Texture> Generated(const char* name) {
    if (Engine::Resources::Find(name).empty()) return nullptr;
    return Engine::Resources::Load<Engine::Texture2D>(name);
}

} // namespace

void CoronaSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CoronaSurface>("Morvane.Sky.CoronaSurface")
        .Inherit<BaseSurface>()
        .Field("Seed", &CoronaSurface::Seed)
        .Field("PlaneCount", &CoronaSurface::PlaneCount)
        .Field("Radius", &CoronaSurface::Radius)
        .Field("FadePower", &CoronaSurface::FadePower)
        .Field("ClipPower", &CoronaSurface::ClipPower)
        .Field("coronaResolutionIOS", &CoronaSurface::coronaResolutionIOS)
        .Field("coronaResolutionAndroid", &CoronaSurface::coronaResolutionAndroid)
        .Field("animationTime", &CoronaSurface::animationTime);
}

// With 32 steps the outer edge stands at 1 / cos(pi / 32) = 1.0048 half sides, so the straight
// edges between its corners just touch the unit circle instead of cutting into it. A radius of 5
// puts the inner edge at 0.19; treating radii below 1 as 1 keeps it at 0.95 or less, inside the
// outer edge.
std::shared_ptr<Engine::Mesh> CoronaSurface::CreateMesh(std::int32_t seed, std::int32_t planeCount, float radius) {
    using V = Engine::Vector3;
    // Each square is drawn as the ring of it that can show: inside the limb the picture is
    // empty, and beyond the circle through the middles of its sides the fade leaves nothing.
    // The inner edge runs a little inside the limb and the outer one just outside that circle,
    // so every pixel that had light keeps it; uv stays the square's, as it is linear in the plane.
    const float inner = 0.95f / std::max(radius, 1.0f), outer = 1.0f / std::cos(3.14159265f / kPlaneSteps);
    std::vector<V> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    Helper::ExecuteInRandomSeed(seed, [&] {
        for (std::int32_t i = 0; i < planeCount; ++i) {
            // One draw per plane: under the same seed a larger planeCount keeps the earlier planes
            // and adds new ones.
            const Engine::Quaternion q = Engine::Random::rotation();
            const V r = q * V(1, 0, 0), u = q * V(0, 1, 0), n = q * V(0, 0, 1);
            const int first = static_cast<int>(vertices.size());
            for (int k = 0; k < kPlaneSteps; ++k) {
                const float a = 6.28318530718f * static_cast<float>(k) / kPlaneSteps;
                for (const float d : {inner, outer}) {
                    const float x = d * std::cos(a), y = d * std::sin(a);
                    vertices.push_back((r * x + u * y) * radius);
                    normals.push_back(n);
                    uv.emplace_back((x + 1) * 0.5f, (y + 1) * 0.5f);
                }
                // Inner vertices sit at even offsets, outer ones at odd. The modulo joins the last
                // step to the first (k = 31 links offset 62 to 0), which needs no doubled vertices
                // because uv follows the position.
                const int a0 = first + 2 * k, a1 = first + 2 * ((k + 1) % kPlaneSteps);
                triangles.insert(triangles.end(), {a0, a0 + 1, a1, a1, a0 + 1, a1 + 1});
            }
        }
    });
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("CoronaPlanes");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Engine::Mesh> CoronaSurface::PlaneMesh(std::int32_t seed, std::int32_t planeCount, float radius) {
    // One mesh per set of values; the corona of one template shares it.
    static std::map<std::tuple<std::int32_t, std::int32_t, float>, std::shared_ptr<Engine::Mesh>> meshes;
    // The reference points into the map, so the assignment below also stores the mesh for later
    // calls. Entries are not removed, so a mesh outlives the coronas that use it; changing one
    // changes it for the others with the same values.
    auto& mesh = meshes[{seed, planeCount, radius}];
    if (!mesh) mesh = CreateMesh(seed, planeCount, radius);
    return mesh;
}

// The loop runs to kSegments inclusive, giving 129 columns: the last lies on the first but has u =
// 1 instead of 0. Sharing one column would make u run backwards from 127/128 to 0 across the last
// segment. Clamping inner to 0.99 keeps the ring from collapsing to zero width.
std::shared_ptr<Engine::Mesh> CoronaSurface::DefaultRingMesh(float inner) {
    constexpr int kSegments = 128;
    const float r0 = std::clamp(inner, 0.0f, 0.99f);
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i <= kSegments; ++i) {
        const float turn = static_cast<float>(i) / kSegments;
        const float a = turn * 6.28318530718f;
        const float c = std::cos(a), s = std::sin(a);
        vertices.emplace_back(r0 * c, r0 * s, 0);
        vertices.emplace_back(c, s, 0);
        uv.emplace_back(turn, 0);
        uv.emplace_back(turn, 1);
        if (i < kSegments) {
            const int v = 2 * i;
            triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("CoronaRing");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

std::int32_t CoronaSurface::StarCoronaResolution() const {
    return std::min(Device::Quality() < 9 ? 256 : 1024, coronaResolutionAndroid);
}

void CoronaSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                         std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    alphaAnim.StartAnimation(1.0f, 1.0f, MathLib::Curve::NonLinear, 0.0f);
    // The body was not known when the node woke up.
    if (sceneObject()->activeInHierarchy() && !bodyEvents_.Connected()) OnEnable();
}

// Can run more than once: Connect ignores a second call while connected, and materials, textures
// and meshes are made only where they are still missing. Without a body it does nothing, not even
// create materials, and waits for the call from Init.
void CoronaSurface::OnEnable() {
    if (!baseBody) return;
    bodyEvents_.Connect(baseBody, this);
    if (!planesMaterial) planesMaterial = Helper::CreateTempMaterial("Morvane/CoronaPlanes");
    if (!coronaMaterial) {
        coronaMaterial = Helper::CreateTempMaterial("Morvane/CoronaGenerator");
        if (!noiseTexture) noiseTexture = Generated("Stars/Corona/Noise");
        if (!maskTexture) maskTexture = Generated("Stars/Corona/Mask");
        if (coronaMaterial) {
            coronaMaterial->SetTexture("_MainTex", noiseTexture);
            coronaMaterial->SetTexture("_MaskTex", maskTexture);
        }
        auto* renderer = sceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(planesMaterial);
        meshRenderer = renderer;
    }
    // The squares reach Radius star radii from the centre, so the limb lies at 1 / Radius of the
    // half side: Radius 4 gives 0.25. A Radius of 1 or less gives 1, which DefaultRingMesh lowers
    // to 0.99.
    if (!ringMesh) ringMesh = DefaultRingMesh(1.0f / std::max(Radius, 1.0f));
    auto* filter = sceneObject()->GetOrAddComponent<Engine::MeshFilter>();
    if (!filter->sharedMesh()) filter->SetSharedMesh(PlaneMesh(Seed, PlaneCount, Radius));
    meshFilter = filter;
    UpdateMaterial();
}

void CoronaSurface::UpdateTransformation(const Engine::Matrix4x4& matrix) {
    const Engine::Vector3 scale = transform()->localScale();
    // The node's own scale goes on the right, so it acts on the vertices before the body's matrix
    // does.
    mvp1 = scale == Engine::Vector3::one() ? matrix : matrix * Engine::Matrix4x4::Scale(scale);
    if (!planesMaterial) return;
    planesMaterial->SetMatrix("mvp1", mvp1);
    UseSkyProjection(planesMaterial.get(), meshFilter ? meshFilter->sharedMesh().get() : nullptr);
}

// The texture goes back to the pool, so the pointer must be dropped with it. With coronaTexture
// and drawnTime_ empty, PictureStillStands fails, and the next enable borrows a texture and draws
// into it at once.
void CoronaSurface::OnDisable() {
    bodyEvents_.Disconnect();
    if (coronaTexture) Engine::RenderTexture::ReleaseTemporary(coronaTexture);
    coronaTexture.reset();
    drawnTime_.reset();
}

void CoronaSurface::OnDestroy() {
    planesMaterial.reset();
    coronaMaterial.reset();
}

bool CoronaSurface::PictureStillStands(double now) const {
    if (!coronaTexture || !drawnTime_ || drawnColor_ != mainColor) return false;
    // The streamers drift by at most kDriftTurnsPerSecond; the picture is drawn again once
    // that would move them by half a texel on its rim (every few frames at 1024, on a Sun
    // that slow a step nobody sees), at once when its colour changes.
    const double rim = 3.14159265358979 * coronaTexture->width();
    // At width 1024 the rim is about 3217 texels long, so the drift is 6.4 texels a second and the
    // picture holds for about 0.08 s; at 256 it holds for about 0.31 s. abs makes a clock that has
    // jumped back count as well.
    return std::abs(now - *drawnTime_) * kDriftTurnsPerSecond * rim < 0.5;
}

void CoronaSurface::RenderCorona() {
    if (!coronaMaterial || !ringMesh) return;
    const double now = Engine::Time::timeSinceLevelLoad();
    if (PictureStillStands(now)) return;
    drawnTime_ = now;
    drawnColor_ = mainColor;
    coronaMaterial->SetColor("_Color", mainColor);
    coronaMaterial->SetFloat("_AnimTime", static_cast<float>(now));
    // The size and format are chosen once per borrowing, so a change of quality level shows after
    // the next disable and enable. Half floats are used from 512 pixels up, where supported.
    if (!coronaTexture) {
        const int w = StarCoronaResolution();
        const bool half = w > 511 && Utils::SupportsRenderTextureFormat(Engine::RenderTextureFormat::ARGBHalf);
        coronaTexture = Engine::RenderTexture::GetTemporary(
            w, w, 0, half ? Engine::RenderTextureFormat::ARGBHalf : Engine::RenderTextureFormat::Default);
    }
    const auto previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(coronaTexture);
    // DrawMeshNow draws with whatever pass was set last, so the pass has to be set before the
    // draw.
    coronaMaterial->SetPass(0);
    Engine::GL::PushMatrix();
    Engine::GL::LoadIdentity();
    Engine::GL::LoadOrtho();
    // The pooled texture may hold an old picture, and the ring covers neither the middle nor the
    // corners, so those have to be cleared to transparent.
    Engine::GL::Clear(false, true, Engine::Color(0, 0, 0, 0));
    // LoadOrtho shows the range 0 to 1, while the ring spans -1 to 1: halving and then moving by
    // 0.5 takes -1 to 0 and 1 to 1, filling the texture.
    const Engine::Matrix4x4 place = Engine::Matrix4x4::TRS(
        Engine::Vector3(0.5f, 0.5f, 0), Engine::Quaternion::identity(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    Engine::Graphics::DrawMeshNow(ringMesh, place);
    Engine::GL::PopMatrix();
    Engine::RenderTexture::SetActive(previous);
    // The device drew into the corona's square: whoever draws next finds their own target bound.
    if (auto* device = Engine::RenderDevice::current()) device->BindForImmediate(previous);
}

void CoronaSurface::UpdateMaterial() {
    const float alpha = alphaAnim.Update(Engine::Time::deltaTime());
    // Has to come before the texture is set below, since it may borrow a new one.
    RenderCorona();
    if (!planesMaterial) return;
    planesMaterial->SetTexture("_MainTex", coronaTexture);
    // The fade is applied to the planes and not to the picture, so fading in or out does not force
    // a redraw: opacity 0.5 and alpha 0.5 scale the four channels by 0.25.
    const float k = opacity * alpha;
    planesMaterial->SetColor("_Color",
                             Engine::Color(mainColor.r * k, mainColor.g * k, mainColor.b * k, mainColor.a * k));
    const Engine::Vector3 p = transform()->position();
    planesMaterial->SetVector("_WorldPosition", Engine::Vector4(p.x, p.y, p.z, 0));
    planesMaterial->SetFloat("_FadePower", FadePower);
    planesMaterial->SetFloat("_ClipPower", ClipPower);
    ApplyKeywords(*planesMaterial);
}

void CoronaSurface::OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info) {
    UpdateFakeDistance(info.verticalScreenSize, planesMaterial.get());
}

void CoronaSurface::OnTransparentSort(std::int32_t order) {
    // Steps of ten leave free queue places between neighbouring orders: order 0 gives 2001, order
    // 3 gives 2031.
    if (planesMaterial) planesMaterial->SetRenderQueue(order * 10 + 2001);
}

void CoronaSurface::UpdateFadeColor(const Engine::Color& fade) {
    if (planesMaterial) planesMaterial->SetColor("_FadeColor", fade);
}

// Show and Hide work on alphaAnim alone; the change reaches the screen as UpdateMaterial steps it
// and multiplies it into the planes' colour.
void CoronaSurface::Show() { ShowFading(alphaAnim, animationTime); }

void CoronaSurface::Hide() { HideFading(alphaAnim, animationTime); }

} // namespace Morvane::Sky
