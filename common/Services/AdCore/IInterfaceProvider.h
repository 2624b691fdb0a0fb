#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Services/AdCore/AdAction.h"
#include "common/Services/AdCore/AdType.h"
#include "common/Services/Media/MediaFile.h"

namespace Morvane::Service::AdCore {

class IAd;

// The shown ad and the action the user chose; none when the user backed out.
using AdActionCompletionHandler =
    std::function<void(const std::shared_ptr<IAd>& ad, const std::optional<AdAction>& action)>;

// What shows house ads on the screen. Main thread.
class IInterfaceProvider {
public:
    virtual ~IInterfaceProvider() = default;
    virtual const std::vector<AdType>& SupportedAdTypes() const = 0;
    // True when the ad is now on the screen; the completion then follows once.
    virtual bool ShowAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion) = 0;
    // The picture size to load of an image ad; none for no sizes.
    virtual std::optional<Media::MediaFile> AppropriateThumbnail(const std::vector<Media::MediaFile>& files) const = 0;
};

} // namespace Morvane::Service::AdCore
