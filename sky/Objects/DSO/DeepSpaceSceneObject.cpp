/*
 * Places a deep-sky object in the scene on each step and drives the opacity that fades its body in
 * and out. Start finds the renderers and asks for the assets; ResourcesLoaded begins the fade in,
 * and Step advances it into bodyOpacity_. PutMatrix gives a renderer its matrix and switches it
 * on, while UpdateColor writes the alphas and switches an invisible body off. ShowVisible steers
 * the same animation, so Step must keep running until a fade ends.
 */
#include "sky/Objects/DSO/DeepSpaceSceneObject.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Sky {

void DeepSpaceSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DeepSpaceSceneObject>("Morvane.Sky.DeepSpaceSceneObject")
        .Field("point", &DeepSpaceSceneObject::point)
        .Field("fadePointColorRate", &DeepSpaceSceneObject::fadePointColorRate)
        .Field("fadeColorRate", &DeepSpaceSceneObject::fadeColorRate);
}

bool DeepSpaceSceneObject::IsBusy() const { return dso_ && Context && Context->IsBusy(*dso_); }

bool DeepSpaceSceneObject::FixedCameraLayer() const {
    return sceneObject()->layer() == Engine::LayerMask::NameToLayer(kSolarLayer);
}

// LoadResources stays last because a load may answer inside the call and lead to ResourcesLoaded.
// Called any earlier, the fade started there would be overwritten by the zero-length animation set
// here.
void DeepSpaceSceneObject::SetUp() {
    if (dso_ && Context && Context->InfoProvider())
        if (auto info = Context->InfoProvider()->TransformInfo(dso_->id()))
            realRot_ = MathLib::QuaternionD::Inverse(info->BaseRotation());
    SetTransform();
    bodyOpacity_ = 0.0f;
    opacityAnimation_.StartAnimation(0.0f, 0.0f, MathLib::Curve::Linear, 0.0f);
    meshRenderer_ = GetComponent<Engine::MeshRenderer>();
    pointRenderer_ = point ? point->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (Context) color_ = Context->ObjectColor();
    LoadResources();
}

void DeepSpaceSceneObject::SetTransform() {
    if (!dso_ || !Context) return;
    const MathLib::Vector3D p = Context->Position(*dso_, Context->Jd());
    const bool fixed = FixedCameraLayer();
    // A position within 1e-5 of the origin has no usable direction: d becomes the zero vector and
    // the sprite keeps its last rotation.
    const MathLib::Vector3D d = p.magnitude() <= 1e-5 ? MathLib::Vector3D() : p.normalized();
    Engine::Transform* t = transform();
    t->SetLocalPosition(Context->AstroToScene(d, fixed));
    t->SetLocalRotation(Context->AstroToScene(realRot_, fixed));
    if (point && d.magnitude() > 0)
        point->transform()->SetRotation(
            Context->AstroToScene(MathLib::QuaternionD::LookRotation(d, MathLib::Vector3D(0, 1, 0)), fixed));
    // AngularDiameter is in degrees, hence the conversion. An object 60 arcminutes across gives 1
    // degree and a scale of about 0.0175.
    const float s = static_cast<float>(std::tan(dso_->AngularDiameter() * std::numbers::pi / 180.0));
    t->SetLocalScale(Engine::Vector3(s, s, s));
}

void DeepSpaceSceneObject::Step() {
    SetTransform();
    if (opacityAnimation_.processing)
        bodyOpacity_ = opacityAnimation_.Update(Context ? Context->AnimationSpeed(Engine::Time::deltaTime())
                                                        : Engine::Time::deltaTime());
    if (point && point->activeSelf() && dso_ && Context) {
        const float r = SkyUtils::RadiusByPixelSize(static_cast<float>(Context->ViewerHeight()), Context->ViewerTan(),
                                                    1.0, dso_->MinPixelSize());
        // The sprite inherits this node's scale, so dividing by it leaves the sprite at radius r:
        // r = 0.002 and own = 0.01 give k = 0.2. A zero scale yields 0 rather than a division by
        // zero.
        const float own = transform()->localScale().x;
        const float k = own != 0 ? r / own : 0.0f;
        point->transform()->SetLocalScale(Engine::Vector3(k, k, k));
        PutMatrix(pointRenderer_, point->transform()->localToWorldMatrix());
        if (!meshRenderer_) UpdateColor(color_, 1.0f, 0.0f);
    }
}

void DeepSpaceSceneObject::PutMatrix(Engine::Renderer* renderer, const Engine::Matrix4x4& localToWorld) {
    if (!Context) return;
    // mvp1_ is shared by all calls, so it holds the matrix of the node that was put last.
    Context->UpdateMatrix(mvp1_, localToWorld, 0.5, 1.0);
    if (!renderer) return;
    if (Context->ProjectionHighQuality())
        if (auto m = renderer->sharedMaterial()) m->SetMatrix("mvp1", mvp1_);
    // The templates build the renderers switched off; from now on they have a place to draw at.
    if (!renderer->enabled()) renderer->SetEnabled(true);
}

void DeepSpaceSceneObject::UpdateColor(const Engine::Color& color, float pointAlpha, float bodyAlpha) {
    // InfoFade dims objects that are not busy: at 0.5, a point alpha of 1 becomes 0.5. A busy
    // object keeps the alphas it was given.
    if (!IsBusy() && Context) {
        pointAlpha *= Context->InfoFade();
        bodyAlpha *= Context->InfoFade();
    }
    if (point && point->activeSelf() && pointRenderer_)
        if (auto m = pointRenderer_->sharedMaterial())
            m->SetColor("_Color", Engine::Color(color.r, color.g, color.b, pointAlpha));
    if (meshRenderer_) {
        if (auto m = meshRenderer_->sharedMaterial())
            m->SetColor("_Color", Engine::Color(color.r, color.g, color.b, bodyAlpha));
        // At no opacity the picture adds no light, yet a software rasteriser pays for every pixel
        // it covers; the next placement switches it back on.
        if (bodyAlpha <= 0.0f && meshRenderer_->enabled()) meshRenderer_->SetEnabled(false);
    }
    if (point && point->activeSelf() != (pointAlpha != 0.0f)) point->SetActive(pointAlpha != 0.0f);
}

void DeepSpaceSceneObject::KeepLoad(std::shared_ptr<ICancelable> load) {
    if (!load) return;
    std::erase_if(loads_, [](const auto& l) { return l->IsCanceled(); });
    loads_.push_back(std::move(load));
}

void DeepSpaceSceneObject::OnDestroy() {
    // The list is emptied before the first Cancel, so a call that comes back into KeepLoad cannot
    // change the vector being walked.
    auto loads = std::move(loads_);
    loads_.clear();
    for (auto& load : loads) load->Cancel();
}

void DeepSpaceSceneObject::ResourcesLoaded() {
    opacityAnimation_.StartAnimation(1.0f, bodyOpacity_, MathLib::Curve::Linear, kFadeSeconds);
}

bool DeepSpaceSceneObject::ShowVisible(bool visible) {
    if (opacityAnimation_.processing) {
        // A new target restarts from where the opacity stands, so the fade never jumps.
        const float target = visible ? 1.0f : 0.0f;
        if (opacityAnimation_.target != target)
            opacityAnimation_.StartAnimation(target, bodyOpacity_, MathLib::Curve::Linear, kFadeSeconds);
        return false;
    }
    // With no fade running, a shown object answers true at once, as does a hidden one already at
    // 0. A hidden one still at 0.7 starts fading down and answers false until a later call finds
    // the fade finished.
    if (visible) return true;
    if (bodyOpacity_ == 0.0f) return true;
    opacityAnimation_.StartAnimation(0.0f, bodyOpacity_, MathLib::Curve::Linear, kFadeSeconds);
    return false;
}

// Zero marks the size at which the object spans fadePointColorRate + 1 times its minimum. With a
// rate of 4 and m = 2, s = 10 gives 0, s = 12 gives 1 and s = 4 gives -3, so callers must expect
// negative values.
float DeepSpaceSceneObject::SizeKoef() const {
    if (!dso_ || !Context) return 0.0f;
    const float m = dso_->MinPixelSize();
    const float s = static_cast<float>(Context->PixelSize(*dso_, Context->Jd()));
    return (s - (fadePointColorRate + 1.0f) * m) / m;
}

} // namespace Morvane::Sky
