#pragma once
#include "platform/Scene/Component.h"

#include <memory>

namespace Engine {
class Material;
class RenderTexture;
class Shader;
} // namespace Engine

namespace Morvane::Noctilo {

// The blur image effect of the compositing camera: shrinks a picture into a
// smaller target, then blurs it there with the two passes of "CamerasEffects/Blur".
// Main thread only.
class FastBlur : public Engine::Component {
public:
    static constexpr const char* kShaderName = "CamerasEffects/Blur";

    // Each side of the target is the source's shifted right by this.
    int downsample = 1;
    // Spread of the taps in texels of the blurred picture, per iteration.
    float blurSize = 1.0f;
    int blurIterations = 2;

    FastBlur();
    ~FastBlur() override;
    static void RegisterComponentType();

    // Whether the blur shader is there to draw with.
    bool CheckResources();
    // Draws source, shrunk and blurred, into destination (of the reduced size).
    void Render(const std::shared_ptr<Engine::RenderTexture>& source,
                const std::shared_ptr<Engine::RenderTexture>& destination);
    // The two blur passes of `texture` in place, `iterations` times; blurSize is a
    // fraction of the sides ("_Parameter" = (blurSize x w + i, blurSize x h + i, 0, 1)).
    static void BlurInPlace(Engine::Material& material, const std::shared_ptr<Engine::RenderTexture>& texture,
                            int iterations, float blurSize);

private:
    std::unique_ptr<Engine::Material> material_;
};

} // namespace Morvane::Noctilo
