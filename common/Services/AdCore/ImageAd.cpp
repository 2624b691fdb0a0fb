/*
 * Adds a picture to the base ad. The constructor keeps the media item, Prepare picks a thumbnail
 * and asks the media data provider for it, and the callback stores the texture that makes IsReady
 * true. The destructor hands that texture back.
 */
#include "common/Services/AdCore/ImageAd.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/IInterfaceProvider.h"
#include "common/Services/AdCore/Utils/AdJson.h"
#include "common/Services/Media/IMediaDataProvider.h"

namespace Morvane::Service::AdCore {

ImageAd::ImageAd(const Json& node) : BaseAd(node) {
    // A missing image is no error here; the ad still parses, but Prepare returns early and it
    // never becomes ready.
    if (const Json* image = Utils::AdJson::Member(node, "image"))
        mediaItem_ = std::make_shared<const Media::ImageMediaItem>(image);
}

ImageAd::~ImageAd() {
    if (!texture_) return;
    if (auto* media = ServiceInitializer::Instance<Media::IMediaDataProvider>()) media->Unload(texture_, false);
}

void ImageAd::Prepare(IInterfaceProvider* provider) {
    if (!mediaItem_ || !provider) return;
    const auto& content = mediaItem_->Content();
    if (!content || !content->Thumbnails() || content->Thumbnails()->empty()) return;
    const auto& sourceUrl = content->SourceUrl();
    if (!sourceUrl || sourceUrl->empty()) return;
    auto file = provider->AppropriateThumbnail(*content->Thumbnails());
    if (!file) return;
    auto* media = ServiceInitializer::Instance<Media::IMediaDataProvider>();
    if (!media) return;
    // Weak, so a load in flight does not keep the ad alive; it is empty unless a shared_ptr owns
    // the ad, as the one from AdUnit::ParseAd does.
    std::weak_ptr<ImageAd> self = weak_from_this();
    media->LoadTexture(
        *file, *sourceUrl,
        std::make_shared<Media::LoadingArgs>([self](const Media::MediaFile&, const Media::TexturePtr& t) {
            if (auto ad = self.lock(); ad && t) ad->texture_ = t;
        }));
}

std::string ImageAd::ToString() const {
    std::string id, source;
    if (mediaItem_) {
        id = mediaItem_->Id();
        if (mediaItem_->Content() && mediaItem_->Content()->SourceUrl()) source = *mediaItem_->Content()->SourceUrl();
    }
    return BaseAd::ToString() + "\nType: Image\nImage: " + id + "\nSourceUrl: " + source;
}

} // namespace Morvane::Service::AdCore
