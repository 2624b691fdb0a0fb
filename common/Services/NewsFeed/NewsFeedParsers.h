#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaLink.h"
#include "common/Services/NewsFeed/NewsFeedRecords.h"
#include "common/Services/NewsFeed/NewsFeedTextBanner.h"
#include "common/Utils/DateTime.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::NewsFeed {

// Readers of the JSON texts the news store keeps, back into an article's
// parts. None throws: a bad value is logged to the error log and gives the
// neutral value (empty text, 0, false, none). `id` names the news in logs.
class NewsFeedParsers {
public:
    using OptText = std::optional<std::string>;

    static DateTime ParseDate(const std::string& id, const OptText& text);
    static bool ParseEvergreen(const std::string& id, const OptText& text);
    // An image object {"id", "content": {...}}.
    static std::optional<Media::ImageContent> ParseImage(const std::string& id, const Json* node);
    static std::optional<Media::ImageContent> ParseImage(const std::string& id, const OptText& text);
    static std::optional<std::vector<std::string>> ParseTags(const OptText& text);
    static std::int32_t ParseReadingTime(const std::string& id, const OptText& text);
    static std::optional<std::vector<NewsFeedTopic>> ParseTopics(const OptText& text);
    static std::optional<std::vector<std::optional<Media::ImageContent>>> ParseTextImages(const std::string& id,
                                                                                          const OptText& text);
    static std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>> ParseTextBanners(const OptText& text);
    static std::optional<std::vector<Media::MediaLink>> ParseLinks(const std::optional<Media::ImageContent>& image,
                                                                   const OptText& copyright);
    static std::optional<std::vector<NewsFeedButton>> ParseNewsFeedButtons(const OptText& text);
    static std::optional<std::vector<NewsFeedPromoApp>> ParseNewsFeedPromoApps(const OptText& text);
    static NewsFeedSkyObject ParseSkyObject(const Json& node);

    // The member, or none when absent or JSON null.
    static const Json* Member(const Json* node, const char* key);
};

} // namespace Morvane::Service::NewsFeed
