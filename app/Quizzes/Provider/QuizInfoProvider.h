#pragma once
#include <memory>

#include "app/Quizzes/Provider/ContentFeedService.h"
#include "app/Quizzes/Provider/IQuizInfoProvider.h"

namespace Morvane::Noctilo::Quizzes {

// What the shared feed service needs to know of quizzes.
struct QuizFeedTraits {
    using Item = QuizFeedItem;
    static constexpr const char* kName = "QuizInfoProvider";
    static constexpr const char* kCachePrefix = "QuizFeed_";
    static constexpr const char* kReadIdsFileName = "QuizFeedReadItems";
    static constexpr const char* kListQuery = "getQuizList";
    static constexpr const char* kListTag = "quizzes";
    static constexpr const char* kSingleQuery = "getQuiz";
    static constexpr const char* kSingleTag = "quiz";
    static constexpr bool kNullJsonIsError = false;
    static constexpr bool kDailyRefreshNeedsLoad = true;
    static const std::string& ListDocument();
    static const std::string& SingleDocument();
    // The promoted app is named from the registered app catalogue.
    static QuizFeedItem FromEdge(const Json& edge);
};

// The quiz client of the maker's API: pages of the list, single quizzes, and
// the user's votes, picks and scores sent and forgotten. The first page is
// kept per language in "QuizFeed_<language>.json" of the cache folder, the
// seen ids in "QuizFeedReadItems". Main thread.
class QuizInfoProvider : public IQuizInfoProvider {
public:
    // Reads the cache of the current language.
    explicit QuizInfoProvider(Service::Core::IBaseServiceStates* states);

    Event<>& NoMoreQuizzes() override { return service_.NoMoreItems; }
    bool IsUpdating() const override { return service_.IsUpdating(); }
    const std::optional<Items>& QuizFeedItems() const override { return service_.FeedItems(); }
    std::set<std::string> LoadReadItemIDs() override { return service_.LoadReadItemIDs(); }
    void SaveReadItemIDs(const std::set<std::string>& ids) override { service_.SaveReadItemIDs(ids); }
    void Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
              LoadCompletionHandler completion) override;
    void LoadSingle(const std::string& id, LoadCompletionHandler completion) override;
    void VoteQuestion(const std::string& quizID, const std::string& questionID, VoteValue voteValue) override;
    void PickQuestionVariant(const std::string& quizID, const std::string& variantID) override;
    void SaveResult(const std::string& quizID, int result) override;

    ContentFeeds::ContentFeedService<QuizFeedTraits>& Core() { return service_; }
    static constexpr const char* ReadItemIDsFileName = QuizFeedTraits::kReadIdsFileName;

private:
    void Mutate(const char* operation, const char* name, const std::string& document, const char* key, Json input);

    ContentFeeds::ContentFeedService<QuizFeedTraits> service_;
};

} // namespace Morvane::Noctilo::Quizzes
