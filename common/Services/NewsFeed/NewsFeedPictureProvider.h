#pragma once
#include <memory>
#include <string>

#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/LoadingArgs.h"
#include "platform/Rendering/Material.h"

namespace Morvane::Service::NewsFeed {

// Where the news screens get their pictures and placeholders.
class INewsFeedPictureProvider {
public:
    virtual ~INewsFeedPictureProvider() = default;
    virtual Media::IMediaDataProvider* MediaDataProvider() const = 0;
    // The placeholder material of thumbnails or of full-size pictures, made on first use.
    virtual std::shared_ptr<Engine::Material> DummyMaterial(bool isThumb) = 0;
    virtual void GetTexture(const Media::MediaFile& mediaFile, const std::string& sourceUrl,
                            Media::TextureLoadedCompletionHandler completion) = 0;
};

// The news screens' pictures through the media data provider (which outlives
// it), with one placeholder material per kind. Main thread.
class NewsFeedPictureProvider : public INewsFeedPictureProvider {
public:
    explicit NewsFeedPictureProvider(Media::IMediaDataProvider* mediaDataProvider) : media_(mediaDataProvider) {}
    Media::IMediaDataProvider* MediaDataProvider() const override { return media_; }
    std::shared_ptr<Engine::Material> DummyMaterial(bool isThumb) override;
    void GetTexture(const Media::MediaFile& mediaFile, const std::string& sourceUrl,
                    Media::TextureLoadedCompletionHandler completion) override;

private:
    Media::IMediaDataProvider* media_;
    std::shared_ptr<Engine::Material> thumbMaterial_, fullMaterial_;
};

} // namespace Morvane::Service::NewsFeed
