/*
 * Requests textures through the media provider and builds the two placeholder materials, each kept
 * in its own slot after the first successful load.
 */
#include "common/Services/NewsFeed/NewsFeedPictureProvider.h"

#include <algorithm>

#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Service::NewsFeed {

std::shared_ptr<Engine::Material> NewsFeedPictureProvider::DummyMaterial(bool isThumb) {
    // A reference to the member slot, so the assignment below fills the cache; after a failed load
    // the slot stays empty and the next call tries again.
    auto& material = isThumb ? thumbMaterial_ : fullMaterial_;
    if (material) return material;
    auto source = Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
    if (!source) return nullptr;
    // Works on a copy, so setting the texture leaves the loaded resource's own material unchanged.
    material = std::make_shared<Engine::Material>(*source);
    const float size = isThumb ? 200.0f * Utils::PixelScale(1)
                               : static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
    material->SetMainTexture(
        Engine::Resources::Load<Engine::Texture2D>(Interface::ScalerHelper::DummyResourcePath(size)));
    return material;
}

void NewsFeedPictureProvider::GetTexture(const Media::MediaFile& mediaFile, const std::string& sourceUrl,
                                         Media::TextureLoadedCompletionHandler completion) {
    // Without a media provider the caller still gets its answer, at once and with a null texture.
    if (!media_) {
        if (completion) completion(mediaFile, nullptr);
        return;
    }
    media_->LoadTexture(mediaFile, sourceUrl, std::make_shared<Media::LoadingArgs>(std::move(completion)));
}

} // namespace Morvane::Service::NewsFeed
