#pragma once
#include <string>

#include "app/Quizzes/Provider/IQuizInfoProvider.h"
#include "app/Quizzes/Provider/Quiz.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Quizzes {

// The app-wide quiz list the quiz screens and the object card show: newest
// first, a placeholder last while the server has more, read marks per user.
// Main thread.
class IQuizFeedProvider {
public:
    virtual ~IQuizFeedProvider() = default;

    Event<bool> ItemsLoaded;
    Event<bool> SingleItemLoaded;
    Event<> NewItemCountChanged;

    virtual const QuizFeedItems& Items() const = 0;
    virtual QuizFeedItemPtr FindMoreQuizzes() const = 0;
    virtual int NewItemCount() const = 0;
    virtual bool IsUpdating() const = 0;
    virtual QuizFeedItemPtr QuizFeedItem(const std::string& quizId) const = 0;
    virtual void Load() = 0;
    virtual void Load(const std::string& id, IQuizInfoProvider::LoadCompletionHandler completion) = 0;
    virtual void Load(const std::string& id) = 0;
    virtual bool IsItemRead(const QuizFeedItemPtr& item) const = 0;
    virtual void VoteQuizQuestion(const std::string& quizID, const std::string& questionID, VoteValue voteValue) = 0;
    virtual void PickQuestionVariant(const std::string& quizID, const std::string& variantID) = 0;
    virtual void SaveResult(const std::string& quizID, int result) = 0;
    virtual void MarkAsRead(const QuizFeedItemPtr& item) = 0;
    virtual void MarkAllAsRead() = 0;
    virtual void RefreshItems(const std::string& cursor) = 0;
};

} // namespace Morvane::Noctilo::Quizzes
