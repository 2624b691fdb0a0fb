/*
 * Keeps one search item per news id and reorders result lists by age. News updates flow from the
 * news provider through the handler set in Init to NewsFeedSearchItemsUpdated, on which the tab
 * refills its section by calling back into GetOrCreateItems. That call makes the missing items,
 * hands them to the search engine and remembers them in itemsByIdentity_. The sky object hook is
 * copied into each item as it is made, so setting it later changes nothing for existing items.
 */
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"

#include <map>

#include "common/Interface/NewsFeedView/Search/NewsFeedSearchTab.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::NewsFeed {

NewsFeedSearchProvider::NewsFeedSearchProvider(Service::NewsFeed::INewsFeedProvider& newsFeedProvider)
    : newsFeedProvider_(newsFeedProvider) {}

NewsFeedSearchProvider::~NewsFeedSearchProvider() {
    if (init_) newsFeedProvider_.NewsFeedItemsUpdated.Unsubscribe(subscription_);
    // The tabs unsubscribe from this provider's event; they go while it still exists.
    Tabs.clear();
    // Tabs held the same tab; without this the second reference would still keep it alive.
    MainTab.reset();
}

void NewsFeedSearchProvider::Init() {
    if (init_) return;
    init_ = true;
    subscription_ = newsFeedProvider_.NewsFeedItemsUpdated.Subscribe(
        [this](bool saved, bool modified, bool, const Service::NewsFeed::ChangedNews&) {
            // Passed on only when there is a list, which the tab needs to refill its section.
            if (saved && modified && newsFeedProvider_.NewsFeedItems()) NewsFeedSearchItemsUpdated.Invoke();
        });
    MainTab = std::make_shared<NewsFeedSearchTab>(*this);
    Tabs.push_back(MainTab);
    SearchResults(std::make_shared<SearchResultsTab>(this));
    for (const auto& tab : Tabs) tab->Load();
}

std::shared_ptr<NewsFeedSearchItem>
NewsFeedSearchProvider::GetOrCreateItem(const Service::NewsFeed::NewsFeedItemPtr& newsItem) {
    if (!newsItem) {
        Engine::Debug::LogError("NewsFeedSearchProvider.GetOrCreateItem: newsFeedItem is null");
        return nullptr;
    }
    if (auto it = itemsByIdentity_.find(newsItem->ID); it != itemsByIdentity_.end()) return it->second;
    auto item = std::make_shared<NewsFeedSearchItem>(newsItem, NewsSkyObjectsSearchStrings);
    item->isAccessible(true);
    item->isSelectable(true);
    item->isSearchable(true);
    // Fills in the search texts before the engine gets the item.
    item->Initialize();
    AddToSearchableItems(item);
    itemsByIdentity_[newsItem->ID] = item;
    return item;
}

std::vector<std::shared_ptr<NewsFeedSearchItem>>
NewsFeedSearchProvider::GetOrCreateItems(const std::vector<Service::NewsFeed::NewsFeedItemPtr>& newsItems) {
    std::vector<std::shared_ptr<NewsFeedSearchItem>> out;
    out.reserve(newsItems.size());
    // Null entries are skipped, so the output keeps the order but can be shorter than the input.
    for (const auto& news : newsItems)
        if (auto item = GetOrCreateItem(news)) out.push_back(std::move(item));
    return out;
}

void NewsFeedSearchProvider::FilterItems(const std::u16string& text, SearchItemList& result,
                                         FoundedTextMap& foundedText) {
    const auto words = SearchEngine::PrepareSearchWordArray(text);
    std::map<const SearchItem*, float> scores;
    const SearchItemList ranked = searchEngine_.FindPriorityItems(words, result, foundedText, scores);
    const std::optional<DateTime> reference = NewsFeedNowJd ? NewsFeedNowJd(result, words) : std::nullopt;
    constexpr std::int64_t kTicksPerDay = 864'000'000'000LL;
    SearchItemList moved;
    // Walks ranked, a separate list, so erasing from result does not disturb the loop.
    for (const auto& found : ranked) {
        auto* news = dynamic_cast<NewsFeedSearchItem*>(found.get());
        if (!news) continue;
        // There is no upper bound: news after the reference counts as recent. For a reference of
        // 31 May, 1 May at the same time of day still does, one tick earlier does not. Without a
        // reference nothing does.
        const bool recent = reference && news->NewsFeedItem->Date.Ticks + RecentDays * kTicksPerDay >= reference->Ticks;
        if (news->NewsFeedItem->IsEvergreen() || recent) continue;
        std::erase(result, found);
        // Inserting at the front reverses the order: old news ranked B, D ends up as D, B.
        moved.insert(moved.begin(), found);
    }
    result.insert(result.end(), moved.begin(), moved.end());
}

} // namespace Morvane::Interface::NewsFeed
