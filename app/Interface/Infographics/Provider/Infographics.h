#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItem.h"
#include "common/Utils/DateTime.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Noctilo::Infographics {

// One picture story: a list infographic has no slides, a fetched one has them.
struct Infographics {
    std::string Id;
    std::optional<std::string> Title;
    DateTime Date;
    std::optional<std::string> ShareUrl;
    Service::Media::ImageMediaItemPtr PreviewImage;
    std::vector<Service::Media::ImageMediaItemPtr> Slides;

    // Throws std::runtime_error ("Id is empty") or MediaFormatException.
    static Infographics FromJson(const Json* node);
};

// An infographic with the list cursor it came with; the default-built item
// is the load-more placeholder.
class InfographicsFeedItem {
public:
    InfographicsFeedItem() = default;
    InfographicsFeedItem(std::optional<std::string> cursor, struct Infographics value)
        : Cursor(std::move(cursor)), Infographics(std::move(value)) {}
    static InfographicsFeedItem FromEdge(const Json& edge);

    const std::string& Id() const { return Infographics.Id; }
    const DateTime& Date() const { return Infographics.Date; }

    std::optional<std::string> Cursor;
    struct Infographics Infographics;
};

using InfographicsFeedItemPtr = std::shared_ptr<const InfographicsFeedItem>;
using InfographicsFeedItems = std::vector<InfographicsFeedItemPtr>;

} // namespace Morvane::Noctilo::Infographics
