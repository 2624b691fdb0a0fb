#pragma once
#include <memory>

#include "common/Services/AdCore/BaseAd.h"
#include "common/Services/Media/MediaItem.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Service::AdCore {

// A house ad with a picture. It is ready once Prepare has loaded the picture
// through the registry's media data provider; until then the centre does not
// show it. Main thread.
class ImageAd : public BaseAd, public std::enable_shared_from_this<ImageAd> {
public:
    // The base rules, then the "image" media item (its own format errors pass on).
    explicit ImageAd(const Json& node);
    // Gives its picture back to the media data provider.
    ~ImageAd() override;
    AdType Type() const override { return AdType::ImageAd; }

    const Media::ImageMediaItemPtr& MediaItem() const { return mediaItem_; }
    const std::shared_ptr<Engine::Texture2D>& Texture() const { return texture_; }
    bool IsReady() const override { return texture_ != nullptr; }
    void Prepare(IInterfaceProvider* provider) override;
    std::string ToString() const override;

private:
    Media::ImageMediaItemPtr mediaItem_;
    std::shared_ptr<Engine::Texture2D> texture_;
};

} // namespace Morvane::Service::AdCore
