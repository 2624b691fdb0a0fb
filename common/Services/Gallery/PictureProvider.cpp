/*
 * Turns a media id into a texture in steps: the picture document is requested, imageAttachment
 * picks one of its stored sizes, the attachment file is fetched through the gallery provider, and
 * the file is read as a texture. PictureProvider carries this path and the materials but picks no
 * size itself; GalleryImageProvider chooses by screen or thumbnail width and also finds the
 * pictures listed under an object tag. The lookups that return a value use only what is already in
 * memory, so a request has to have completed before they find anything.
 */
#include "common/Services/Gallery/PictureProvider.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/Interface/Controls/ScalerHelper.h"
#include "common/TextureLoading/TextureLoader.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Service::Gallery {

PictureProvider::PictureProvider() = default;
// The pointer is not owned, so the gallery provider has to outlive this object. Null is allowed:
// requests then do nothing and lookups find nothing.
PictureProvider::PictureProvider(GalleryProvider* provider) : galleryProvider(provider) {}

void PictureProvider::GetTextureByMediaId(const std::string& mediaId, bool isThumb, TextureUpdate textureUpdate,
                                          MediaPtr mediaItem) {
    if (!galleryProvider) return;
    std::weak_ptr<int> alive = alive_;
    galleryProvider->RequestMediaData(
        mediaId, std::move(mediaItem), [this, alive, mediaId, isThumb, textureUpdate](MediaPtr item) {
            // Lifetime is tested first, since the next lines use `this`. A picture without a
            // readable document or without sizes ends here, and textureUpdate is not called.
            if (alive.expired() || !item || item->Sizes.empty()) return;
            auto attachment = imageAttachment(*item, isThumb);
            if (!attachment) return;
            auto loaded = [this, alive, mediaId, textureUpdate](const std::string& path) {
                std::error_code error;
                // Time passes between the request and this call, so both this object and the file
                // are checked again.
                if (alive.expired() || !std::filesystem::is_regular_file(path, error)) return;
                auto reader = readTexture ? readTexture : [](const std::string& file, auto done) {
                    TextureLoader::LoadTextureDirect("file://" + file, std::move(done));
                };
                // Captures no `this`, so it needs no lifetime test and can still deliver when this
                // object is gone by then.
                reader(path, [mediaId, textureUpdate](std::shared_ptr<Engine::Texture2D> texture) {
                    if (textureUpdate) textureUpdate(mediaId, std::move(texture));
                });
            };
            // Without a source address the attachment comes from the attachment server by id;
            // otherwise from the item's own address.
            if (!item->SourceURL || item->SourceURL->empty())
                galleryProvider->RequestMediaAttachment(mediaId, *attachment, loaded);
            else galleryProvider->RequestMediaAttachment(item, *attachment, loaded);
        });
}

void PictureProvider::GetTextureByMediaId(const std::string& mediaId, bool thumb, TextureHandler handler) {
    GetTextureByMediaId(mediaId, thumb, std::move(handler), nullptr);
}

// False also while the document has not been loaded yet, so it is no proof that the picture has no
// sizes.
bool PictureProvider::HasMediaSizes(const std::string& mediaId) {
    auto item = mediaData(mediaId);
    return item && !item->Sizes.empty();
}

void PictureProvider::mediaData(const std::string& mediaId, GalleryProvider::MediaHandler mediaDataUpdated) {
    if (galleryProvider) galleryProvider->RequestMediaData(mediaId, nullptr, std::move(mediaDataUpdated));
}

// Looks in memory only and starts no download; the overload with a handler does that.
PictureProvider::MediaPtr PictureProvider::mediaData(const std::string& mediaId) const {
    return galleryProvider ? galleryProvider->getMedia(mediaId) : nullptr;
}

std::shared_ptr<Engine::Material> PictureProvider::DummyMaterial(bool isThumb) {
    // A reference to the member, so the assignment below fills the cache for this kind. A failed
    // load leaves it empty and is tried again on the next call.
    auto& material = isThumb ? dummyMaterialThumb : dummyMaterial;
    if (material) return material;
    auto source = Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
    if (!source) return nullptr;
    // The texture is set on a copy, so the loaded source material keeps its own.
    material = std::make_shared<Engine::Material>(*source);
    if (auto path = dummyResourcePath(isThumb))
        material->SetMainTexture(Engine::Resources::Load<Engine::Texture2D>(*path));
    return material;
}

// Gives a new copy on each call, unlike DummyMaterial, so each caller can set its own texture.
std::shared_ptr<Engine::Material> PictureProvider::ImageMaterial() {
    auto source = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored");
    return source ? std::make_shared<Engine::Material>(*source) : nullptr;
}

// No choice at this level; the callers take none as nothing to load.
std::optional<std::string> PictureProvider::imageAttachment(const MediaItem&, bool) const { return std::nullopt; }

std::optional<std::string> PictureProvider::imageContentType(const std::string& imageId, bool isThumb) const {
    auto item = mediaData(imageId);
    if (!item) return std::nullopt;
    auto attachment = imageAttachment(*item, isThumb);
    if (!attachment) return std::nullopt;
    return item->ContentType(*attachment);
}

// Tells where the file belongs, not that it is there; the caller has to check before opening it.
std::optional<std::string> PictureProvider::imagePath(const std::string& imageId, bool isThumb) const {
    auto item = mediaData(imageId);
    if (!item || !galleryProvider) return std::nullopt;
    auto attachment = imageAttachment(*item, isThumb);
    if (!attachment) return std::nullopt;
    return galleryProvider->ImagePath(imageId, *attachment);
}

std::optional<std::string> PictureProvider::dummyResourcePath(bool) const { return std::nullopt; }

// The gallery's choice.

std::optional<std::string> GalleryImageProvider::ChooseAttachment(const std::vector<std::pair<int, int>>& sizes,
                                                                  int screenWidth, bool isThumb, int targetThumbWidth) {
    if (sizes.empty()) return std::nullopt;
    std::size_t pick = 0;
    // The nearest width wins, and "<=" gives a tie to the later entry. For widths 400, 800 and
    // 1600 on a 1200 wide screen, 800 and 1600 are both 400 away, so 1600 is picked.
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (std::abs(sizes[i].first - screenWidth) <= std::abs(sizes[pick].first - screenWidth)) pick = i;
    // With the same widths and a target of 300, the pick starts at 1600; 400 is only 100 over the
    // target and replaces it, and 800 does not. If no size reaches the target, the screen's pick
    // stays.
    if (isThumb) {
        // Over all sizes again, the pick standing first: the narrowest wide enough, ties to the later.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i].first >= targetThumbWidth &&
                sizes[i].first - targetThumbWidth <= sizes[pick].first - targetThumbWidth)
                pick = i;
    }
    // Rebuilds the attachment's name from the pair, so 400 and 300 give "400x300".
    return std::to_string(sizes[pick].first) + "x" + std::to_string(sizes[pick].second);
}

// The screen width is read on every call, so after a resize the same item may give another
// attachment and with it another file path.
std::optional<std::string> GalleryImageProvider::imageAttachment(const MediaItem& item, bool isThumb) const {
    return ChooseAttachment(item.Sizes, Engine::Screen::width(), isThumb, targetThumbWidth);
}

std::optional<std::string> GalleryImageProvider::dummyResourcePath(bool isThumb) const {
    // A thumbnail counts as 200 units times the pixel scale, 400 at a scale of 2. A full picture
    // uses the longer screen side, 1920 on a 1920 by 1080 screen, so rotation does not change the
    // result.
    const float size = isThumb ? 200.0f * Utils::PixelScale(1)
                               : static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
    return Interface::ScalerHelper::DummyResourcePath(size);
}

void GalleryImageProvider::MediaListByObjectTag(const std::string& tag,
                                                std::function<void(std::vector<std::string>)> mediaListUpdated) {
    if (!galleryProvider) return;
    std::weak_ptr<int> alive = alive_;
    galleryProvider->RequestGalleryTags([this, alive, tag, mediaListUpdated](const auto& tags) {
        // Needed before galleryProvider is read below, because the tags may arrive after this
        // object is gone.
        if (alive.expired()) return;
        auto it = tags.find(tag);
        if (it == tags.end()) {
            // An unknown tag is answered with an empty list, so the caller does not go on waiting.
            if (mediaListUpdated) mediaListUpdated({});
            return;
        }
        // The tag map holds the folder's id, which is what the second request takes. The inner
        // handler uses only the captured callback, so it needs no lifetime test.
        galleryProvider->RequestGalleryFolderMedia(it->second, [mediaListUpdated](const auto& list) {
            if (mediaListUpdated) mediaListUpdated(list);
        });
    });
}

// Returns a copy of what is in memory. An empty result can mean that the tags or the folder are
// not loaded yet, that the tag is unknown, or that the folder is empty.
std::vector<std::string> GalleryImageProvider::MediaListByObjectTag(const std::string& tag) const {
    if (!galleryProvider) return {};
    auto folder = galleryProvider->getFolderId(tag);
    if (!folder) return {};
    auto* list = galleryProvider->getFolderMedia(*folder);
    return list ? *list : std::vector<std::string>{};
}

} // namespace Morvane::Service::Gallery
