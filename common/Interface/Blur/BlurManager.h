#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Blur/BluredRect.h"
#include "common/Utils/Event.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Component.h"

namespace Morvane::Interface {

// On an interface camera: after the camera has drawn, fills its target with
// the rendered screen and lays a blurred copy of it over each rectangle, for
// translucent panels. An unchanged set of rectangles reuses the last blur.
// Main thread.
class BlurManager : public Engine::Component {
public:
    enum class BlurType : int32_t { StandardGauss = 0, SgxGauss = 1, SimpleBlur = 2 };
    using BlurManagerDelegate = Event<BlurManager*>;

    BlurManagerDelegate onBeginBlur, onEndBlur;
    std::shared_ptr<Engine::Shader> blurShader, screenShader;
    BlurType blurType = BlurType::SgxGauss;
    int blurIterations = 3;
    int downsample = 2;
    float blurSize = 3; // pixels
    float blurSpread = 0.6f;
    std::vector<BluredRect> lastBluredRects;
    std::shared_ptr<Engine::RenderTexture> buffer;
    bool needRedraw = true;
    std::shared_ptr<Engine::RenderTexture> screenTexture;
    bool begin = false;
    bool busy = false;

    const std::vector<BluredRect>& bluredRects() const { return m_bluredRects; }
    void bluredRects(std::vector<BluredRect> rects);
    Engine::Material* blurMaterial();
    Engine::Material* screenMaterial();

    // Full blurs and reuses drawn so far; for checks.
    int FullBlurs() const { return fullBlurs_; }
    int Reuses() const { return reuses_; }

    void OnPostRender() override;
    void OnDestroy() override;

private:
    void BlurRect(const BluredRect& r, const std::shared_ptr<Engine::RenderTexture>& target);
    void Composite(const BluredRect& r, const std::shared_ptr<Engine::RenderTexture>& target);
    void Release();

    std::vector<BluredRect> m_bluredRects;
    std::unique_ptr<Engine::Material> m_BlurMaterial, m_ScreenMaterial;
    int fullBlurs_ = 0, reuses_ = 0;
};

} // namespace Morvane::Interface
