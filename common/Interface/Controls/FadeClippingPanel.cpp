/*
 * Softens the edges of a clipped panel by copying its rendered image through a fade material. The
 * material is made on first use, and that step also finds out which edges its shader supports, so
 * OnRenderImage fetches it before it reads those flags.
 */
#include "common/Interface/Controls/FadeClippingPanel.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"

namespace Morvane::Interface {

void FadeClippingPanel::Awake() {
    ClippingPanel::Awake();
    if (!clippingCamera) return;
    clippingCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // Pixels that the panel's content does not cover keep alpha 0.
    clippingCamera->SetBackgroundColor(Engine::Color(0, 0, 0, 0));
}

std::shared_ptr<Engine::Material> FadeClippingPanel::material() {
    // Without a shader this stays null and is tried again on the next call; once made, the
    // material is kept even if fadeShader changes.
    if (!m_Material && fadeShader) {
        m_Material = std::make_shared<Engine::Material>(fadeShader);
        m_Material->hideFlags = 52; // never saved with a scene
        // An axis counts as supported only if the shader has both of its properties.
        hasVertical = m_Material->HasProperty("_FadeTop") && m_Material->HasProperty("_FadeBottom");
        hasHorizontal = m_Material->HasProperty("_FadeLeft") && m_Material->HasProperty("_FadeRight");
    }
    return m_Material;
}

void FadeClippingPanel::OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                                      const std::shared_ptr<Engine::RenderTexture>& destination) {
    auto m = material();
    if (!m) {
        // With no fade material the image is still copied, unfaded.
        Engine::Graphics::Blit(source, destination);
        return;
    }
    const float ps = PixelScale();
    const float w = static_cast<float>(source->width()), h = static_cast<float>(source->height());
    if (hasVertical && h > 0) {
        // Fade widths are passed as fractions of the image: 20 at a pixel scale of 2 on a height
        // of 400 gives 0.1. They are set on each render, so changes of size or scale take effect.
        m->SetFloat("_FadeTop", topFade * ps / h);
        m->SetFloat("_FadeBottom", bottomFade * ps / h);
    }
    if (hasHorizontal && w > 0) {
        m->SetFloat("_FadeLeft", leftFade * ps / w);
        m->SetFloat("_FadeRight", rightFade * ps / w);
    }
    Engine::Graphics::Blit(source, destination, m.get());
}

} // namespace Morvane::Interface
