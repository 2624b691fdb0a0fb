#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Search/SearchItem.h"
#include "common/Services/NewsFeed/NewsFeedItem.h"

namespace Morvane::Interface::NewsFeed {

// The names of a news item's sky objects: localized titles, English titles
// and special names, each absent when there are none.
struct NewsSkyObjectsSearchStrings {
    std::optional<std::vector<std::string>> Titles, EnTitles, SpecialNames;
};
using NewsSkyObjectsSearchStringsHandler =
    std::function<NewsSkyObjectsSearchStrings(Service::NewsFeed::NewsFeedItem& newsItem)>;

// A news article as the search finds it: by its titles, the word for news,
// its meta title, its topics and the names of its sky objects, title words
// ranking above topic words. All news rank equally; among equals the older
// one is the lower. Main thread.
class NewsFeedSearchItem : public SearchItem {
public:
    NewsFeedSearchItem(Service::NewsFeed::NewsFeedItemPtr newsItem, NewsSkyObjectsSearchStringsHandler hook)
        : NewsFeedItem(std::move(newsItem)), NewsSkyObjectsSearchStrings(std::move(hook)) {}

    int32_t Priority() const override { return 1; }
    void Priority(int32_t) override {}
    const std::u16string& name() const override;
    void name(std::u16string value) override;
    const std::u16string& displayName() const override;
    void displayName(std::u16string value) override;
    const std::u16string& comment() const override;
    void comment(std::u16string value) override;
    void Initialize() override;
    bool IsLowerThan(const SearchItem& other) const override;

    const std::string& NewsId() const { return NewsFeedItem->ID; }

    const Service::NewsFeed::NewsFeedItemPtr NewsFeedItem;
    const NewsSkyObjectsSearchStringsHandler NewsSkyObjectsSearchStrings;

private:
    std::u16string Title() const;
    mutable std::optional<std::u16string> name_, displayName_, comment_;
};

} // namespace Morvane::Interface::NewsFeed
