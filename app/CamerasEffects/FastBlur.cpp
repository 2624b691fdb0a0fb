/*
 * Shrinks a picture with pass 0 of the blur shader and then smears it with passes 1 and 2,
 * bouncing between the target and a temporary of the same size. Render does both for the
 * component's own settings, while BlurInPlace runs only the smearing on a texture and material the
 * caller supplies.
 */
#include "app/CamerasEffects/FastBlur.h"

#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"

#include <algorithm>

namespace Morvane::Noctilo {

FastBlur::FastBlur() = default;
FastBlur::~FastBlur() = default;

void FastBlur::RegisterComponentType() {
    Engine::ComponentRegistry::Register<FastBlur>("Morvane.Noctilo.FastBlur")
        .Field("downsample", &FastBlur::downsample)
        .Field("blurSize", &FastBlur::blurSize)
        .Field("blurIterations", &FastBlur::blurIterations);
}

// Builds the material on the first success and keeps it. While the shader is missing or has fewer
// than three passes nothing is cached, so a later call tries again.
bool FastBlur::CheckResources() {
    if (!material_) {
        auto shader = Engine::Shader::Find(kShaderName);
        if (!shader || shader->passCount() < 3) return false;
        material_ = std::make_unique<Engine::Material>(shader);
    }
    return true;
}

void FastBlur::BlurInPlace(Engine::Material& material, const std::shared_ptr<Engine::RenderTexture>& texture,
                           int iterations, float size) {
    if (!texture) return;
    const int w = texture->width(), h = texture->height();
    auto temporary = Engine::RenderTexture::GetTemporary(w, h, 0);
    for (int i = 0; i < iterations; ++i) {
        const float fi = static_cast<float>(i);
        // With size 0.01 on a 320 x 180 texture this gives (3.2, 1.8) at first and (4.2, 2.8) on
        // the second round.
        material.SetVector("_Parameter", Engine::Vector4(size * static_cast<float>(w) + fi,
                                                         size * static_cast<float>(h) + fi, 0.0f, 1.0f));
        Engine::Graphics::Blit(texture, temporary, &material, 1);
        Engine::Graphics::Blit(temporary, texture, &material, 2);
    }
    Engine::RenderTexture::ReleaseTemporary(temporary);
}

void FastBlur::Render(const std::shared_ptr<Engine::RenderTexture>& source,
                      const std::shared_ptr<Engine::RenderTexture>& destination) {
    if (!source || !destination || !CheckResources()) return;
    // How many source pixels fall on one target pixel across: 1920 shrunk to 480 gives 4.
    const float ratio = static_cast<float>(source->width()) / static_cast<float>(std::max(1, destination->width()));
    material_->SetVector("_Parameter", Engine::Vector4(1.0f, 1.0f, ratio, 1.0f));
    Engine::Graphics::Blit(source, destination, material_.get(), 0);
    // The taps lie blurSize texels of the small picture apart, growing per iteration.
    for (int i = 0; i < blurIterations; ++i) {
        auto temporary = Engine::RenderTexture::GetTemporary(destination->width(), destination->height(), 0);
        const float spread = blurSize + static_cast<float>(i);
        material_->SetVector("_Parameter", Engine::Vector4(spread, spread, 0.0f, 1.0f));
        // Pass 2 writes back, so each round ends with its result in destination, even when
        // blurIterations is 0 and just the shrunk picture is left.
        Engine::Graphics::Blit(destination, temporary, material_.get(), 1);
        Engine::Graphics::Blit(temporary, destination, material_.get(), 2);
        Engine::RenderTexture::ReleaseTemporary(temporary);
    }
}

} // namespace Morvane::Noctilo
