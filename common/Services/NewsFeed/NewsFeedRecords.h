#pragma once
#include <string>

namespace Morvane::Service::NewsFeed {

// The small value parts of a news article. Every field is text and never
// absent once parsed: a missing value is the empty string.

struct NewsFeedTopic {
    std::string Id, Title, Description;
    bool operator==(const NewsFeedTopic&) const = default;
};

// A sky object an article is about: the object number as decimal text and its
// kind's type name ("Planet").
struct NewsFeedSkyObject {
    std::string Id, Type;
    bool operator==(const NewsFeedSkyObject&) const = default;
};

// A call-to-action button; ActionType and ActionId name the content its node
// opens ("Quiz", "abc").
struct NewsFeedButton {
    std::string Title, IconName, Url, MarketUrl, ActionType, ActionId;
    bool operator==(const NewsFeedButton&) const = default;
};

// An app of the maker's catalogue that an article promotes.
struct NewsFeedPromoApp {
    std::string Id, MarketUrl;
    bool operator==(const NewsFeedPromoApp&) const = default;
};

// A button the article view shows, made from a button or a promo app.
class NewsFeedAction {
public:
    NewsFeedAction(std::string title, std::string iconName, std::string url)
        : Title(std::move(title)), IconName(std::move(iconName)), Url(std::move(url)) {}
    std::string Title, IconName, Url;
    bool operator==(const NewsFeedAction&) const = default;
};

} // namespace Morvane::Service::NewsFeed
