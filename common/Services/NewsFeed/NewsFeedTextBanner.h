#pragma once
#include <optional>
#include <string>

#include "common/Services/Media/ImageContent.h"

namespace Morvane::Service::NewsFeed {

enum class NewsFeedBannerType { None = 0, Quiz = 1, Infographics = 2 };

// A quiz or infographics banner the article text refers to by its id. A banner
// read from a node that was no object keeps Type None.
class NewsFeedTextBanner {
public:
    virtual ~NewsFeedTextBanner() = default;
    NewsFeedBannerType Type = NewsFeedBannerType::None;
    std::string Id, Text;
    std::optional<std::string> WebUrl;
    std::optional<Media::ImageContent> Image;

protected:
    NewsFeedTextBanner() = default;
};

// Text is the quiz's meta description, Image its picture.
class NewsFeedQuizBanner : public NewsFeedTextBanner {};

// Text is the infographics' preview text, Image its preview picture.
class NewsFeedInfographicsBanner : public NewsFeedTextBanner {};

} // namespace Morvane::Service::NewsFeed
