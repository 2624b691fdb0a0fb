#pragma once
#include "app/Interface/Infographics/Provider/IInfographicsInfoProvider.h"
#include "app/Quizzes/Provider/ContentFeedService.h"

namespace Morvane::Noctilo::Infographics {

// What the shared feed service and list need to know of infographics, and
// where they differ from quizzes: an empty list at start, a required page
// size, a missing page logged as an error, a refresh every day.
struct InfographicsFeedTraits {
    using Item = InfographicsFeedItem;
    static constexpr const char* kName = "InfographicsInfoProvider";
    static constexpr const char* kCachePrefix = "InfographicsFeed_";
    static constexpr const char* kReadIdsFileName = "InfographicsFeedReadItems";
    static constexpr const char* kListQuery = "getInfographicsList";
    static constexpr const char* kListTag = "infographicsFeed";
    static constexpr const char* kSingleQuery = "getInfographics";
    static constexpr const char* kSingleTag = "infographics";
    static constexpr bool kNullJsonIsError = true;
    static constexpr bool kDailyRefreshNeedsLoad = false;
    static const std::string& ListDocument();
    static const std::string& SingleDocument();
    static InfographicsFeedItem FromEdge(const Json& edge) { return InfographicsFeedItem::FromEdge(edge); }
};

// The infographics client: pages and single infographics, the first page
// cached per language in "InfographicsFeed_<language>.json", the seen ids in
// "InfographicsFeedReadItems". It reads nothing when made. Main thread.
class InfographicsInfoProvider : public IInfographicsInfoProvider {
public:
    explicit InfographicsInfoProvider(Service::Core::IBaseServiceStates* states) : service_(states) {}

    Event<>& NoMoreInfographics() override { return service_.NoMoreItems; }
    std::set<std::string> LoadReadItemIDs() override { return service_.LoadReadItemIDs(); }
    void SaveReadItemIDs(const std::set<std::string>& ids) override { service_.SaveReadItemIDs(ids); }
    void Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
              LoadCompletionHandler completion) override {
        service_.Load(count, cursorAfter, cursorBefore, save, std::move(completion));
    }
    void LoadSingle(const std::string& id, LoadCompletionHandler completion) override {
        service_.LoadSingle(id, std::move(completion));
    }
    const std::optional<Noctilo::Infographics::InfographicsFeedItems>& InfographicsFeedItems() const {
        return service_.FeedItems();
    }

    ContentFeeds::ContentFeedService<InfographicsFeedTraits>& Core() { return service_; }
    static constexpr const char* ReadItemIDsFileName = InfographicsFeedTraits::kReadIdsFileName;

private:
    ContentFeeds::ContentFeedService<InfographicsFeedTraits> service_;
};

} // namespace Morvane::Noctilo::Infographics
