/*
 * Draws the cut-away globe with two child nodes that borrow the look of the body's main surface.
 * Init finds or makes the nodes, and PrepareRenderers gives them copies of the owner's material;
 * LoadResources asks for two meshes and a texture, which are counted in by Arrived. Show and Hide
 * start two animations, the outer part's turn and the light's direction, and Update carries both
 * into rotation, texture offsets, matrices and colours. countLoaded holds the resource state: -1
 * is unloaded, 0 to 3 counts arrivals.
 */
#include "sky/Objects/Solar/Surface/InteriorSurface.h"

#include "common/LOD/LodResourceLoader.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

Engine::Vector3 Single(const MathLib::Vector3D& v) {
    return Engine::Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// A part the template does not hold: a renderer whose first material the owner's copy fills;
// the inner part's cut faces (its second sub-mesh) draw with the layers' own material.
Engine::SceneObject* PartNode(Engine::SceneObject& parent, const char* name, bool withCutFaces) {
    if (Engine::Transform* found = parent.transform()->Find(name)) return found->sceneObject();
    Engine::SceneObject* node = Engine::SceneObject::Create(name, &parent);
    node->AddComponent<Engine::MeshFilter>();
    auto* renderer = node->AddComponent<Engine::MeshRenderer>();
    // Slot 0 is left null for PrepareRenderers to fill, and Arrived paints slot 1 with the layer
    // texture. If the shader is not found, no second slot is made here and Arrived skips it by
    // checking the size.
    if (withCutFaces)
        if (auto shader = Engine::Shader::Find("Surface/Interior"))
            renderer->SetSharedMaterials({nullptr, std::make_shared<Engine::Material>(shader)});
    return node;
}

} // namespace

void InteriorSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<InteriorSurface>("Morvane.Sky.InteriorSurface")
        .Inherit<BaseSurface>()
        .Field("angle", &InteriorSurface::angle)
        .Field("animationTime", &InteriorSurface::animationTime);
}

// The first fmod leaves a value between -360 and 360; the added turn and the second fmod bring it
// to 0 up to 360, so a negative yaw works too. A yaw of 100 gives -100/360, about -0.278; a yaw of
// -90 becomes 270 and gives -0.75.
float InteriorSurface::OffsetForYaw(float yawDeg) {
    const float positive = std::fmod(std::fmod(yawDeg, 360.0f) + 360.0f, 360.0f);
    return -positive / 360.0f;
}

void InteriorSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                           std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    if (!owner && body && !body->mainSurfaceNames.empty()) owner = body->GetSurface(body->mainSurfaceNames.front());
    if (owner) transform()->SetLocalScale(owner->transform()->localScale());
    o1 = PartNode(*sceneObject(), "o1", true);
    o2 = PartNode(*sceneObject(), "o2", false);
    PrepareRenderers();
    if (owner) mainColor = owner->mainColor;
}

// Runs in Init and again when Show starts an opening, so the parts take up the owner's material as
// it is then. Each part gets its own copy, since offsets, matrix and light direction differ
// between the two and must not reach the owner's material. Without an owner's material, the
// renderer's present one is changed in place.
void InteriorSurface::PrepareRenderers() {
    std::shared_ptr<Engine::Material> shared =
        owner && owner->meshRenderer ? owner->meshRenderer->sharedMaterial() : nullptr;
    hasEffect = owner && HasSunEffect && HasSunEffect(*owner->sceneObject());
    for (Engine::SceneObject* part : {o1, o2}) {
        if (part) part->SetLayerRecursively(sceneObject()->layer()); // drawn by the body's camera
        auto* renderer = part ? part->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        auto material = shared ? std::make_shared<Engine::Material>(*shared) : renderer->sharedMaterial();
        if (!material) continue;
        if (part == o2) {
            material->SetFloat("_OffsetFactor", 1);
            if (hasEffect)
                if (auto sun = Engine::Shader::Find("SunSurface2")) material->SetShader(sun);
        }
        material->SetTexture("shadowTexture", nullptr);
        renderer->SetSharedMaterial(material);
    }
    if (o1 && SetSunEffectEnabled) SetSunEffectEnabled(*o1, hasEffect);
}

// Counts one of the three loads. The texture can come before or after the meshes, so the slots are
// filled again at every arrival once tex1 is there. Slot 0, the copy of the owner's surface
// material, is left untouched.
void InteriorSurface::Arrived() {
    ++countLoaded;
    if (tex1)
        for (Engine::SceneObject* part : {o1, o2}) {
            auto* renderer = part ? part->GetComponent<Engine::MeshRenderer>() : nullptr;
            if (!renderer) continue;
            const auto& materials = renderer->sharedMaterials();
            if (materials.size() > 1 && materials[1]) materials[1]->SetMainTexture(tex1);
            if (part == o1 && materials.size() > 2 && materials[2]) materials[2]->SetMainTexture(tex1);
        }
}

void InteriorSurface::LoadResources() {
    if (countLoaded >= 0) return;
    // Set before the requests, because an answer may come inside the call and the handlers drop
    // whatever arrives while the count is negative. It also makes a repeated call return at the
    // check above.
    countLoaded = 0;
    const std::string prefix = PathManager::InteriorSurfacePathPrefix ? PathManager::InteriorSurfacePathPrefix() : "";
    const std::string base = (prefix.empty() ? "" : prefix + "/") + "Interiors";
    const std::string name = solarObject ? solarObject->name : "";
    const auto source = PathManager::UseStreamingAssets && PathManager::UseStreamingAssets()
                            ? ResourceSourceType::StreamingAssetsAssetBundle
                            : ResourceSourceType::LocalAssetBundle;
    // Queued one after another with the shared loader. A load that ends inside the call does not
    // call back: its answer is taken from the work.
    if (!requestMesh)
        requestMesh = [source](const std::string& path, MeshAnswer answer) {
            auto work = LodResourceLoader::MainLoader().EnqueueLoadMeshAsync(
                path, 0, [answer](auto r) { answer(r ? r->Asset : nullptr); }, source);
            if (work && work->IsCompleted()) answer(work->LoadedResource ? work->LoadedResource->Asset : nullptr);
        };
    if (!requestTexture)
        requestTexture = [source](const std::string& path, TextureAnswer answer) {
            auto work = LodResourceLoader::MainLoader().EnqueueLoadTextureAsync(
                path, 0, [answer](auto r) { answer(r ? r->Asset : nullptr); }, source);
            if (work && work->IsCompleted()) answer(work->LoadedResource ? work->LoadedResource->Asset : nullptr);
        };
    Engine::Ref<InteriorSurface> self(this);
    // One factory serves both meshes: the member pointer says where the mesh is kept. A null mesh
    // returns before Arrived, so the count stops short of 3 and IsReady stays false.
    auto mesh = [self](Engine::SceneObject* part, std::shared_ptr<Engine::Mesh> InteriorSurface::*slot) {
        return [self, part, slot](std::shared_ptr<Engine::Mesh> m) {
            if (!self || !m || self->countLoaded < 0) return; // gone, missing or unloaded meanwhile
            self.get()->*slot = m;
            if (auto* filter = part ? part->GetComponent<Engine::MeshFilter>() : nullptr) filter->SetSharedMesh(m);
            self->Arrived();
        };
    };
    // The nodes are captured as they are now, so Init has to come first: with a null part the mesh
    // would be stored and counted but put on no filter.
    requestMesh(base + "/" + name + "0", mesh(o1, &InteriorSurface::mesh1));
    requestMesh(base + "/" + name + "1", mesh(o2, &InteriorSurface::mesh2));
    requestTexture(base + "/Textures/" + name, [self](std::shared_ptr<Engine::Texture> t) {
        if (!self || !t || self->countLoaded < 0) return;
        self->tex1 = t;
        self->Arrived();
    });
}

void InteriorSurface::UnloadResources() {
    // Going back to -1 does two jobs: answers that come late are dropped, and LoadResources will
    // ask again.
    countLoaded = -1;
    mesh1.reset();
    mesh2.reset();
    tex1.reset();
    tex2.reset();
}

MathLib::Vector3D InteriorSurface::ModelCentre() const {
    auto navigator = DezOdirBase::Navigator();
    return solarObject && navigator ? solarObject->GetPosition(Jd(), *navigator) : MathLib::Vector3D(0, 0, 0);
}

MathLib::Vector3D InteriorSurface::TransformPoint(const Engine::Vector3& local) const {
    const Engine::Transform* t = transform();
    const Engine::Vector3 s = t->lossyScale();
    return MathLib::MathEx::TransformPoint(MathLib::Vector3D(local.x, local.y, local.z), ModelCentre(),
                                           MathLib::QuaternionD(t->rotation()), MathLib::Vector3D(s.x, s.y, s.z));
}

MathLib::Vector3D InteriorSurface::InverseTransformPoint(const Engine::Vector3& scene) const {
    const Engine::Transform* t = transform();
    const Engine::Vector3 s = t->lossyScale();
    return MathLib::MathEx::InverseTransformPoint(MathLib::Vector3D(scene.x, scene.y, scene.z), ModelCentre(),
                                                  MathLib::QuaternionD(t->rotation()),
                                                  MathLib::Vector3D(s.x, s.y, s.z));
}

Engine::Vector2 InteriorSurface::LocalPointToScreenCentered(const Engine::Vector3& local) const {
    if (!Viewer()) return Engine::Vector2(0, 0);
    // As the body's matrix draws it: the viewer's rotation and tangent over the screen's height.
    const MathLib::Vector3D w = TransformPoint(local) - Viewer()->Position();
    const MathLib::Vector3D p = MathLib::MathEx::WorldToScreenCenteredPoint(
        w, Viewer()->Rotation(), Viewer()->Tan(), static_cast<double>(std::max(1, Engine::Screen::height())));
    if (p.z < 0) return Engine::Vector2(0, 0);
    return Engine::Vector2(static_cast<float>(p.x), static_cast<float>(p.y));
}

Engine::Vector3 InteriorSurface::SunDirection() const {
    if (!solarObject) return Engine::Vector3(0, 0, -1);
    // With the origin at zero the position runs from the Sun to the body, and the minus turns it
    // round. For the Sun itself the length is 0 and cannot be normalised, hence the fixed
    // direction below.
    const MathLib::Vector3D d = -solarObject->GetPosition(Jd(), MathLib::Vector3D(0, 0, 0));
    return d.magnitude() > 0 ? Single(d.normalized()) : Engine::Vector3(0, 0, -1);
}

// Falls back to the Sun's direction when the body, viewer or navigator is missing, or when the
// viewer sits at the body's centre, so the result is a unit vector in every case.
Engine::Vector3 InteriorSurface::ViewerDirection() const {
    auto navigator = DezOdirBase::Navigator();
    if (!solarObject || !Viewer() || !navigator) return SunDirection();
    const MathLib::Vector3D d = Viewer()->Position() - solarObject->GetPosition(Jd(), *navigator);
    return d.magnitude() > 0 ? Single(d.normalized()) : SunDirection();
}

void InteriorSurface::Show() {
    if (sceneObject()->activeSelf() && !rotAnim.processing) {
        OnShowDone();
        return;
    }
    sceneObject()->SetActive(true);
    shown = true;
    PrepareRenderers();
    Engine::Ref<InteriorSurface> self(this);
    // Replaces the handler a running Hide may have left, so the interrupted closing does not
    // report itself done.
    rotAnim.OnFinish = [self] {
        if (self) self->OnShowDone();
    };
    // Starts from the current turn, so opening halfway through a closing goes on from there, say
    // from 40 degrees to 100. With the default times the turn takes 2 seconds and the light, at
    // half of that, 1.
    rotAnim.StartAnimation(angle, rotAnim.current, MathLib::Curve::NonLinear, animationTime);
    const Engine::Vector3 from = posAnim.processing ? posAnim.current : SunDirection();
    posAnim.OnFinish = nullptr;
    posAnim.StartAnimation(ViewerDirection(), from, MathLib::Curve::NonLinear, animationTime * 0.5f);
    UpdateTransformation();
}

void InteriorSurface::Hide() {
    if (!sceneObject()->activeSelf() && !rotAnim.processing) {
        OnHideDone();
        return;
    }
    // From here UpdateMaterial stops setting the light's target to the viewer, which would
    // otherwise override the Sun direction set below.
    shown = false;
    Engine::Ref<InteriorSurface> self(this);
    rotAnim.OnFinish = [self] {
        if (self) self->OnHideDone();
    };
    rotAnim.StartAnimation(0.0f, rotAnim.current, MathLib::Curve::NonLinear, animationTime);
    posAnim.Update(Engine::Time::deltaTime());
    posAnim.OnFinish = nullptr;
    posAnim.StartAnimation(SunDirection(), posAnim.current, MathLib::Curve::NonLinear, animationTime * 0.5f);
}

void InteriorSurface::Update() {
    // Comes before the turn is advanced: the offset is taken from rotAnim.current while the outer
    // node is still turned by that same yaw, so pattern and geometry agree. Advancing first would
    // put the offset one step ahead of the rotation.
    UpdateTransformation();
    const float yaw = rotAnim.Update(Engine::Time::deltaTime());
    if (o2) o2->transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::up()));
    UpdateMaterial();
}

void InteriorSurface::UpdateTransformation() {
    const float a = OffsetForYaw(rotAnim.current);
    auto first = [](Engine::SceneObject* part) -> std::shared_ptr<Engine::Material> {
        auto* renderer = part ? part->GetComponent<Engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->sharedMaterial() : nullptr;
    };
    const auto outer = first(o2), inner = first(o1);
    const double seconds = Engine::Time::timeSinceLevelLoad();
    if (outer) outer->SetMainTextureOffset(Engine::Vector2(a, 0));
    if (hasEffect) {
        // The remainder lies between -0.5 and 0.5, so the drift stays small however long the scene
        // runs. At 50 seconds, 50 / 20 * 0.3 is 0.75, which becomes -0.25: one whole texture width
        // away, and so the same place on a repeating texture.
        const float r = static_cast<float>(std::remainder(seconds / 20 * 0.3, 1.0));
        // The two detail layers drift in opposite directions. The outer part adds its yaw offset
        // to the same drift the inner part uses, so the layers still line up where the parts meet.
        if (outer) outer->SetTextureOffset("_DetailLTex", Engine::Vector2(a + r, 0));
        if (outer) outer->SetTextureOffset("_DetailRTex", Engine::Vector2(a - r, 0));
        if (inner) inner->SetTextureOffset("_DetailLTex", Engine::Vector2(r, 0));
        if (inner) inner->SetTextureOffset("_DetailRTex", Engine::Vector2(-r, 0));
    }
    const float r2 = static_cast<float>(std::remainder(seconds / 20 * 0.07, 1.0));
    if (outer) outer->SetTextureOffset("_CloudsTex", Engine::Vector2(a + r2, 0));
    if (inner) inner->SetTextureOffset("_CloudsTex", Engine::Vector2(r2, 0));
    if (!solarObject || !Viewer()) return;
    for (auto* renderer : sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        BaseBody::CalculateMatrix(mvp1, Jd(), *solarObject, Viewer().get(), *renderer->sceneObject(),
                                  MathLib::Vector3D(0, 0, 0), false);
        auto* filter = renderer->sceneObject()->GetComponent<Engine::MeshFilter>();
        for (const auto& m : renderer->sharedMaterials())
            if (m) {
                m->SetMatrix("mvp1", mvp1);
                // The parts are drawn with the body's own matrix, never culled by the engine's camera.
                UseSkyProjection(m.get(), filter ? filter->sharedMesh().get() : nullptr);
            }
    }
}

void InteriorSurface::UpdateMaterial() {
    const double jdUtc = Jd();
    const float px = solarObject && Viewer() ? Viewer()->PixelSize(*solarObject, jdUtc) : 0;
    // Alpha is a product, so one factor of 0 brings it to 0: an alpha of 1 with opacity 0.5 and
    // infoFade 0.4 gives 0.2. infoFade counts only when the info state holds a different object
    // from this one.
    Engine::Color color = mainColor;
    color.a *= opacity;
    if (InfoState && InfoState->SkyObject().get() != static_cast<SkyObject*>(solarObject.get())) color.a *= infoFade;
    if (shown) posAnim.target = ViewerDirection(); // the light keeps following the viewer
    const Engine::Vector3 dir = posAnim.Update(Engine::Time::deltaTime());
    const Engine::Vector3 L =
        Viewer() ? Viewer()->AstroToScene(MathLib::Vector3D(dir.x, dir.y, dir.z), jdUtc, true, true) : dir;
    const float height = static_cast<float>(std::max(1, Engine::Screen::height()));
    for (auto* renderer : sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // The direction is taken into the part's own frame, so one scene light gives a different
        // vector on the turned outer part; a shared vector would make the lighting turn along with
        // it.
        const Engine::Vector3 l = renderer->transform()->InverseTransformDirection(L);
        for (const auto& m : renderer->sharedMaterials()) {
            if (!m) continue;
            m->SetFloat("_Scale", px / height);
            m->SetColor("_Color", color);
            m->SetVector("_LightDir", Engine::Vector4(l.x, l.y, l.z, 0));
        }
    }
}

} // namespace Morvane::Sky
