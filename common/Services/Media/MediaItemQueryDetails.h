#pragma once
#include <string>

namespace Morvane::Service::Media {

// The GraphQL text of the "imageItem" operation; the item selection is shared
// with the other media queries that embed it.
struct MediaItemQueryDetails {
    static const std::string MediaItemContentDetails;
    static const std::string& ImageMediaDetails();
    static constexpr const char* QueryName = "imageItem";
    static constexpr const char* RequestTag = "image";
};

} // namespace Morvane::Service::Media
