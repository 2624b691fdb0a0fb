/*
 * Builds a video ad from its JSON node after BaseAd has read it; a missing, non-text or empty
 * "videoUrl" makes the constructor throw, leaving no object.
 */
#include "common/Services/AdCore/VideoAd.h"

#include "common/Services/AdCore/AdFormatException.h"
#include "common/Services/AdCore/Utils/AdJson.h"

namespace Morvane::Service::AdCore {

VideoAd::VideoAd(const Json& node) : BaseAd(node) {
    auto url = Utils::AdJson::NonEmptyText(node, "videoUrl");
    if (!url) throw AdFormatException("VideoURL is null");
    videoUrl_ = *url;
}

std::string VideoAd::ToString() const { return BaseAd::ToString() + "\nType: Video\nVideoURL: " + videoUrl_; }

} // namespace Morvane::Service::AdCore
