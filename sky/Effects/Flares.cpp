/*
 * Builds one mesh from the flare items and, for each camera that draws it, hands the material the
 * Sun's place in the view, an angle, a size and an opacity. Start makes the mesh and subscribes to
 * the body's main surface event, which opens a record per camera. OnWillRenderObject tests whether
 * the Sun is hidden and calls Prepare, which gives real values only for a camera with a record.
 * Prepare picks the target of a fade and Update moves the fade on, so the number of drawings in a
 * frame does not change its speed.
 */
#include "sky/Effects/Flares.h"

#include "common/EngineLib/Helper.h"
#include "common/EngineLib/ProceduralMesh.h"
#include "platform/Physics/Physics.h"
#include "platform/Physics/SphereCollider.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A flare item in a template: {"sprite": [x, y, width, height], "position": p, "size": s, "color": [r, g, b, a]}.
template <>
struct Engine::FieldCodec<Morvane::Sky::FlareItem> {
    static bool Read(const Json& j, Morvane::Sky::FlareItem& out, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected a flare item object");
            return false;
        }
        // Absent keys leave the item's values as they were. Each read stands left of "&& ok", so a
        // bad field does not keep the later ones from being read and reported.
        bool ok = true;
        if (j.contains("sprite")) ok = FieldCodec<Rect>::Read(j["sprite"], out.sprite, ctx) && ok;
        if (j.contains("position")) ok = FieldCodec<float>::Read(j["position"], out.position, ctx) && ok;
        if (j.contains("size")) ok = FieldCodec<float>::Read(j["size"], out.size, ctx) && ok;
        if (j.contains("color")) ok = FieldCodec<Color>::Read(j["color"], out.color, ctx) && ok;
        return ok;
    }
    static void Copy(const Morvane::Sky::FlareItem& src, Morvane::Sky::FlareItem& dst, const CopyMap&) { dst = src; }
};

namespace Morvane::Sky {

void Flares::RegisterComponentType() {
    // A second registration is a no-op, so several callers may ask for it.
    if (Engine::ComponentRegistry::Find("Morvane.Sky.Flares")) return;
    Engine::ComponentRegistry::Register<Flares>("Morvane.Sky.Flares")
        .Field("items", &Flares::items)
        .Field("material", &Flares::material)
        .Field("immediateFlares", &Flares::immediateFlares);
}

std::shared_ptr<Engine::Mesh> Flares::BuildMesh(const std::vector<FlareItem>& items, float textureWidth,
                                                float textureHeight) {
    if (items.empty()) return nullptr;
    float largest = 0;
    for (const FlareItem& item : items) largest = std::max(largest, item.size);
    const float w = std::max(textureWidth, 1.0f), h = std::max(textureHeight, 1.0f);
    // The builder's buffers are shared by its static calls; clearing before and after keeps other
    // meshes' vertices out of this one and these out of the next.
    EngineLib::ProceduralMesh::Clear();
    for (const FlareItem& item : items) {
        // Sizes become shares of the largest: 2 and 4 give 0.5 and 1. The share goes into x and
        // the item's position into y, so the vertices carry parameters, not places in space.
        const float ratio = largest > 0 ? item.size / largest : 0;
        EngineLib::ProceduralMesh::PushPosition(ratio, item.position, 0, 4);
        EngineLib::ProceduralMesh::PushColor(item.color, 4);
        // The four vertices of an item share one position, and the signs in their normals tell the
        // corners apart.
        EngineLib::ProceduralMesh::PushNormal(-1, 1, 0);
        EngineLib::ProceduralMesh::PushNormal(1, 1, 0);
        EngineLib::ProceduralMesh::PushNormal(-1, -1, 0);
        EngineLib::ProceduralMesh::PushNormal(1, -1, 0);
        // Sprite rectangles are in texture pixels: x 64 and width 64 in a texture 256 wide give
        // 0.25 to 0.5.
        const float x0 = item.sprite.x / w, y0 = item.sprite.y / h;
        const float x1 = (item.sprite.x + item.sprite.width) / w, y1 = (item.sprite.y + item.sprite.height) / h;
        EngineLib::ProceduralMesh::PushCoord1(x0, y0);
        EngineLib::ProceduralMesh::PushCoord1(x1, y0);
        EngineLib::ProceduralMesh::PushCoord1(x0, y1);
        EngineLib::ProceduralMesh::PushCoord1(x1, y1);
    }
    EngineLib::ProceduralMesh::SplitQuads(0);
    std::shared_ptr<Engine::Mesh> last;
    // The chain never holds 16000 items, so there is one mesh; the last one is kept as the engine does.
    while (auto mesh = EngineLib::ProceduralMesh::Pop()) {
        if (!last) last = mesh;
    }
    EngineLib::ProceduralMesh::Clear();
    if (last) {
        constexpr float kHuge = 1.7014117e38f;
        last->SetName("Flares");
        // Bounds computed from the vertices would mean nothing here, and the mesh could be culled
        // while the Sun is in view.
        Engine::Bounds never;
        never.extents = Engine::Vector3(kHuge, kHuge, kHuge); // 2^127: twice that would overflow a float
        last->SetBounds(never);
    }
    return last;
}

void Flares::RegenerateMeshes() {
    if (!texture && !Engine::Resources::Find(kTexture).empty())
        texture = Engine::Resources::Load<Engine::Texture2D>(kTexture);
    // Without a texture the sides count as 1, so the coordinates stay in pixels and the mesh can
    // still be built.
    const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    auto mesh = BuildMesh(items, w, h);
    // With no items the mesh is null, and setting it takes away an earlier one.
    if (auto* filter = sceneObject()->GetOrAddComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    if (material && texture) material->SetTexture("_MainTex", texture);
}

const std::vector<Flares::VisibilityInfo>& Flares::DefaultVisibility() {
    // Rows must stay in rising order of their first value, the distance from camera to Sun,
    // because the lookup walks them in that order.
    static const std::vector<VisibilityInfo> table = {
        {5000, 0, 0.3f}, {7500, 0.08f, 0.3f}, {23500, 0.3f, 0.15f}, {936677, 0.2f, 0.1f}, {10000000, 0.15f, 0.1f}};
    return table;
}

float Flares::GetParam(const Engine::Vector3& cameraPosition, const Engine::Vector3& sunPosition) const {
    return (cameraPosition - sunPosition).magnitude();
}

std::pair<float, float> Flares::GetOpacityAndSizeByParam(const std::vector<VisibilityInfo>& table, float param) {
    // An empty table gives opacity 0, so the flares are not seen.
    if (table.empty()) return {0.0f, 0.15f};
    if (param < table.front().param) return {table.front().opacity, table.front().size};
    if (param >= table.back().param) return {table.back().opacity, table.back().size};
    // The two returns above leave a param between the first and last rows, so the search can start
    // at 1 and stops before the end. It ends with a.param <= param < b.param, which keeps the
    // divisor below positive.
    size_t i = 1;
    while (table[i].param <= param) ++i;
    const auto& a = table[i - 1];
    const auto& b = table[i];
    // Between rows at 100 and 200 with opacities 0 and 0.4, a param of 150 gives f = 0.5 and
    // opacity 0.2.
    const float f = (param - a.param) / (b.param - a.param);
    return {a.opacity + (b.opacity - a.opacity) * f, a.size + (b.size - a.size) * f};
}

// Casts a ray that stops at the Sun's surface: at distance 100 with radius 10 it is 90 long, so
// bodies behind the Sun do not count.
bool Flares::LineOfSightClear(const Engine::Vector3& camera, const Engine::Vector3& sun, float sunRadius,
                              const Engine::SphereCollider* sunCollider) {
    const Engine::Vector3 toSun = sun - camera;
    const float distance = toSun.magnitude();
    // With the camera practically at the Sun's centre there is no direction to cast in, and the
    // view counts as clear.
    if (!(distance > 1e-5f)) return true;
    // Only what lies before the Sun's near surface can hide it; the Sun's own collider never does.
    const float reach = std::max(distance - sunRadius, 0.0f);
    Engine::RaycastHit hit;
    return !Engine::Physics::Raycast(camera, toSun, hit, reach, Engine::Physics::kAllLayers, sunCollider);
}

void Flares::OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info) {
    // Finds the camera's record or creates it, so an existing fade and angle survive. The id is
    // listed just once, while the info is replaced at each call.
    auto [it, added] = cameras_.try_emplace(info.cameraId);
    if (added) renderInfoList_.push_back(info.cameraId);
    it->second.info = info;
}

// The pointer leads to the stored record, not to a copy, and is null for a camera that has none.
const Flares::RenderInfo* Flares::Info(int32_t cameraId) const {
    const auto it = cameras_.find(cameraId);
    return it == cameras_.end() ? nullptr : &it->second;
}

Flares::Values Flares::Prepare(int32_t cameraId, const Engine::Vector3& cameraPosition,
                               const Engine::Vector3& sunPosition, const Engine::Vector3& viewport, float aspect,
                               bool blocked) {
    Values values;
    const auto it = cameras_.find(cameraId);
    if (it == cameras_.end()) return values; // its main surface was never drawn for this camera
    RenderInfo& record = it->second;
    // The depth test is needed because a point behind the camera can also project to coordinates
    // between 0 and 1.
    const bool onScreen = viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
    const float target = onScreen && !blocked ? 1.0f : 0.0f;
    // Maps the viewport's 0..1 to -1..1 with the centre at 0, so 0.75 becomes 0.5.
    const float px = 2 * viewport.x - 1, py = 2 * viewport.y - 1;
    values.sunPosition = Engine::Vector4(px, py, 0, 0);
    values.cameraAspect = aspect;
    // At the very centre the direction is undefined: keep the last one.
    if (px * px + py * py >= 1e-10f) record.lastAngle = std::atan2(py, px) + std::numbers::pi_v<float> / 4;
    values.angle = record.lastAngle;
    const auto [opacity, size] = GetOpacityAndSizeByParam(VisibilityInfoArray(), GetParam(cameraPosition, sunPosition));
    values.size = size;
    auto& anim = record.visibilityAnim;
    // A fade starts only when the target changes; starting it at each drawing would keep it from
    // finishing. It sets out from the current value, so a Sun that reappears halfway through a
    // fade does not jump.
    if (target != anim.target) anim.StartAnimation(target, anim.current, MathLib::Curve::Linear, kFadeTime);
    // Immediate flares skip the fade: a table opacity of 0.3 applies in full, where a
    // half-finished fade gives 0.15.
    values.opacity = immediateFlares ? target * opacity : opacity * anim.current;
    return values;
}

void Flares::Start() {
    // A material set beforehand is kept; the temporary one is just a fallback.
    if (!material) material = Helper::CreateTempMaterial("Morvane/Flares");
    auto* renderer = sceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
    RegenerateMeshes();
    if (!baseBody) baseBody = GetComponent<BaseBody>();
    if (baseBody)
        subscription_ = baseBody->eventMainSurfaceWillRender.Add(
            [this](const BaseBody::WillRenderInfo& info) { OnMainSurfaceWillRender(info); });
}

void Flares::OnDestroy() {
    // The subscribed callback captures this, so it must be gone before the component is.
    if (baseBody && subscription_) baseBody->eventMainSurfaceWillRender.Remove(subscription_);
    subscription_ = 0;
}

void Flares::Update() {
    const float dt = Engine::Time::deltaTime();
    for (auto& [id, record] : cameras_) record.visibilityAnim.Update(dt);
}

bool Flares::UnderTheGround() const {
    auto navigator = DezOdirBase::Navigator();
    // With no body, solar object or navigator the altitude is unknown, and the ground is taken not
    // to hide the Sun.
    if (!baseBody || !baseBody->solarObject || !navigator) return false;
    // The ground has no collider; it hides the Sun once the upper limb, raised by refraction, is down.
    return baseBody->solarObject->GetCorrectedAltitude(baseBody->Jd(), *navigator) < 0;
}

void Flares::OnWillRenderObject() {
    Engine::Camera* camera = Engine::Camera::current();
    if (!camera || !material) return;
    const Engine::Vector3 c = camera->transform()->position(), s = transform()->position();
    const Engine::Vector3 v = camera->WorldToViewportPoint(s);
    // The collider is optional: without one the radius is 0 and the ray runs to the Sun's centre.
    const auto* collider = sceneObject()->GetComponent<Engine::SphereCollider>();
    const bool onScreen = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    // The ray and the altitude are worked out only for a Sun on screen; off screen Prepare aims
    // the fade at 0 anyway.
    const bool blocked =
        onScreen && (!LineOfSightClear(c, s, collider ? collider->WorldRadius() : 0.0f, collider) || UnderTheGround());
    const Values values = Prepare(static_cast<int32_t>(camera->GetInstanceID()), c, s, v, camera->aspect(), blocked);
    // The material is one for all cameras, so its values are set anew for the current camera at
    // each drawing.
    material->SetVector("_SunPosition", values.sunPosition);
    material->SetFloat("_CameraAspect", values.cameraAspect);
    material->SetFloat("_Angle", values.angle);
    material->SetFloat("_Size", values.size);
    material->SetFloat("_Opacity", values.opacity);
}

} // namespace Morvane::Sky
