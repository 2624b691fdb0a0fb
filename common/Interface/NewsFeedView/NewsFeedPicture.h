#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Controls/GalleryPicture.h"
#include "common/Interface/Controls/IPictureSource.h"

namespace Morvane::Service::Gallery {
class MediaItem;
class PictureProvider;
} // namespace Morvane::Service::Gallery

namespace Morvane::Interface::NewsFeed {

// An article's gallery picture by id: the placeholder, the thumbnail, then on
// request the full image, covering its area centred without distortion (the
// full image enlarged by a tenth). The thumbnail waits while the owner says it
// is not ready; a turn of the screen asks for the picture again. Main thread.
class NewsFeedPicture : public GalleryPicture {
public:
    std::shared_ptr<const Service::Gallery::MediaItem> mediaItem;
    std::function<bool()> IsReadyToRequestImage;

    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnLayout() override;

    void Initialize(Service::Gallery::PictureProvider* provider, std::optional<std::string> id,
                    std::shared_ptr<const Service::Gallery::MediaItem> item = nullptr);
    Service::Gallery::PictureProvider* Provider() const { return provider_; }

private:
    // Hands the control's requests to the gallery provider with the known item.
    class Source : public IPictureSource {
    public:
        explicit Source(NewsFeedPicture& owner) : owner_(owner) {}
        void GetTextureByMediaId(const std::string& mediaId, bool thumb, TextureHandler handler) override;
        bool HasMediaSizes(const std::string& mediaId) override;
        std::shared_ptr<Engine::Material> DummyMaterial(bool isThumb) override;
        std::string DummyPath(bool isThumb) override;
        std::shared_ptr<Engine::Material> ImageMaterial() override;

    private:
        NewsFeedPicture& owner_;
    };

    void OnScreenChanged();

    Service::Gallery::PictureProvider* provider_ = nullptr;
    std::unique_ptr<Source> source_ = std::make_unique<Source>(*this);
    int orientationSubscription_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
