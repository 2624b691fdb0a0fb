#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/NewsFeedView/Search/NewsFeedSearchItem.h"
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchProvider.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"

namespace Morvane::Interface::NewsFeed {

class NewsFeedSearchTab;

// (results, query words) -> the date the query is measured against, or none.
using NewsFeedNowJdHandler =
    std::function<std::optional<DateTime>(const SearchItemList& result, const std::vector<std::u16string>& words)>;

// The search behind the news feed screen's field: one item per news id, made
// on first use and kept for the provider's life, ranked by the search engine;
// then news more than 30 days older than the query's reference date, unless
// evergreen, go to the end in reverse ranked order. The hooks are set before
// Init. The news provider outlives it. Main thread.
class NewsFeedSearchProvider : public SearchProvider {
public:
    static constexpr std::int64_t RecentDays = 30;

    explicit NewsFeedSearchProvider(Service::NewsFeed::INewsFeedProvider& newsFeedProvider);
    ~NewsFeedSearchProvider() override;
    NewsFeedSearchProvider(const NewsFeedSearchProvider&) = delete;
    NewsFeedSearchProvider& operator=(const NewsFeedSearchProvider&) = delete;

    void Init();
    std::shared_ptr<NewsFeedSearchItem> GetOrCreateItem(const Service::NewsFeed::NewsFeedItemPtr& newsItem);
    std::vector<std::shared_ptr<NewsFeedSearchItem>>
    GetOrCreateItems(const std::vector<Service::NewsFeed::NewsFeedItemPtr>& newsItems);

    void AddToSearchableItems(const SearchItemPtr& item) override { searchEngine_.AddItem(item); }
    void FilterItems(const std::u16string& text, SearchItemList& result, FoundedTextMap& foundedText) override;

    Service::NewsFeed::INewsFeedProvider& NewsProvider() { return newsFeedProvider_; }

    NewsFeedNowJdHandler NewsFeedNowJd;
    NewsSkyObjectsSearchStringsHandler NewsSkyObjectsSearchStrings;
    Engine::Event<> NewsFeedSearchItemsUpdated;
    std::shared_ptr<NewsFeedSearchTab> MainTab;

private:
    Service::NewsFeed::INewsFeedProvider& newsFeedProvider_;
    SearchEngine searchEngine_;
    std::unordered_map<std::string, std::shared_ptr<NewsFeedSearchItem>> itemsByIdentity_;
    bool init_ = false;
    int subscription_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
