/*
 * Abstract client that fetches quizzes, sends votes, picks and results, and keeps the set of read
 * ids. Loads return nothing and report through a completion, whose optional list keeps "no list"
 * apart from an empty one.
 */
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/Quizzes/Provider/Quiz.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Quizzes {

// The quiz client of the maker's API as the quiz feed uses it. Main thread.
class IQuizInfoProvider {
public:
    using Items = Quizzes::QuizFeedItems;
    using LoadCompletionHandler = std::function<void(const std::optional<Items>& items, bool markAsRead)>;

    virtual ~IQuizInfoProvider() = default;
    // Returned by reference, so a subscriber attaches to an event the provider owns and has to
    // unsubscribe while the provider still exists.
    virtual Event<>& NoMoreQuizzes() = 0;
    virtual bool IsUpdating() const = 0;
    virtual const std::optional<Items>& QuizFeedItems() const = 0;
    virtual std::set<std::string> LoadReadItemIDs() = 0;
    // The parameter is a whole set of ids, not one newly read id.
    virtual void SaveReadItemIDs(const std::set<std::string>& ids) = 0;
    virtual void Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
                      LoadCompletionHandler completion) = 0;
    virtual void LoadSingle(const std::string& id, LoadCompletionHandler completion) = 0;
    virtual void VoteQuestion(const std::string& quizID, const std::string& questionID, VoteValue voteValue) = 0;
    virtual void PickQuestionVariant(const std::string& quizID, const std::string& variantID) = 0;
    virtual void SaveResult(const std::string& quizID, int result) = 0;
};

} // namespace Morvane::Noctilo::Quizzes
