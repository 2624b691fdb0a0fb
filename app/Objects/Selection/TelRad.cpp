/*
 * Draws the reticle as one tinted quad whose scale and alpha are worked out anew each frame from
 * the sky viewer's field of view. Start fixes the part of the scale that depends on the view's
 * height, and Update only divides it by the tangent of half the field. Switching on or off sets a
 * target alpha that Update then approaches, and the object is deactivated once a fade-out has
 * ended.
 */
#include "app/Objects/Selection/TelRad.h"

#include "app/Objects/Selection/OverlayQuad.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;
}

void TelRad::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TelRad>("Morvane.Noctilo.TelRad").Field("skyViewer", &TelRad::skyViewer);
}

void TelRad::CreateQuad() {
    // Awake and OnEnable both come here, so an existing quad is kept. If the material was missing,
    // renderer_ is still null and the next enable tries again.
    if (renderer_) return;
    material_ = OverlayQuad::TintedMaterial();
    if (!material_) return;
    renderer_ = OverlayQuad::Create(
        *sceneObject(), "Reticle", material_,
        {Engine::Vector2(0, 0), Engine::Vector2(1, 0), Engine::Vector2(0, 1), Engine::Vector2(1, 1)});
    renderer_->sceneObject()->transform()->SetLocalScale(Engine::Vector3(summaryPartsWidth, summaryPartsWidth, 1));
    // Alpha skips a missing material, so the stored value is passed on once there is one.
    Alpha(alpha_);
}

void TelRad::Awake() {
    infoState_ = ServiceInitializer::Instance<InfoState>();
    CreateQuad();
}

Engine::Vector3 TelRad::ScaleForFov(float f) const {
    return initialScale_ * static_cast<float>(1.0 / std::tan(f / 2.0 * kDeg));
}

void TelRad::Start() {
    if (renderer_) renderer_->sceneObject()->SetLayer(sceneObject()->layer());
    const double height = skyViewer ? skyViewer->UniversalHeight() : 0.0;
    // Chosen so that the quad's width becomes height * tan(2°) / tan(f / 2). With a height of 1000
    // and a field of 60 degrees, k is about 1.75, the scale about 3.02 and the width about 60; at
    // 4 degrees the width equals the height.
    const float k = static_cast<float>(std::tan(angularSize / 2.0 * kDeg) / summaryPartsWidth * height);
    initialScale_ = Engine::Vector3(k, k, k);
    if (skyViewer) transform()->SetLocalScale(ScaleForFov(skyViewer->UniversalFieldOfView()));
    Activity(States::isTelRad);
}

void TelRad::OnEnable() {
    CreateQuad();
    texture_ = Sky::StarsScript::LoadMipMappedTexture(TexturePrefix);
    if (texture_ && material_) {
        texture_->SetWrapMode(Engine::TextureWrapMode::Clamp);
        material_->SetTexture("_MainTex", texture_);
    }
}

void TelRad::OnDisable() {
    // The material keeps its last picture until the next enable brings a new one.
    if (material_) material_->SetTexture("_MainTex", nullptr);
    texture_.reset();
}

void TelRad::Activity(bool on) {
    targetAlpha_ = on ? 1 : 0;
    // An inactive object gets no Update, so it must be active before it can fade in. Switching off
    // leaves it active until the fade is done.
    if (on) sceneObject()->SetActive(true);
}

void TelRad::Alpha(float value) {
    alpha_ = value;
    color.a = value;
    if (material_) material_->SetColor("_Color", color);
}

bool TelRad::MoveAlphaTowards(float target, float step) {
    if (alpha_ == target) return true;
    // The clamp lands exactly on the target, which lets the equality test above succeed on the
    // next call: 0.9 with a step of 0.2 becomes 1, not 1.1.
    Alpha(alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step));
    return false;
}

void TelRad::Update() {
    if (!skyViewer) return;
    const float f = skyViewer->UniversalFieldOfView();
    transform()->SetLocalScale(ScaleForFov(f));
    const float fade = infoState_ ? infoState_->Fade : 1.0f;
    const float target = (f < angularSize ? 0.0f : 1.0f) * fade * static_cast<float>(targetAlpha_);
    // A full fade takes fadeTime seconds: a frame of 0.05 s moves the alpha by 0.1.
    const bool reached = MoveAlphaTowards(target, Engine::Time::deltaTime() / fadeTime);
    // A reticle hidden only by zoom or the info view stays active, since this Update has to bring
    // it back.
    if (reached && targetAlpha_ != 1) sceneObject()->SetActive(false);
}

} // namespace Morvane::Noctilo
