#pragma once
#include <string>

namespace Morvane::Service::Media {

// The GraphQL text of the "mediaCategory" operation: one page of a
// category's video items with their files.
struct MediaFileQueryDetails {
    static const std::string MediaFileFragmentDetails;
};

struct MediaCategoryQueryDetails {
    static const std::string& RequestScheme();
    static constexpr const char* QueryName = "mediaCategory";
    static constexpr const char* RequestTag = "mediaCategory";
};

} // namespace Morvane::Service::Media
