/*
 * Keeps a blurred mask of the Sun's screen rectangle and draws it over the observer camera's
 * picture. LateUpdate marks the mask stale, and the post-render callback has UpdateMask find the
 * rectangle, redraw and blur if needed, then lays the result down as a quad. Two flags steer this:
 * needUpdateMask says a redraw is due, maskReady_ that there is something to show. A further
 * drawing in the same frame with an unchanged rectangle therefore reuses the mask.
 */
#include "sky/Effects/EffectSun.h"

#include "common/EngineLib/GLExt.h"
#include "common/EngineLib/Helper.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/CameraPostRender.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/ReplacementRender.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void EffectSun::RegisterComponentType() {
    Engine::ComponentRegistry::Register<EffectSun>("Morvane.Sky.EffectSun")
        .Field("border", &EffectSun::border)
        .Field("maskShader", &EffectSun::maskShader)
        .Field("maskOccluderShaders", &EffectSun::maskOccluderShaders)
        .Field("effectShader", &EffectSun::effectShader)
        .Field("downsample", &EffectSun::downsample)
        .Field("depthBuffer", &EffectSun::depthBuffer)
        .Field("blurIterations", &EffectSun::blurIterations)
        .Field("blurSize", &EffectSun::blurSize);
}

EffectSun::MaskSize EffectSun::MaskSizeFor(const Engine::Rect& rect, int downsample) {
    // Zero or a negative setting counts as 1, which keeps the divisions below defined.
    const int d = std::max(downsample, 1);
    MaskSize size{static_cast<int>(rect.width / d), static_cast<int>(rect.height / d)};
    // Both sides are replaced together: a rectangle of 100 by 300 at 2 gives 50 by 150, and so 64
    // by 64.
    if (size.width < kMinMaskSide || size.height < kMinMaskSide) size = {kMinMaskSide, kMinMaskSide};
    return size;
}

bool EffectSun::DrawsMaskFor(std::string_view cameraNodeName, bool supportSunEffect) {
    return supportSunEffect && cameraNodeName == kObserverCamera;
}

Engine::Matrix4x4 EffectSun::MaskNarrowing(const Engine::Rect& rect, float pixelWidth, float pixelHeight) {
    // The shift brings the rectangle's centre to the middle and the scale then stretches it to the
    // edges. In a view 1000 wide, a rectangle from 600 to 800 has its centre at 0.4 in -1..1
    // coordinates, so the shift is -0.4 and the scale 5: its edges 0.2 and 0.6 land on -1 and 1.
    const Engine::Vector3 shift(1 - 2 * (rect.x + rect.width / 2) / pixelWidth,
                                1 - 2 * (rect.y + rect.height / 2) / pixelHeight, 0);
    const Engine::Vector3 scale(pixelWidth / rect.width, pixelHeight / rect.height, 1);
    return Engine::Matrix4x4::Scale(scale) * Engine::Matrix4x4::Translate(shift);
}

Engine::Matrix4x4 EffectSun::MaskProjection(const Engine::Rect& rect, float pixelWidth, float pixelHeight,
                                            const Engine::Matrix4x4& projection) {
    return MaskNarrowing(rect, pixelWidth, pixelHeight) * projection;
}

std::optional<Engine::Rect> EffectSun::SphereScreenRect(const Engine::Camera& camera, const Engine::Vector3& centre,
                                                        float radius, int border) {
    const Engine::Vector3 eye = camera.transform()->position();
    const float distance = (centre - eye).magnitude();
    const Engine::Vector3 screen = camera.WorldToScreenPoint(centre);
    // Also gives none when the eye is inside or on the sphere, which keeps the arcsine's argument
    // below 1. Written as negations, the tests reject NaN as well.
    if (!(screen.z > 0) || !(distance > radius)) return std::nullopt;
    // The sphere's angular radius against the vertical half field.
    const float halfField = camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f;
    // The visible edge is where a sight line grazes the sphere, hence the arcsine. Radius 1 at
    // distance 2 gives 30 degrees; in a 60 degree field 1000 pixels high that is 500 pixels, and a
    // border of 16 makes it 516 to each side of the centre.
    const float tanRadius = std::tan(std::asin(radius / distance));
    const float pixels = tanRadius / std::tan(halfField) * camera.pixelHeight() * 0.5f + static_cast<float>(border);
    return Engine::Rect(screen.x - pixels, screen.y - pixels, 2 * pixels, 2 * pixels);
}

bool EffectSun::SunEffectAllowed() { return VisualState::SupportSunEffect && VisualState::SupportSunEffect(); }

void EffectSun::OnEnable() {
    effectMaterial = Helper::CreateTempMaterial(effectShader);
    auto* node = Engine::SceneObject::Create(kMaskCamera);
    auto* camera = node->AddComponent<Engine::Camera>();
    // The camera stays disabled so that it draws only when UpdateMask asks it to.
    camera->SetEnabled(false);
    maskCamera = camera;
    // The observer may not exist yet; AfterCameraDrawn then adopts the first camera of that name
    // it sees drawn.
    if (Engine::SceneObject* observer = Engine::SceneObject::FindGlobal(kObserverCamera))
        observerCamera = observer->GetComponent<Engine::Camera>();
    listener_ = Engine::CameraPostRender::Add([this](Engine::Camera& c) { AfterCameraDrawn(c); });
}

void EffectSun::LateUpdate() {
    // A new frame needs a new mask even if the rectangle stays put, because what stands before the
    // Sun may have moved.
    needUpdateMask = true;
    maskReady_ = false;
}

void EffectSun::OnDisable() {
    // The listener captures this, so it goes first: no callback can then meet the released texture
    // or the destroyed camera.
    if (listener_) Engine::CameraPostRender::Remove(listener_);
    listener_ = 0;
    ReleaseMask();
    effectMaterial.reset();
    if (maskCamera) Engine::Object::Destroy(maskCamera->sceneObject());
    maskCamera = nullptr;
}

void EffectSun::ReleaseMask() {
    if (maskTexture) Engine::RenderTexture::ReleaseTemporary(maskTexture);
    maskTexture.reset();
    maskReady_ = false;
}

void EffectSun::AfterCameraDrawn(Engine::Camera& camera) {
    // The name test also turns away the mask camera, so a drawing of it cannot start another mask.
    if (!SunEffectAllowed() || !DrawsMaskFor(camera.sceneObject()->name(), true)) return;
    if (!observerCamera) observerCamera = &camera;
    UpdateMask();
    if (!maskReady_ || !maskTexture || !effectMaterial) return;
    Engine::GL::PushMatrix();
    // effectRect is in the observer's pixels, so the quad needs a pixel matrix; the push and pop
    // around it restore the previous one.
    Engine::GL::LoadPixelMatrix(0, static_cast<float>(camera.pixelWidth()), 0,
                                static_cast<float>(camera.pixelHeight()));
    effectMaterial->SetMainTexture(maskTexture);
    // Passes 0 and 1 of this material do the blur; pass 2 lays the mask down.
    if (effectMaterial->SetPass(2)) EngineLib::GLExt::DrawQuad(effectRect);
    Engine::GL::PopMatrix();
}

void EffectSun::UpdateMask() {
    if (!SunEffectAllowed() || !observerCamera || !maskCamera) return;
    Engine::Camera& observer = *observerCamera;
    // The node's world scale along x serves as the Sun's radius.
    const auto rect = SphereScreenRect(observer, transform()->position(), transform()->lossyScale().x, border);
    const Engine::Rect screen(0, 0, static_cast<float>(observer.pixelWidth()),
                              static_cast<float>(observer.pixelHeight()));
    // Off screen, or behind the eye: nothing to glow.
    if (!rect || !rect->Overlaps(screen)) {
        maskReady_ = false;
        return;
    }
    // The comparison is exact, so even a slight shift of the rectangle forces a redraw, also
    // within one frame.
    if (!(*rect == effectRect)) {
        effectRect = *rect;
        needUpdateMask = true;
    } else if (!needUpdateMask) {
        return;
    }
    // Cleared before the drawing, so that a missing shader is not tried and logged again until the
    // next frame or a changed rectangle.
    needUpdateMask = false;
    const MaskSize size = MaskSizeFor(effectRect, downsample);
    // A rectangle that moves but keeps its mask size reuses the texture.
    if (!maskTexture || maskTexture->width() != size.width || maskTexture->height() != size.height) {
        ReleaseMask();
        maskTexture = Engine::RenderTexture::GetTemporary(size.width, size.height, depthBuffer);
        maskTexture->name = "SunMask";
    }
    Engine::Camera& mask = *maskCamera;
    // The copy has to come before the settings below, which replace parts of what it brings over.
    mask.CopyFrom(observer);
    mask.SetEnabled(false);
    mask.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    mask.SetBackgroundColor(Engine::Color(0, 0, 0, 0));
    mask.SetTargetTexture(maskTexture);
    mask.SetRect(Engine::Rect(0, 0, 1, 1));
    const float w = static_cast<float>(observer.pixelWidth()), h = static_cast<float>(observer.pixelHeight());
    mask.SetProjectionMatrix(MaskProjection(effectRect, w, h, observer.projectionMatrix()));
    // Bodies and the ground draw with matrices of their own, built for the
    // observer's view: the mask shaders narrow those the same way.
    Engine::Shader::SetGlobalMatrix(kMaskNarrowGlobal, MaskNarrowing(effectRect, w, h));
    // The Sun's own shader must stay first: it is the one whose absence stops the drawing.
    std::vector<std::shared_ptr<Engine::Shader>> shaders{Engine::Shader::Find(maskShader)};
    for (const std::string& name : maskOccluderShaders) shaders.push_back(Engine::Shader::Find(name));
    if (!shaders.front()) {
        Engine::Debug::LogError("EffectSun.UpdateMask: no shader " + maskShader);
        return;
    }
    // The mask drawing and the blur switch the active target. It is put back so that the caller's
    // quad lands in the picture and not in the mask.
    const auto previous = Engine::RenderTexture::active();
    Engine::ReplacementRender::RenderWithShaders(mask, shaders, "RenderType");
    Blur(maskTexture);
    Engine::RenderTexture::SetActive(previous);
    mask.SetTargetTexture(nullptr);
    maskReady_ = true;
}

void EffectSun::Blur(const std::shared_ptr<Engine::RenderTexture>& source) {
    if (!source || !effectMaterial) return;
    auto temporary = Engine::RenderTexture::GetTemporary(source->width(), source->height(), 0);
    // Each round goes to the temporary texture and back, so the result ends in source for any
    // count, and zero rounds leave it as it was. The reach grows by one per round: at blurSize
    // 0.01 a mask 100 wide gets 1, then 2.
    for (int i = 0; i < blurIterations; ++i) {
        const float f = static_cast<float>(i);
        effectMaterial->SetVector("_Parameter",
                                  Engine::Vector4(blurSize * static_cast<float>(source->width()) + f,
                                                  blurSize * static_cast<float>(source->height()) + f, 0, 1));
        Engine::Graphics::Blit(source, temporary, effectMaterial.get(), 0);
        Engine::Graphics::Blit(temporary, source, effectMaterial.get(), 1);
    }
    Engine::RenderTexture::ReleaseTemporary(temporary);
}

} // namespace Morvane::Sky
