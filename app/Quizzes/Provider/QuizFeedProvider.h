#pragma once
#include <memory>

#include "app/Quizzes/Provider/ContentFeedList.h"
#include "app/Quizzes/Provider/IQuizFeedProvider.h"
#include "app/Quizzes/Provider/QuizInfoProvider.h"

namespace Morvane::Noctilo::Quizzes {

// The quiz feed the registry makes at start-up: the cached first page at
// once, nothing fetched until a screen asks, a daily refresh once it has been
// loaded. Main thread.
class QuizFeedProvider : public IQuizFeedProvider {
public:
    static constexpr const char* ServiceClassName = "Morvane.Noctilo.Quizzes.QuizFeedProvider";
    static constexpr int QuizCount = 20;
    static void RegisterServiceClass();

    // With the app's shared service states.
    QuizFeedProvider();
    explicit QuizFeedProvider(Service::Core::IBaseServiceStates* states);
    ~QuizFeedProvider() override;

    const QuizFeedItems& Items() const override { return list_->GetItems(); }
    QuizFeedItemPtr FindMoreQuizzes() const override { return list_->Placeholder(); }
    int NewItemCount() const override { return list_->NewItemCount(); }
    bool IsUpdating() const override { return info_->IsUpdating(); }
    QuizFeedItemPtr QuizFeedItem(const std::string& quizId) const override { return list_->Find(quizId); }
    void Load() override { list_->Load(); }
    void Load(const std::string& id, IQuizInfoProvider::LoadCompletionHandler completion) override {
        list_->Load(id, std::move(completion));
    }
    void Load(const std::string& id) override { list_->Load(id); }
    bool IsItemRead(const QuizFeedItemPtr& item) const override { return list_->IsItemRead(item); }
    void VoteQuizQuestion(const std::string& quizID, const std::string& questionID, VoteValue voteValue) override {
        info_->VoteQuestion(quizID, questionID, voteValue);
    }
    void PickQuestionVariant(const std::string& quizID, const std::string& variantID) override {
        info_->PickQuestionVariant(quizID, variantID);
    }
    void SaveResult(const std::string& quizID, int result) override { info_->SaveResult(quizID, result); }
    void MarkAsRead(const QuizFeedItemPtr& item) override { list_->MarkAsRead(item); }
    void MarkAllAsRead() override { list_->MarkAllAsRead(); }
    void RefreshItems(const std::string& cursor) override { list_->RefreshItems(cursor); }

    // The daily refresh, as the life-cycle timer runs it.
    void DayPassed() { list_->DayPassed(); }
    // The block texts of a Markdown text joined by "\n"; the text itself when that is empty.
    static std::string ParseMarkdownText(const std::string& text);

private:
    std::unique_ptr<QuizInfoProvider> info_;
    std::unique_ptr<ContentFeeds::ContentFeedList<QuizFeedTraits>> list_;
    int itemsLoadedId_ = 0, singleLoadedId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
