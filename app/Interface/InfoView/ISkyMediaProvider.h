#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "common/Services/Media/ImageContent.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::InfoView {

enum class SkyMediaType { Gallery };

// Pictures of a sky object by media type, from the media service. A request may be answered
// more than once (first from the local store, again after the server). Main thread.
class ISkyMediaProvider {
public:
    using Pictures = std::vector<std::shared_ptr<Service::Media::ImageContent>>;
    using Delivery = std::function<void(const std::shared_ptr<Sky::SkyObject>&, SkyMediaType, const Pictures&)>;

    virtual ~ISkyMediaProvider() = default;
    virtual void RequestMedia(const std::shared_ptr<Sky::SkyObject>& object, SkyMediaType type, Delivery delivered) = 0;
};

} // namespace Morvane::Noctilo::InfoView
