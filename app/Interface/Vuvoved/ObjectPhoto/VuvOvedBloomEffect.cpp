/*
 * Adds a glow to a body by drawing it a second time. Enabling makes a blit material and a disabled
 * helper camera, and hooks into the moment after a camera has drawn. For the camera whose node
 * bears the configured name, the body's screen rectangle is found, the view is rendered again into
 * a mask fitted to that rectangle, the mask is blurred in place, and the result is blended over
 * the same rectangle of the picture. The mask texture stays allocated between draws and is
 * replaced when its size changes; disabling gives it back and removes the hook.
 */
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedBloomEffect.h"

#include "common/EngineLib/GLExt.h"
#include "common/EngineLib/Helper.h"
#include "common/Interface/Blur/ActiveRenderTexture.h"
#include "common/Interface/SceneObjectExtensions.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/CameraPostRender.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/ReplacementRender.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Effects/EffectSun.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo::VuvOved {

namespace {

// The support check is itself optional: while none is installed, the effect counts as unsupported
// and nothing is drawn.
bool Allowed() { return Sky::VisualState::SupportSunEffect && Sky::VisualState::SupportSunEffect(); }

} // namespace

void VuvOvedBloomEffect::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedBloomEffect>("Morvane.Noctilo.VuvOved.VuvOvedBloomEffect")
        .Field("border", &VuvOvedBloomEffect::border)
        .Field("maskShader", &VuvOvedBloomEffect::maskShader)
        .Field("effectShader", &VuvOvedBloomEffect::effectShader)
        .Field("downsample", &VuvOvedBloomEffect::downsample)
        .Field("depthBuffer", &VuvOvedBloomEffect::depthBuffer)
        .Field("blurIterations", &VuvOvedBloomEffect::blurIterations)
        .Field("blurSize", &VuvOvedBloomEffect::blurSize)
        .Field("actualCameraName", &VuvOvedBloomEffect::actualCameraName);
}

void VuvOvedBloomEffect::OnEnable() {
    effectMaterial = Helper::CreateTempMaterial(effectShader);
    if (effectMaterial) {
        // With both factors at 1 the composite adds light: a picture value of 0.3 under a glow of
        // 0.2 becomes 0.5, and a black mask pixel changes nothing.
        effectMaterial->SetFloat("_SrcBlend", _srcBlend);
        effectMaterial->SetFloat("_DstBlend", _dstBlend);
    }
    auto* node = Engine::SceneObject::Create("MaskCamera(VuvOvedBloomEffect, " + sceneObject()->name() + ")");
    auto* camera = node->AddComponent<Engine::Camera>();
    // Kept disabled so that it draws only when UpdateMask renders it by hand.
    camera->SetEnabled(false);
    maskCamera = camera;
    Engine::Ref<VuvOvedBloomEffect> self(this);
    listener_ = Engine::CameraPostRender::Add([self](Engine::Camera& c) {
        if (self) self->AfterCameraDrawn(c);
    });
}

void VuvOvedBloomEffect::OnDisable() {
    if (listener_) Engine::CameraPostRender::Remove(listener_);
    listener_ = 0;
    ReleaseMask();
    effectMaterial.reset();
    // Deferred: this may run while the scene itself is being taken down.
    if (maskCamera) Engine::Object::Destroy(maskCamera->sceneObject());
    maskCamera = nullptr;
}

// ReleaseTemporary hands the texture back for reuse, so the pointer is dropped at once; a kept one
// could show what the next borrower draws.
void VuvOvedBloomEffect::ReleaseMask() {
    if (maskTexture) Engine::RenderTexture::ReleaseTemporary(maskTexture);
    maskTexture.reset();
}

// Picks the renderer whose bounds have the longest diagonal and remembers it, so later calls skip
// the search while that renderer lives. Starting at -1 lets one with zero-size bounds be chosen
// too, and on equal diagonals the first found stays.
Engine::MeshRenderer* VuvOvedBloomEffect::Body() {
    if (_frameMeshRenderer) return _frameMeshRenderer.get();
    float longest = -1;
    for (auto* r : sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const float diagonal = r->bounds().size().magnitude();
        if (diagonal > longest) {
            longest = diagonal;
            _frameMeshRenderer = r;
        }
    }
    return _frameMeshRenderer.get();
}

// A rectangle under one pixel either way is refused. The comparisons are negated so that a NaN
// size is refused as well.
std::optional<Engine::Rect> VuvOvedBloomEffect::ScreenRect(const Engine::Camera& camera,
                                                           const Engine::MeshRenderer& renderer, int border) {
    const Engine::Rect r =
        Morvane::Interface::SceneObjectExtensions::GetObjectScreenRect(*renderer.sceneObject(), camera, border);
    // An empty rectangle would make the mask's narrowing infinite.
    if (!(r.width >= 1) || !(r.height >= 1)) return std::nullopt;
    return r;
}

bool VuvOvedBloomEffect::UpdateMask(Engine::Camera& camera) {
    if (!Allowed() || !maskCamera || !Body()) return false;
    const auto rect = ScreenRect(camera, *Body(), border);
    if (!rect) return false;
    effectRect = *rect;
    const auto size = Sky::EffectSun::MaskSizeFor(effectRect, downsample);
    if (!maskTexture || maskTexture->width() != size.width || maskTexture->height() != size.height) {
        ReleaseMask();
        maskTexture = Engine::RenderTexture::GetTemporary(size.width, size.height, depthBuffer);
    }
    Engine::Camera& mask = *maskCamera;
    // CopyFrom overwrites the helper's settings with the drawing camera's, so whatever must differ
    // is set after it: still disabled, a transparent black background so uncovered pixels add no
    // light, and a viewport filling the whole mask.
    mask.CopyFrom(camera);
    mask.SetEnabled(false);
    mask.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    mask.SetBackgroundColor(Engine::Color(0, 0, 0, 0));
    mask.SetTargetTexture(maskTexture);
    mask.SetRect(Engine::Rect(0, 0, 1, 1));
    const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
    // Narrows the view to effectRect. If the body covers 100 of 800 pixels, the mask is spent on
    // those 100 alone, and the quad drawn later over effectRect puts the glow back in place.
    mask.SetProjectionMatrix(Sky::EffectSun::MaskProjection(effectRect, w, h, camera.projectionMatrix()));
    // Rendering and blitting change the active render texture, so the current one is kept here and
    // put back after the blur.
    const auto previous = Engine::RenderTexture::active();
    // Without a shader name, or when the name is not found, the mask is drawn with the objects'
    // own materials.
    if (auto shader = maskShader.empty() ? nullptr : Engine::Shader::Find(maskShader))
        Engine::ReplacementRender::RenderWithShader(mask, shader, "RenderType");
    else mask.Render();
    Blur(maskTexture);
    Engine::RenderTexture::SetActive(previous);
    mask.SetTargetTexture(nullptr);
    return true;
}

// Each round runs pass 0 into a temporary and pass 1 back, so the result always ends in `source`;
// with blurIterations at 0 the mask stays sharp.
void VuvOvedBloomEffect::Blur(const std::shared_ptr<Engine::RenderTexture>& source) {
    if (!source || !effectMaterial) return;
    auto temporary = Engine::RenderTexture::GetTemporary(source->width(), source->height(), 0);
    for (int i = 0; i < blurIterations; ++i) {
        const float f = static_cast<float>(i);
        // The step grows with the mask size and by one per round: with blurSize 0.01 a mask 200
        // wide gets 2, then 3.
        effectMaterial->SetVector("_Parameter",
                                  Engine::Vector4(blurSize * static_cast<float>(source->width()) + f,
                                                  blurSize * static_cast<float>(source->height()) + f, 0, 1));
        Engine::Graphics::Blit(source, temporary, effectMaterial.get(), 0);
        source->DiscardContents();
        Engine::Graphics::Blit(temporary, source, effectMaterial.get(), 1);
        temporary->DiscardContents();
    }
    Engine::RenderTexture::ReleaseTemporary(temporary);
}

// Runs for whichever camera has just drawn, so the cheap refusals come first. The name test also
// turns away the helper camera, whose own render would otherwise start another mask.
void VuvOvedBloomEffect::AfterCameraDrawn(Engine::Camera& camera) {
    Engine::MeshRenderer* body = Body();
    if (!body || !body->enabled()) return;
    if (camera.sceneObject()->name() != actualCameraName || !Allowed()) return;
    if (!UpdateMask(camera) || !maskTexture || !effectMaterial) return;
    const bool own = camera.targetTexture() != nullptr;
    // UpdateMask has put back the earlier active texture, so the capture target is made active
    // here for the quad to land in it; Reset below must pair with this call.
    if (own) Interface::ActiveRenderTexture::Set(camera.targetTexture());
    Engine::GL::PushMatrix();
    // One unit is one pixel of the camera's view, which lets effectRect be used as it is.
    Engine::GL::LoadPixelMatrix(0, static_cast<float>(camera.pixelWidth()), 0,
                                static_cast<float>(camera.pixelHeight()));
    effectMaterial->SetMainTexture(maskTexture);
    if (effectMaterial->SetPass(2)) EngineLib::GLExt::DrawQuad(effectRect);
    Engine::GL::PopMatrix();
    if (own) Interface::ActiveRenderTexture::Reset();
}

} // namespace Morvane::Noctilo::VuvOved
