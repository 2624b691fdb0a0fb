/*
 * Draws the screen texture into the camera's target and lays blurred, partly transparent copies
 * over the requested rectangles. The bluredRects setter stores the request and starts or ends
 * blurring; OnPostRender does the drawing. BlurRect shrinks a screen region into buffer, blurs it
 * there and passes it to Composite, which stretches it back over the rectangle. The buffer is a
 * temporary texture owned here until Release returns it.
 */
#include "common/Interface/Blur/BlurManager.h"

#include "common/Interface/Blur/ActiveRenderTexture.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"

namespace Morvane::Interface {

namespace {

// A textured quad over (x, y, w, h) in pixels from the top-left of a target of height H.
void Quad(float x, float y, float w, float h, const Engine::Rect& uv) {
    Engine::GL::Begin(Engine::GL::QUADS);
    // Texture coordinates grow upwards while y grows downwards, so the lower edge y + h takes
    // uv.y.
    Engine::GL::TexCoord2(uv.x, uv.y);
    Engine::GL::Vertex3(x, y + h, 0);
    Engine::GL::TexCoord2(uv.x + uv.width, uv.y);
    Engine::GL::Vertex3(x + w, y + h, 0);
    Engine::GL::TexCoord2(uv.x + uv.width, uv.y + uv.height);
    Engine::GL::Vertex3(x + w, y, 0);
    Engine::GL::TexCoord2(uv.x, uv.y + uv.height);
    Engine::GL::Vertex3(x, y, 0);
    Engine::GL::End();
}

} // namespace

void BlurManager::bluredRects(std::vector<BluredRect> rects) {
    // A set that arrives while busy is dropped, not queued.
    if (busy) return;
    m_bluredRects = std::move(rects);
    if (!m_bluredRects.empty() && !begin) {
        // With a listener attached, begin is left unchanged here and drawing waits until something
        // else sets it; without one the setter flips it itself. Ending works the same way.
        if (onBeginBlur.HasListeners()) onBeginBlur.Raise(this);
        else begin = true;
    } else if (m_bluredRects.empty() && begin) {
        if (onEndBlur.HasListeners()) onEndBlur.Raise(this);
        else begin = false;
    }
}

Engine::Material* BlurManager::blurMaterial() {
    // Created on first use; the result stays null while no shader is assigned.
    if (!m_BlurMaterial && blurShader) m_BlurMaterial = std::make_unique<Engine::Material>(blurShader);
    return m_BlurMaterial.get();
}

Engine::Material* BlurManager::screenMaterial() {
    if (!m_ScreenMaterial && screenShader) m_ScreenMaterial = std::make_unique<Engine::Material>(screenShader);
    return m_ScreenMaterial.get();
}

void BlurManager::Release() {
    if (buffer) Engine::RenderTexture::ReleaseTemporary(buffer);
    buffer = nullptr;
}

void BlurManager::OnDestroy() { Release(); }

void BlurManager::OnPostRender() {
    if (!begin && buffer) {
        Release();
        lastBluredRects.clear();
        needRedraw = true;
    }
    if (!begin || busy || m_bluredRects.empty()) return;
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    std::shared_ptr<Engine::RenderTexture> target = camera ? camera->targetTexture() : nullptr;
    // Goes first, because the blurred copies are laid over the plain screen.
    if (screenTexture) Engine::Graphics::Blit(screenTexture, target);
    if (needRedraw || m_bluredRects != lastBluredRects) {
        // There is one buffer, so BlurRect composites its rectangle before the next one replaces
        // the contents.
        for (auto& r : m_bluredRects) BlurRect(r, target);
        lastBluredRects = m_bluredRects;
        ++fullBlurs_;
    } else {
        for (auto& r : m_bluredRects) Composite(r, target);
        ++reuses_;
    }
}

void BlurManager::BlurRect(const BluredRect& r, const std::shared_ptr<Engine::RenderTexture>& target) {
    const int W = screenTexture ? screenTexture->width() : (target ? target->width() : 0);
    const int H = screenTexture ? screenTexture->height() : (target ? target->height() : 0);
    if (W <= 0 || H <= 0) return;
    // The region is grown by twice blurSize on every side so the blur has real neighbours at the
    // edges. A 100 x 60 rectangle with blurSize 3 and downsample 2 becomes 112 x 72 pixels, held
    // in a 56 x 36 buffer.
    auto g = BlurGeometry::Of(r, blurSize, downsample, W, H);
    Release();
    buffer = Engine::RenderTexture::GetTemporary(g.bufferWidth, g.bufferHeight, 0);
    Engine::Material* blur = blurMaterial();
    if (!blur || !screenTexture) return Composite(r, target);

    ActiveRenderTexture::Set(buffer);
    Engine::GL::PushMatrix();
    // Puts the origin at the top-left in buffer pixels, as Quad expects. The matrix and the active
    // target are both restored below.
    Engine::GL::LoadPixelMatrix(0, static_cast<float>(g.bufferWidth), static_cast<float>(g.bufferHeight), 0);
    blur->SetTexture("_MainTex", screenTexture);
    // The shrinking copy averages the screen texels around each buffer texel.
    blur->SetVector("_Offset", Engine::Vector4(0.5f, 0, 0, 0));
    blur->SetPass(0);
    Quad(0, 0, static_cast<float>(g.bufferWidth), static_cast<float>(g.bufferHeight), g.source);
    Engine::GL::PopMatrix();
    ActiveRenderTexture::Reset();

    const float d = static_cast<float>(downsample);
    for (int i = 0; i < blurIterations; ++i) {
        // The reach grows with the iteration: blurSize 3 and downsample 2 give 1.5, 2.5 and 3.5,
        // with the negated value beside it.
        blur->SetVector("_Parameter", Engine::Vector4(blurSize / d + static_cast<float>(i),
                                                      -blurSize / d - static_cast<float>(i), 0, 0));
        // StandardGauss runs passes 1 and 2, SgxGauss 3 and 4, and SimpleBlur only pass 0.
        const int first = blurType == BlurType::StandardGauss ? 1 : 3;
        const int passes = blurType == BlurType::SimpleBlur ? 1 : 2;
        for (int p = 0; p < passes; ++p) {
            auto next = Engine::RenderTexture::GetTemporary(g.bufferWidth, g.bufferHeight, 0);
            if (blurType == BlurType::SimpleBlur)
                blur->SetVector("_Offset", Engine::Vector4(blurSpread * static_cast<float>(i) + 0.5f, 0, 0, 0));
            // A pass reads one texture and writes another, so the result goes to a fresh temporary
            // and the old one is returned at once. Three iterations of two passes make six copies.
            Engine::Graphics::Blit(buffer, next, blur, blurType == BlurType::SimpleBlur ? 0 : first + p);
            Engine::RenderTexture::ReleaseTemporary(buffer);
            buffer = next;
        }
    }
    Composite(r, target);
}

void BlurManager::Composite(const BluredRect& r, const std::shared_ptr<Engine::RenderTexture>& target) {
    Engine::Material* screen = screenMaterial();
    // If anything is missing the target keeps what it already shows.
    if (!screen || !buffer || !screenTexture) return;
    const int W = screenTexture->width(), H = screenTexture->height();
    auto g = BlurGeometry::Of(r, blurSize, downsample, W, H);
    ActiveRenderTexture::Set(target);
    Engine::GL::PushMatrix();
    Engine::GL::LoadPixelMatrix(0, static_cast<float>(W), static_cast<float>(H), 0);
    screen->SetColor("_Color", Engine::Color(1, 1, 1, r.intensity));
    screen->SetTexture("_MainTex", buffer);
    screen->SetPass(0);
    // Only the inner part is drawn, leaving the margin out: 50 x 30 texels of the 56 x 36 buffer
    // cover the 100 x 60 rectangle.
    Quad(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w), static_cast<float>(g.h), g.inner);
    Engine::GL::PopMatrix();
    ActiveRenderTexture::Reset();
}

} // namespace Morvane::Interface
