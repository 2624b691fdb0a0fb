#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/IPictureSource.h"
#include "common/Services/Gallery/GalleryProvider.h"

namespace Morvane::Service::Gallery {

// What a picture control that knows only a media id needs of the gallery:
// the document, a texture of the attachment that suits, and the placeholder
// and picture materials. Which attachment suits is the subclass's choice.
// Main thread.
class PictureProvider : public Interface::IPictureSource {
public:
    using MediaPtr = GalleryProvider::MediaPtr;
    using TextureUpdate = std::function<void(const std::string& mediaId, std::shared_ptr<Engine::Texture2D>)>;
    // Reads the texture of a local file; the texture loader by default.
    using TextureReader =
        std::function<void(const std::string& path, std::function<void(std::shared_ptr<Engine::Texture2D>)>)>;

    PictureProvider();
    explicit PictureProvider(GalleryProvider* galleryProvider);
    ~PictureProvider() override = default;

    void GetTextureByMediaId(const std::string& mediaId, bool isThumb, TextureUpdate textureUpdate, MediaPtr mediaItem);
    void mediaData(const std::string& mediaId, GalleryProvider::MediaHandler mediaDataUpdated);
    MediaPtr mediaData(const std::string& mediaId) const;
    std::shared_ptr<Engine::Material> DummyMaterial(bool isThumb) override;
    std::shared_ptr<Engine::Material> ImageMaterial() override;

    virtual std::optional<std::string> imageAttachment(const MediaItem& item, bool isThumb) const;
    virtual std::optional<std::string> imageContentType(const std::string& imageId, bool isThumb) const;
    virtual std::optional<std::string> imagePath(const std::string& imageId, bool isThumb) const;
    virtual std::optional<std::string> dummyResourcePath(bool isThumb) const;

    // The picture controls' side.
    void GetTextureByMediaId(const std::string& mediaId, bool thumb, TextureHandler handler) override;
    bool HasMediaSizes(const std::string& mediaId) override;
    std::string DummyPath(bool isThumb) override { return dummyResourcePath(isThumb).value_or(""); }

    GalleryProvider* galleryProvider = nullptr;
    TextureReader readTexture;

protected:
    std::shared_ptr<Engine::Material> dummyMaterial, dummyMaterialThumb;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Picks the attachment whose width is nearest the screen's, and for a
// thumbnail the narrowest one at least `targetThumbWidth` wide.
class GalleryImageProvider : public PictureProvider {
public:
    GalleryImageProvider() = default;
    explicit GalleryImageProvider(GalleryProvider* provider) : PictureProvider(provider) {}

    std::optional<std::string> imageAttachment(const MediaItem& item, bool isThumb) const override;
    std::optional<std::string> dummyResourcePath(bool isThumb) const override;

    // The media ids of a gallery tag's folder (an empty list for an unknown tag).
    void MediaListByObjectTag(const std::string& tag, std::function<void(std::vector<std::string>)> mediaListUpdated);
    std::vector<std::string> MediaListByObjectTag(const std::string& tag) const;
    // The attachment id for sizes on a screen this wide (in pixels); none without sizes.
    static std::optional<std::string> ChooseAttachment(const std::vector<std::pair<int, int>>& sizes, int screenWidth,
                                                       bool isThumb, int targetThumbWidth);

    int targetThumbWidth = 1;
};

} // namespace Morvane::Service::Gallery
