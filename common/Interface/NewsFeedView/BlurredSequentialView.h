#pragma once
#include <memory>

#include "common/Services/Media/MediaPicture/SequentialView.h"

namespace Engine {
class RenderTexture;
class Shader;
} // namespace Engine

namespace Morvane::Interface::NewsFeed {

// The cross-fading picture that also keeps a blurred copy of the shown
// texture: the copy fades in as the scale-mode progress goes to 1 while the
// picture's enlargement goes from a tenth to none. Main thread.
class BlurredSequentialView : public Service::Media::SequentialView {
public:
    SpriteBase* blurImageSprite = nullptr;
    std::shared_ptr<Engine::Shader> blurShader; // passes 1 and 2 blur along one axis each
    int downsample = 6;
    int blurIterations = 2;
    float blurSize = 0.01f;

    void Scale(SpriteBase* sprite, Engine::Vector2 textureSize) override;
    void ShowInFront(const Service::Media::MaterialPtr& material, const Service::Media::TexturePtr& texture) override;
    void OnDestroy() override;

    const std::shared_ptr<Engine::RenderTexture>& BlurTexture() const { return blurTexture; }
    // The cover fit of a texture in a control, enlarged by `zoom`: uv size and origin.
    static void CoverFit(Engine::Vector2 textureSize, Engine::Vector2 controlSize, float zoom, Engine::Vector2& uvSize,
                         Engine::Vector2& origin);

private:
    std::shared_ptr<Engine::RenderTexture> MakeBlurTexture(const Service::Media::TexturePtr& texture);

    std::shared_ptr<Engine::Material> blurMaterial, blurSpriteMaterial;
    std::shared_ptr<Engine::RenderTexture> blurTexture;
};

} // namespace Morvane::Interface::NewsFeed
