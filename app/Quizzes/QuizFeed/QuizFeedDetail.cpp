/*
 * Takes one quiz through its start, questions and result pages and shares it. Init leads to
 * LoadQuiz, which shows the partial quiz at once and requests the full one. The answer is kept as
 * a completion that the next OnLayout runs, and that fills the page of the current stage through
 * SelectPage. Page events move the stage on: ChangeStage records the stage and score and switches
 * the visible page, so it has to run before SelectPage, which reads both.
 */
#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"

#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Localization/Localization.h"
#include "common/Sharing.h"

namespace Morvane::Noctilo::Quizzes {

namespace {

// The search goes on after the inserted text, so a replacement that contains the word is not
// replaced again. The word must not be empty: an empty one matches at every position and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& word, const std::string& by) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

} // namespace

void QuizFeedDetail::Awake() {
    Control::Awake();
    if (!_quizFeedProvider) _quizFeedProvider = ServiceInitializer::Instance<IQuizFeedProvider>();
    if (_startPage && !startedId_) {
        startedId_ = _startPage->QuizStarted.Subscribe([this] {
            // The stage is changed first because SelectPage fills the page of _stage. Passing
            // false is enough here, as the start stage has already prepared the first question's
            // picture.
            ChangeStage(QuizStage::Questions, 0);
            SelectPage(_quizItem, false);
        });
    }
    if (_questionsPage && !endedId_) {
        endedId_ = _questionsPage->QuizEnded.Subscribe([this](int score) {
            ChangeStage(QuizStage::Result, score);
            SelectPage(_quizItem, false);
        });
    }
    if (_endPage && !restartedId_) {
        restartedId_ = _endPage->QuizRestarted.Subscribe([this] {
            // Set before the load, since the completion reads it, and kept until the next Init so
            // that a share can report it.
            _restarted = true;
            LoadQuiz(_quizItem, QuizStage::Questions);
        });
    }
    QuizPage* pages[] = {_startPage, _questionsPage, _endPage};
    for (int i = 0; i < 3; ++i) {
        if (pages[i] && !linkIds_[i]) {
            linkIds_[i] = pages[i]->OpenPanelByUrl.Subscribe(
                [this](const std::string& url, const std::string& source, const std::string& id) {
                    OpenPanelByUrl.Raise(url, source, id);
                });
        }
    }
}

void QuizFeedDetail::OnDestroy() {
    *alive_ = false;
    if (_startPage) _startPage->QuizStarted.Unsubscribe(startedId_);
    if (_questionsPage) _questionsPage->QuizEnded.Unsubscribe(endedId_);
    if (_endPage) _endPage->QuizRestarted.Unsubscribe(restartedId_);
    QuizPage* pages[] = {_startPage, _questionsPage, _endPage};
    for (int i = 0; i < 3; ++i)
        if (pages[i]) pages[i]->OpenPanelByUrl.Unsubscribe(linkIds_[i]);
    // Asks HasInstance first, so that teardown does not call for a sharing service that is not
    // there.
    if (shareId_ && Sharing::HasInstance()) Sharing::Instance().SharingActivityFinished.Unsubscribe(shareId_);
    shareId_ = 0;
    Control::OnDestroy();
}

void QuizFeedDetail::Init(const QuizFeedItemPtr& item, QuizStage stage) {
    _restarted = false;
    _quizItem = item;
    // Drops a completion still waiting from the previous quiz, which would otherwise fill the
    // pages at the next layout.
    Reset();
    LoadQuiz(item, stage);
}

void QuizFeedDetail::Reset() {
    if (_startPage) _startPage->Reset();
    _quizLoadedCompletion = nullptr;
}

void QuizFeedDetail::LoadQuiz(const QuizFeedItemPtr& item, QuizStage stage) {
    if (!item) {
        // With the id cleared, the answer to a load still under way no longer matches and is
        // dropped.
        _lastQuizId.clear();
        return;
    }
    const Quiz partial = item->Quiz;
    // Set before the request because the answer is compared with it. If quiz A is opened and then
    // quiz B, the late answer for A finds B here and is ignored.
    _lastQuizId = partial.Id;
    ChangeStage(stage, 0);
    if (_startPage) _startPage->Init(partial, _quizFeedProvider);
    if (_questionsPage) _questionsPage->Init(partial, _quizFeedProvider);
    if (_endPage) _endPage->Init(partial, _quizFeedProvider);
    if (!_quizFeedProvider) return;
    std::weak_ptr<bool> alive = alive_;
    const std::string id = partial.Id;
    _quizFeedProvider->Load(id, [this, alive, id, stage](const std::optional<QuizFeedItems>& items, bool) {
        if (alive.expired() || _lastQuizId != id) return;
        // Nothing came: the pages show their request error instead of their wheels.
        const QuizFeedItemPtr full = items && !items->empty() ? items->front() : nullptr;
        // The answer is only stored here and takes effect in OnLayout. A later answer replaces one
        // that has not run yet.
        _quizLoadedCompletion = [this, full, stage] {
            if (!full) {
                // Checks the current _stage rather than the captured one, as the user may have
                // moved on since the request.
                if (_stage == QuizStage::Start && _startPage) _startPage->SelectPage(nullptr);
                if (_stage == QuizStage::Questions && _questionsPage) _questionsPage->SelectPage(nullptr);
                return;
            }
            _quizItem = full;
            // Opening at the questions or restarting bypasses the start page, so the questions
            // page must be told to set up its first picture itself.
            SelectPage(full, _restarted || stage == QuizStage::Questions);
        };
    });
}

void QuizFeedDetail::OnLayout() {
    Control::OnLayout();
    if (!_quizLoadedCompletion) return;
    // Moved out and cleared before the call, so it runs once, and a completion stored while it
    // runs is not lost.
    auto completion = std::move(_quizLoadedCompletion);
    _quizLoadedCompletion = nullptr;
    completion();
}

void QuizFeedDetail::ChangeStage(QuizStage stage, int result) {
    _stage = stage;
    _result = result;
    if (_startPage) _startPage->sceneObject()->SetActive(stage == QuizStage::Start);
    if (_questionsPage) _questionsPage->sceneObject()->SetActive(stage == QuizStage::Questions);
    if (_endPage) _endPage->sceneObject()->SetActive(stage == QuizStage::Result);
}

void QuizFeedDetail::SelectPage(const QuizFeedItemPtr& item, bool skippedStart) {
    if (!item) return;
    const auto& questions = item->Quiz.Content.Questions;
    switch (_stage) {
    case QuizStage::Result:
        if (_endPage) _endPage->SelectPage(item, _result);
        break;
    case QuizStage::Questions:
        if (skippedStart && _questionsPage && !questions.empty()) _questionsPage->InitializePicture(questions.front());
        if (_questionsPage) _questionsPage->SelectPage(item);
        break;
    case QuizStage::Start:
        if (_startPage) _startPage->SelectPage(item);
        // Prepares the first question's picture while the start page is still showing, ahead of
        // the move to the questions.
        if (_questionsPage && !questions.empty()) _questionsPage->InitializePicture(questions.front());
        break;
    }
    PageSelected.Raise(_stage, _quizItem && _quizItem->Quiz.ShareUrl ? *_quizItem->Quiz.ShareUrl : std::string());
}

void QuizFeedDetail::ScrollToItem(int section, int index, bool animated) {
    // The casts give the three page types a common base, which the conditional expression needs to
    // compile.
    QuizPage* page = _stage == QuizStage::Start       ? static_cast<QuizPage*>(_startPage)
                     : _stage == QuizStage::Questions ? static_cast<QuizPage*>(_questionsPage)
                                                      : static_cast<QuizPage*>(_endPage);
    if (page) page->ScrollToItem(section, index, animated);
}

std::string QuizFeedDetail::ShareMessage() const {
    if (_stage == QuizStage::Start) return Localization::Localize("SHARING_QUIZ_MESSAGE", "share");
    // There is no message during the questions. The result message comes from the quiz itself,
    // with the score filled in below.
    if (_stage != QuizStage::Result || !_quizItem) return "";
    std::string message = _quizItem->Quiz.Content.ShareMessage.value_or("");
    // With a score of 7 out of 10, "%CORRECT% of %TOTAL%" becomes "7 of 10".
    ReplaceAll(message, "%CORRECT%", std::to_string(_result));
    ReplaceAll(message, "%TOTAL%", std::to_string(_quizItem->Quiz.QuestionsNumber));
    return message;
}

std::string QuizFeedDetail::ShareSubject() const {
    std::string subject = Localization::Localize("SHARING_QUIZ_SUBJECT", "share");
    ReplaceAll(subject, "%{RT_QUIZ_TITLE}", _quizItem ? _quizItem->Quiz.Content.Title.value_or("") : std::string());
    return subject;
}

void QuizFeedDetail::Share() {
    if (!_quizItem) return;
    auto& sharing = Sharing::Instance();
    // A share started before the last one was reported replaces its subscription, so one finish is
    // not handled twice.
    if (shareId_) sharing.SharingActivityFinished.Unsubscribe(shareId_);
    std::weak_ptr<bool> alive = alive_;
    shareId_ =
        sharing.SharingActivityFinished.Subscribe([this, alive](Sharing::SharingResult result, const std::string&) {
            if (!alive.expired()) SharingFinished(result == Sharing::SharingResult::Success);
        });
    // Called after subscribing, so a finish reported during the call itself is still received.
    sharing.ShareActivity(ShareMessage(), ShareSubject(), _quizItem->Quiz.ShareUrl.value_or(""),
                          Interface::Share::ShareProvider::GetSharingMessageTag(), "", "text/plain");
}

void QuizFeedDetail::SharingFinished(bool success) {
    // Each subscription serves one share and is removed whether the share succeeded or not.
    if (shareId_ && Sharing::HasInstance()) Sharing::Instance().SharingActivityFinished.Unsubscribe(shareId_);
    shareId_ = 0;
    // Only successful shares are logged. The event says whether the quiz was restarted, whether
    // the result page was showing, and the score ChangeStage last stored.
    if (!success || !_quizItem) return;
    Metrics::Analytics::LogEvent("Quiz", "Sharing",
                                 {{"Id", _quizItem->Quiz.Id},
                                  {"Info", _restarted ? "True" : "False"},
                                  {"Reason", _stage == QuizStage::Result ? "True" : "False"},
                                  {"Count", std::to_string(_result)}});
}

} // namespace Morvane::Noctilo::Quizzes
