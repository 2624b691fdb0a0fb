/*
 * Renders a chosen set of cameras into one reduced texture, blurs it and publishes it to shaders
 * under a global name. The supported downsample factor decides everything: below 1 the texture is
 * released and the keywords switch to BLUR_OFF. LateUpdate compares the current support values
 * with the remembered ones, so a settings change takes effect without re-enabling the component.
 */
#include "app/CamerasEffects/BlurScreen.h"

#include "app/CamerasEffects/FastBlur.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "app/Objects/Sky/FeatureAvailability.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

#include <algorithm>

namespace Morvane::Noctilo {

namespace {

// Keeps exactly one of the two global keywords enabled after each call.
void BlurKeywords(bool on) {
    Engine::Shader::EnableKeyword(on ? "BLUR_ON" : "BLUR_OFF");
    Engine::Shader::DisableKeyword(on ? "BLUR_OFF" : "BLUR_ON");
}

} // namespace

BlurScreen::BlurScreen() = default;
BlurScreen::~BlurScreen() = default;

void BlurScreen::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BlurScreen>("Morvane.Noctilo.BlurScreen")
        .Field("cameras", &BlurScreen::cameras)
        .Field("effectShader", &BlurScreen::effectShader)
        .Field("blurIterations", &BlurScreen::blurIterations)
        .Field("blurSize", &BlurScreen::blurSize);
}

// Integer division with a floor of 1, so no side becomes zero: 1080 at 4 gives 270, while 3 at 4
// gives 1.
int BlurScreen::TargetSide(int screenSide, int d) { return d < 1 ? 1 : std::max(1, screenSide / d); }

void BlurScreen::Start() {
    if (!effectShader) effectShader = Engine::Shader::Find(FastBlur::kShaderName);
    if (effectShader) effectMaterial = std::make_unique<Engine::Material>(effectShader);
}

void BlurScreen::OnEnable() { Apply(); }

void BlurScreen::Apply() {
    downsample = FeatureAvailability::SupportInterfaceBlur();
    if (downsample < 1) {
        BlurKeywords(false);
        targetTexture.reset();
    } else {
        BlurKeywords(true);
        EnsureTarget();
    }
    BuildCameraList();
}

void BlurScreen::EnsureTarget() {
    const int w = TargetSide(Engine::Screen::width(), downsample), h = TargetSide(Engine::Screen::height(), downsample);
    // Called every frame while blur is on; the texture is replaced only when the screen size or
    // the factor changes its dimensions.
    if (targetTexture && targetTexture->width() == w && targetTexture->height() == h) return;
    targetTexture = std::make_shared<Engine::RenderTexture>(w, h, 24);
    targetTexture->name = SkyBlendManager::kBlurTextureName;
}

// Collects plain pointers from cameras, so a change to that list shows only after a rebuild. The
// star camera is recognised by its scene object's name.
void BlurScreen::BuildCameraList() {
    prevSupportStarsInBlur = FeatureAvailability::SupportStarsInBlur();
    camerasToRender.clear();
    for (auto& c : cameras) {
        if (!c) continue;
        if (!prevSupportStarsInBlur && c->sceneObject()->name() == "StarCamera") continue;
        camerasToRender.push_back(c.get());
    }
    // Lower depths render first; equal depths keep their order in cameras.
    std::stable_sort(camerasToRender.begin(), camerasToRender.end(),
                     [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth() < b->depth(); });
}

void BlurScreen::OnDisable() {
    BlurKeywords(false);
    targetTexture.reset();
}

void BlurScreen::LateUpdate() {
    if (FeatureAvailability::SupportInterfaceBlur() != downsample) {
        Apply();
        // Apply has just dropped the texture, so the global slot is cleared too.
        if (downsample < 1) Engine::Shader::SetGlobalTexture(SkyBlendManager::kBlurTextureName, nullptr);
    }
    if (downsample == 0) return;
    if (FeatureAvailability::SupportStarsInBlur() != prevSupportStarsInBlur) BuildCameraList();
    EnsureTarget();
    for (Engine::Camera* c : camerasToRender) {
        if (!c->sceneObject()->activeInHierarchy()) continue;
        c->SetTargetTexture(targetTexture);
        c->Render();
    }
    // Detaches the cameras before the blur, so they no longer draw into the shared texture.
    for (Engine::Camera* c : camerasToRender) c->SetTargetTexture(nullptr);
    // Without a material the image is published unblurred.
    if (effectMaterial) FastBlur::BlurInPlace(*effectMaterial, targetTexture, blurIterations, blurSize);
    Engine::Shader::SetGlobalTexture(SkyBlendManager::kBlurTextureName, targetTexture);
}

} // namespace Morvane::Noctilo
