/*
 * Draws the shown picture to cover its control and lays a blurred, reduced copy over the same
 * area. ShowInFront builds the copy and gives it to the blur sprite, then Scale places both
 * sprites with the same uv values, so they line up while modeProgress_ fades the copy in.
 */
#include "common/Interface/NewsFeedView/BlurredSequentialView.h"

#include <algorithm>

#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface::NewsFeed {

// The axis with the smaller texture-to-control ratio gets a uv size of exactly `zoom`, the other a
// larger one, and the origin centres the excess. A 1600 x 900 texture in a 400 x 400 control at
// zoom 1 has ratios 4 and 2.25, so the uv size is 1.78 x 1 and the origin 0.39, 0. Both control
// sides must be above zero, which Scale checks first.
void BlurredSequentialView::CoverFit(Engine::Vector2 textureSize, Engine::Vector2 controlSize, float zoom,
                                     Engine::Vector2& uvSize, Engine::Vector2& origin) {
    const Engine::Vector2 r(textureSize.x / controlSize.x, textureSize.y / controlSize.y);
    const float m = std::min(r.x, r.y);
    uvSize = {r.x / m * zoom, r.y / m * zoom};
    origin = {(uvSize.x - 1) / 2, (uvSize.y - 1) / 2};
}

void BlurredSequentialView::Scale(SpriteBase* sprite, Engine::Vector2 textureSize) {
    if (!sprite || !sprite->ActualMaterial()) return;
    if (textureSize.x <= 0 || textureSize.y <= 0 || size.x <= 0 || size.y <= 0) return;
    Engine::Vector2 uvSize, origin;
    CoverFit(textureSize, size, 1.1f - 0.1f * modeProgress_, uvSize, origin);
    auto place = [&](SpriteBase* s) {
        s->uv_size = uvSize;
        s->uv_left = origin.x;
        s->uv_top = origin.y;
        s->Anchor = {CENTER, CENTER};
        s->DesignSize = size / PixelScale();
        s->UpdateMesh();
    };
    place(sprite);
    if (blurImageSprite && blurImageSprite->ActualMaterial()) {
        place(blurImageSprite);
        blurImageSprite->alpha = modeProgress_;
        // At progress 0 the copy would be fully transparent, so its object is switched off.
        blurImageSprite->sceneObject()->SetActive(modeProgress_ > 0);
    }
}

std::shared_ptr<Engine::RenderTexture>
BlurredSequentialView::MakeBlurTexture(const Service::Media::TexturePtr& texture) {
    if (!blurMaterial && blurShader) blurMaterial = std::make_shared<Engine::Material>(blurShader);
    // The early returns hand back the current member, which ShowInFront has just emptied, so they
    // mean no blur.
    if (!texture || !blurMaterial) return blurTexture;
    // Whole division: 1024 / 6 gives 170, and a side under 6 pixels gives 0 and no blur.
    const int w = texture->width() / downsample, h = texture->height() / downsample;
    if (w <= 0 || h <= 0) return blurTexture;
    auto blurred = std::make_shared<Engine::RenderTexture>(w, h, 0);
    Engine::Graphics::Blit(texture, blurred);
    auto temporary = Engine::RenderTexture::GetTemporary(w, h);
    for (int i = 0; i < blurIterations; ++i) {
        const float step = static_cast<float>(i);
        // The offset grows with each round: at width 100 and blurSize 0.01 it is 1, then 2.
        blurMaterial->SetVector("_Parameter", Engine::Vector4(blurSize * static_cast<float>(w) + step,
                                                              blurSize * static_cast<float>(h) + step, 0, 1));
        Engine::Graphics::Blit(blurred, temporary, blurMaterial.get(), 1);
        // The second pass writes back into `blurred`, so each round ends with the result there and
        // the temporary can be released.
        Engine::Graphics::Blit(temporary, blurred, blurMaterial.get(), 2);
    }
    Engine::RenderTexture::ReleaseTemporary(temporary);
    return blurred;
}

void BlurredSequentialView::ShowInFront(const Service::Media::MaterialPtr& material,
                                        const Service::Media::TexturePtr& texture) {
    SequentialView::ShowInFront(material, texture);
    blurTexture.reset();
    blurTexture = MakeBlurTexture(texture);
    if (!blurImageSprite || !material) return;
    // The blurred copy is not a picture file; it goes on the sprite's own material.
    blurSpriteMaterial = std::make_shared<Engine::Material>(*material);
    blurSpriteMaterial->SetMainTexture(blurTexture);
    blurImageSprite->SetMaterial(blurSpriteMaterial, true);
    // Scale places the blur sprite only once it has a material, so this follows SetMaterial; a
    // null sprite makes Scale return at once.
    if (texture)
        Scale(blurImageSprite == Front() ? nullptr : Front(),
              Engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

void BlurredSequentialView::OnDestroy() {
    blurTexture.reset();
    blurSpriteMaterial.reset();
}

} // namespace Morvane::Interface::NewsFeed
