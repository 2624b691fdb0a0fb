#pragma once
#include <string>

#include "common/Services/AdCore/BaseAd.h"

namespace Morvane::Service::AdCore {

// A house ad that plays a video; parsed and kept, never shown by this app.
class VideoAd : public BaseAd {
public:
    // Throws AdFormatException ("VideoURL is null") after the base rules.
    explicit VideoAd(const Json& node);
    AdType Type() const override { return AdType::VideoAd; }
    const std::string& VideoURL() const { return videoUrl_; }
    std::string ToString() const override;

private:
    std::string videoUrl_;
};

} // namespace Morvane::Service::AdCore
