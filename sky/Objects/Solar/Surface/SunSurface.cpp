/*
 * Draws the Sun's disc with a crown in front of it. Init and FindCrown set up the gradient and the
 * crown node, LoadingComplete puts the noise textures on a newly loaded material, and
 * UpdateTransformation decides whether the crown fades in or out. UpdateMaterial steps that fade
 * and writes colours and texture offsets. OnWillRenderObject then redoes for the drawing camera
 * what depends on the eye: the occluder globals, the crown's placement and the _AAFactor value.
 * StarSurface borrows several of the static helpers for its own globe.
 */
#include "sky/Objects/Solar/Surface/SunSurface.h"

#include "common/EngineLib/Helper.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Morvane::Sky {

void SunSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SunSurface>("Morvane.Sky.SunSurface")
        .Inherit<SolidSurface>()
        .Field("Speed", &SunSurface::Speed);
}

float SunSurface::LimbDarkening(float mu) {
    const float m = std::clamp(mu, 0.0f, 1.0f);
    // mu is 1 at the disc's centre, where the result is 1, and 0 at the limb, where 1 - kLimbU -
    // kLimbV remains.
    return 1.0f - kLimbU * (1.0f - m) - kLimbV * (1.0f - m * m);
}

std::string SunSurface::DetailTextureName(char side, std::int32_t lod) {
    char level[8];
    // The level is padded to two digits: side 'L' at level 0 ends in StarDetailL00. Levels outside
    // 0 to kMaxDetailLevel take the nearest end.
    std::snprintf(level, sizeof level, "%02d", std::clamp(lod, 0, kMaxDetailLevel));
    return std::string("Stars/Detail/StarDetail") + side + level;
}

float SunSurface::DetailScroll(double seconds, float speed) {
    // 50 seconds at speed 0.3 are 0.75 of a turn, returned as -0.25, the same place on a repeating
    // texture. Reducing in double keeps the offset within half a turn and precise even after a
    // long run.
    return static_cast<float>(std::remainder(seconds / 20.0 * speed, 1.0));
}

float SunSurface::AAFactor(float pixelSize, int screenHeight) {
    return 1.0f + 5.0f * std::clamp(pixelSize / static_cast<float>(std::max(1, screenHeight)), 0.0f, 1.0f);
}

void SunSurface::PlaceObjectBeforeCamera(Engine::Transform& t, float radius, float shift,
                                         Engine::Vector3 cameraPosition, float cameraDistance,
                                         Engine::Vector3 basePosition) {
    const float d = cameraDistance;
    if (d <= 0.0f) return;
    // The visible rim lies in the plane e from the centre; the glow sits shift nearer the eye.
    const float e = radius * radius / d;
    // With radius 3, distance 5 and shift 0.6, e is 1.8 and the rim's half width 2.4, seen from
    // 3.2 away. At 2.6 from the eye the glow needs 1.95 to cover the same angle; divided by the
    // radius, which a parent scaled to it supplies, that is 0.65.
    const float scale = (d - e - shift) * std::sqrt(radius * radius - e * e) / (d - e) / radius;
    Engine::Vector3 dir = cameraPosition - basePosition;
    dir = dir.magnitude() > 1e-5f ? dir.normalized() : Engine::Vector3::zero();
    // An eye on or inside the sphere makes the root or the quotient invalid; the transform then
    // keeps its last placement.
    if (std::isnan(scale)) {
        Engine::Debug::LogError("PlaceObjectBeforeCamera error (" + t.sceneObject()->name() + ")");
        return;
    }
    t.SetLocalScale(Engine::Vector3(scale, scale, scale));
    t.SetPosition(basePosition + dir * (e + shift));
    // The square lies in the xz plane, so it is first turned a quarter about x and then aimed
    // along the line of sight.
    t.SetRotation(Engine::Quaternion::LookRotation(dir * -(e + shift)) *
                  Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3(1, 0, 0)));
}

bool SunSurface::ApplyDetailTextures(std::int32_t lod) {
    auto material = Material();
    if (!material || !material->HasProperty("_DetailLTex")) return false;
    const std::int32_t level = std::clamp(lod, 0, kMaxDetailLevel);
    // detailLevel_ is the level on the current material; a match saves looking up and loading both
    // textures again.
    if (level == detailLevel_) return true;
    for (const char side : {'L', 'R'}) {
        const std::string name = DetailTextureName(side, level);
        // A build without the generated noise leaves the plain map; no error for that.
        if (Engine::Resources::Find(name).empty()) return false;
        material->SetTexture(std::string("_Detail") + side + "Tex", Engine::Resources::Load<Engine::Texture2D>(name));
    }
    // Recorded only once both sides are set, so a missing texture leaves the level open for
    // another try.
    detailLevel_ = level;
    return true;
}

void SunSurface::LoadingComplete(std::int32_t lod) {
    detailLevel_ = -1; // a new material from the loader
    // Relies on the reset just above: an unchanged level would otherwise return early and leave
    // the new material without noise.
    ApplyDetailTextures(lod);
    SolidSurface::LoadingComplete(lod);
}

std::shared_ptr<Engine::Mesh> SunSurface::CrownMesh() {
    static std::shared_ptr<Engine::Mesh> mesh;
    if (mesh) return mesh;
    const float e = kCrownExtent;
    mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("SunCrown");
    mesh->SetVertices({{-e, 0, e}, {e, 0, e}, {-e, 0, -e}, {e, 0, -e}});
    mesh->SetUV({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    mesh->RecalculateBounds();
    return mesh;
}

void SunSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                      std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    SolidSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    if (!gradientTexture && !Engine::Resources::Find("Textures/Gradient").empty())
        gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
    FindCrown();
}

void SunSurface::FindCrown() {
    // A glowTransform set beforehand wins over the child node; a material or mesh that is already
    // on the crown is kept.
    if (!glowTransform)
        if (Engine::Transform* crown = transform()->Find(kCrownNode)) glowTransform = crown;
    if (!glowTransform) return;
    Engine::SceneObject* node = glowTransform->sceneObject();
    auto* renderer = node->GetOrAddComponent<Engine::MeshRenderer>();
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(Helper::CreateTempMaterial(kCrownShader));
    auto* filter = node->GetOrAddComponent<Engine::MeshFilter>();
    if (!filter->sharedMesh()) filter->SetSharedMesh(CrownMesh());
}

void SunSurface::OnEnable() {
    SolidSurface::OnEnable();
    UpdateMaterial();
}

void SunSurface::UpdateMaterial() {
    const float dt = Engine::Time::deltaTime();
    // The fade advances by one frame step per call, even while no surface material is loaded, as
    // that early return comes later.
    const float crown = crownVisibility.Update(dt);
    Engine::Color color = mainColor;
    color.a *= opacity;
    if (InfoState && InfoState->SkyObject().get() != solarObject.get()) color.a *= BaseSurface::infoFade;
    if (glowTransform)
        if (auto* renderer = glowTransform->sceneObject()->GetComponent<Engine::MeshRenderer>())
            if (const auto& glow = renderer->sharedMaterial())
                glow->SetColor("_Color", Engine::Color(color.r, color.g, color.b, color.a * crown));
    auto material = Material();
    if (!material) return;
    if (gradientTexture) material->SetTexture("_LightTex", gradientTexture);
    const float r = DetailScroll(Engine::Time::timeSinceLevelLoad(), Speed);
    material->SetTextureOffset("_DetailLTex", Engine::Vector2(r, 0));
    material->SetTextureOffset("_DetailRTex", Engine::Vector2(-r, 0));
    material->SetVector("_LimbDarkening", Engine::Vector4(kLimbU, kLimbV, 0, 0));
    material->SetColor("_Color", color);
}

void SunSurface::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    // The Sun's glow parts and flares follow the cameras its disc is drawn for.
    if (camera && baseBody) baseBody->RaiseMainSurfaceWillRender(BaseBody::InfoFor(*camera, *transform()));
    if (!camera) return;
    UpdateOccluder(camera->transform()->position());
    // The crown faces the camera that is drawing, wherever it stands.
    PlaceCrown(camera->transform()->position());
    auto material = Material();
    if (!material || !Viewer() || !solarObject) return;
    material->SetFloat("_AAFactor", AAFactor(Viewer()->PixelSize(*solarObject, Jd()), camera->pixelHeight()));
}

void SunSurface::UpdateOccluder(const Engine::Vector3& eye) {
    const float now = Engine::Time::realtimeSinceStartup();
    // The Moon's body comes and goes with its form: look again at most once a second.
    if (!occluder_ && (occluderSearch_ < 0 || now - occluderSearch_ > 1.0f)) {
        // Noted before the loop, so a fruitless search also waits a second before the next; a
        // negative value, as tested above, lets the first one through at once.
        occluderSearch_ = now;
        for (SolarBody* body : Engine::SceneObject::FindObjectsOfType<SolarBody>())
            if (body->solarObject && body->solarObject->type() == SkyObjectType::Planet &&
                body->solarObject->id() == kOccluderId)
                occluder_ = body;
    }
    // With no active occluder the zero sphere is sent, replacing the one set earlier in the
    // globals.
    Engine::Vector4 sphere(0, 0, 0, 0);
    if (occluder_ && occluder_->sceneObject()->activeInHierarchy()) {
        const Engine::Vector3 c = occluder_->transform()->position();
        sphere = Engine::Vector4(c.x, c.y, c.z, occluder_->transform()->lossyScale().x);
    }
    Engine::Shader::SetGlobalVector("_OccluderSphere", sphere);
    Engine::Shader::SetGlobalVector("_OccluderEye", Engine::Vector4(eye.x, eye.y, eye.z, 0));
}

void SunSurface::UpdateTransformation() {
    SolidSurface::UpdateTransformation();
    if (!glowTransform) return;
    // The target test keeps a running fade from restarting every frame, and starting from current
    // lets a fade reverse halfway without a jump. At an intensity of 0.001 or less the crown comes
    // in, above that it goes out.
    if (sunIntensity <= 0.001f && crownVisibility.target != 1.0f)
        crownVisibility.StartAnimation(1.0f, crownVisibility.current, MathLib::Curve::NonLinear, kCrownFade);
    else if (sunIntensity > 0.001f && crownVisibility.target != 0.0f)
        crownVisibility.StartAnimation(0.0f, crownVisibility.current, MathLib::Curve::NonLinear, kCrownFade);
    // Places the crown for the viewer's own position; OnWillRenderObject later moves it for the
    // camera in use.
    if (Viewer()) PlaceCrown(Viewer()->AstroToScene(Viewer()->Position(), Jd(), true, false));
}

void SunSurface::PlaceCrown(const Engine::Vector3& eye) {
    if (!glowTransform || !(crownVisibility.current > 0.0f) || !Viewer() || !solarObject) return;
    const float radius = static_cast<float>(Viewer()->SurfaceRadius(*solarObject, Jd()));
    const Engine::Vector3 base = transform()->position();
    PlaceObjectBeforeCamera(*glowTransform, kCrownRadius * radius, kCrownShift * radius, eye, (eye - base).magnitude(),
                            base);
    // The sky's own projection reaches the Sun; the engine's camera does not.
    auto* renderer = glowTransform->sceneObject()->GetComponent<Engine::MeshRenderer>();
    auto* filter = glowTransform->sceneObject()->GetComponent<Engine::MeshFilter>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // The matrix is built from the placed transform, so it has to follow PlaceObjectBeforeCamera.
    renderer->sharedMaterial()->SetMatrix("mvp1", PartMatrix(*glowTransform));
    UseSkyProjection(renderer->sharedMaterial().get(), filter ? filter->sharedMesh().get() : nullptr);
}

} // namespace Morvane::Sky
