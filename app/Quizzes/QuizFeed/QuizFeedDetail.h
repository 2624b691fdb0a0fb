#pragma once
#include <functional>
#include <string>

#include "app/Interface/ExternalLaunchManager.h"
#include "app/Quizzes/QuizFeed/QuizEndPage.h"
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"
#include "app/Quizzes/QuizFeed/QuizStartPage.h"

namespace Morvane::Noctilo::Quizzes {

using QuizStage = QuizToOpenInfo::QuizStage;

// One opened quiz, taken through its start page, its questions and its
// result: it loads the whole quiz, shows the page of the stage, drops the
// answer of a load that a newer one replaced, and shares the quiz. Main thread.
class QuizFeedDetail : public Interface::Control {
public:
    QuizStartPage* _startPage = nullptr;
    QuizQuestionsPage* _questionsPage = nullptr;
    QuizEndPage* _endPage = nullptr;

    // (url, source, link identifier) of a tapped link on one of the pages.
    Event<std::string, std::string, std::string> OpenPanelByUrl;
    // (stage, share url): a page was filled with the loaded quiz.
    Event<QuizStage, std::string> PageSelected;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void Init(const QuizFeedItemPtr& item, QuizStage stage);
    void Reset();
    void LoadQuiz(const QuizFeedItemPtr& item, QuizStage stage);
    void ChangeStage(QuizStage stage, int result);
    void SelectPage(const QuizFeedItemPtr& item, bool skippedStart);
    void ScrollToItem(int section, int index, bool animated);
    void Share();
    // The message and subject the share panel gets at the current stage.
    std::string ShareMessage() const;
    std::string ShareSubject() const;

    const QuizFeedItemPtr& QuizItem() const { return _quizItem; }
    QuizStage Stage() const { return _stage; }
    int Result() const { return _result; }
    bool Restarted() const { return _restarted; }
    void FeedProvider(IQuizFeedProvider* provider) { _quizFeedProvider = provider; }
    // The end of a share, as the sharing service reports it.
    void SharingFinished(bool success);

private:
    QuizFeedItemPtr _quizItem;
    std::string _lastQuizId;
    IQuizFeedProvider* _quizFeedProvider = nullptr;
    QuizStage _stage = QuizStage::Start;
    int _result = 0;
    bool _restarted = false;
    std::function<void()> _quizLoadedCompletion;
    int startedId_ = 0, endedId_ = 0, restartedId_ = 0, shareId_ = 0;
    int linkIds_[3] = {0, 0, 0};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo::Quizzes
