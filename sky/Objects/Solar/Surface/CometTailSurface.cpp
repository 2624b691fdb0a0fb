/*
 * Drives the two tail meshes frame by frame. UpdateTransformation turns the comet's coma figures
 * into the meshes' scale, length and rotation; FadeTails then moves one shared alpha, tailAlpha_,
 * and SetAlpha writes it to a tail's material and switches the tail's node on or off. The two
 * steps lean on each other: the sizing supplies scaleCorrection to the fade, and is skipped while
 * the fade has left tailAlpha_ at 0.
 */
#include "sky/Objects/Solar/Surface/CometTailSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/SkyUtils.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void CometTailSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CometTailSurface>("Morvane.Sky.CometTailSurface")
        .Inherit<SpriteSurface>()
        .Field("dustTail", &CometTailSurface::dustTail)
        .Field("gasTail", &CometTailSurface::gasTail)
        .Field("dustColor", &CometTailSurface::dustColor)
        .Field("gasColor", &CometTailSurface::gasColor);
}

// The strip is about 2 units long at yscale 1 and is scaled by the coma, so half the ratio makes
// it span the tail: coma 1 and tail 10 give 5. The cap holds from a tail of 40 comas; the caller
// rules out a zero coma.
float CometTailSurface::LengthFactor(double coma, double tail) {
    return static_cast<float>(std::min(tail / coma * 0.5, static_cast<double>(kMaxLength)));
}

float CometTailSurface::TailPixelSize() const {
    auto navigator = DezOdirBase::Navigator();
    if (!Viewer() || !navigator || !solarObject) return 0.0f;
    const double distance = solarObject->GetPosition(Jd(), *navigator).magnitude();
    return SkyUtils::PixelSizeByRadius(Viewer()->Height(), Viewer()->Tan(), tailLength_, distance);
}

void CometTailSurface::Update() {
    jdUtc = Jd();
    UpdateTransformation();
    UpdateMaterial();
    FadeTails();
}

void CometTailSurface::UpdateTransformation() {
    BaseSurface::UpdateTransformation();
    auto* comet = dynamic_cast<CometSolarObject*>(solarObject.get());
    auto navigator = DezOdirBase::Navigator();
    // While the tails are invisible the sizing is skipped, so the first step of a fade-in works
    // with the scaleCorrection left from the last sizing, 1 at the start.
    if (tailAlpha_ == 0.0f || !comet || !navigator || !Viewer()) return;
    using MathLib::Vector3D;
    const double t = Jd();
    const Vector3D h = comet->GetPosition(t, Vector3D(0, 0, 0));
    CometSolarObject::Coma coma;
    scaleCorrection = comet->GetComaParameters(t, *navigator, Viewer().get(), h.magnitude(), coma);
    tailLength_ = coma.tailLength;
    if (coma.diameter == 0) return;
    const double k = ComaSizeCorrection();
    const double c = coma.diameter * k, tail = coma.tailLength * k;
    const float length = LengthFactor(c, tail);
    const Engine::Vector3 scale(static_cast<float>(c), static_cast<float>(c), static_cast<float>(c));
    for (CometMesh* each : {dustTail.get(), gasTail.get()})
        if (each) {
            each->transform()->SetLocalScale(scale);
            each->yscale = length;
        }
    const Vector3D motion = h - comet->GetPosition(t - 0.01, Vector3D(0, 0, 0));
    const Vector3D sight = comet->GetPosition(t, *navigator) - Viewer()->Position();
    const Vector3D hn = h.normalized(), rn = sight.normalized();
    // side is 0 when the path is seen edge-on, and its sign tells which way the comet moves across
    // the view. Five times side, clamped, reaches full bend at 0.2: side 0.1 gives 0.5.
    const double side = Vector3D::Dot(Vector3D::Cross(hn, motion.normalized()), rn);
    const float bend = static_cast<float>(std::clamp(5 * side, -1.0, 1.0));
    const MathLib::QuaternionD look = MathLib::QuaternionD::LookRotation(rn, hn);
    if (dustTail) {
        dustTail->xscale = std::min(dustTail->yscale, kMaxWidth);
        // Needs the yscale set in the loop above: yscale 5, a gas width of 1 and a bend of 0.5
        // shift the far end by about 3.
        dustTail->xshift = bend * (dustTail->yscale + (gasTail ? gasTail->xscale : 1.0f));
        const auto turned = MathLib::QuaternionD::AngleAxis(-0.1 * bend, rn) * look;
        dustTail->transform()->SetRotation(Viewer()->AstroToScene(turned, t, true));
    }
    if (gasTail) gasTail->transform()->SetRotation(Viewer()->AstroToScene(look, t, true));
}

void CometTailSurface::FadeTails() {
    auto* comet = dynamic_cast<CometSolarObject*>(solarObject.get());
    const double t = Jd();
    const float animation = InfoState ? InfoState->AnimationAlpha(solarObject.get(), t) : 1.0f;
    const float o = static_cast<float>(scaleCorrection) * (opacity * animation);
    const bool hidden =
        !comet || !comet->MayTailBeVisible(t) || (InfoState && (InfoState->IsAnimating() || InfoState->IsInfoMode()));
    const float target = hidden ? 0.0f : o;
    // A drop in o takes effect at once: 0.8 falls straight to 0.5 if o does. The hidden flag
    // leaves o alone, so hiding goes down by steps below, and rises are stepped too.
    tailAlpha_ = std::min(tailAlpha_, o);
    const float dt = Engine::Time::deltaTime();
    const float step = InfoState ? InfoState->AnimationSpeed(dt) : dt;
    if (tailAlpha_ < target) tailAlpha_ = std::min(target, tailAlpha_ + step);
    else tailAlpha_ = std::max(target, tailAlpha_ - step);
    SetAlpha(dustTail.get(), dustColor, tailAlpha_);
    SetAlpha(gasTail.get(), gasColor, tailAlpha_);
}

void CometTailSurface::SetAlpha(CometMesh* tail, const Engine::Color& color, float value) {
    if (!tail) return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    const Engine::Color o =
        VisualState::GetColorByKey ? VisualState::GetColorByKey("object", std::nullopt) : Engine::Color(1, 1, 1, 1);
    if (tail->meshRenderer) {
        if (auto material = tail->meshRenderer->material())
            material->SetColor("_Color", Engine::Color(color.r * o.r, color.g * o.g, color.b * o.b, v));
    }
    // A faded-out tail's node is switched off rather than drawn at alpha 0; comparing first calls
    // SetActive on a change alone.
    const bool active = v > 0;
    if (tail->sceneObject()->activeSelf() != active) tail->sceneObject()->SetActive(active);
}

} // namespace Morvane::Sky
