/*
 * Walks a quiz one question at a time and keeps the score. Init clears the counters and shows the
 * wheel, InitializePicture puts the first question's images in the picture row, and SelectPage
 * then takes the whole quiz and opens question 1; the picture row depends on that order. A pick in
 * either list arrives in OnAnswer, which counts it, passes it to the feed and shows the button
 * that leads on. A turn of the device hands the question and the pick to the list now in use, and
 * SetLayout sizes the parts for the new orientation.
 */
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"

#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Device.h"
#include "common/Localization/Localization.h"

namespace Morvane::Noctilo::Quizzes {

namespace {
void Show(Interface::Control* control, bool on) {
    if (control) control->sceneObject()->SetActive(on);
}
} // namespace

void QuizQuestionsPage::Awake() {
    QuizPage::Awake();
    if (_picturesControl) {
        if (auto* next = _picturesControl->NextQuestionButton(); next && !nextId_) {
            nextId_ = next->OnButtonClick.Subscribe([this](Interface::Button*) {
                QuizLook::PlayClick();
                NextQuestion();
            });
        }
        if (auto* result = _picturesControl->ShowResultButton(); result && !resultId_) {
            resultId_ = result->OnButtonClick.Subscribe([this](Interface::Button*) {
                QuizLook::PlayClick();
                QuizEnded.Raise(CurrentResult);
            });
        }
    }
    if (_questionList && !questionAnswerId_) {
        questionAnswerId_ = _questionList->AnswerSelected.Subscribe(
            [this](const std::string& id, bool correct) { OnAnswer(id, correct); });
        voteId_ = _questionList->QuestionVoted.Subscribe([this](const std::string& question, VoteValue vote) {
            if (_quizFeedProvider) _quizFeedProvider->VoteQuizQuestion(_quiz.Id, question, vote);
        });
        hrefId_ = _questionList->HrefOpened.Subscribe(
            [this](Interface::SpriteText*, const Interface::OpenHrefEventsArg& link) { OpenHref(link.Href); });
        // The list knows when a pick has been made and the picture row knows when the answer image
        // has loaded; this call joins the two.
        _questionList->ShowAnswer = [this] {
            if (_picturesControl) _picturesControl->ShowAnswer();
        };
        if (_answerList) _questionList->OtherList(_answerList);
    }
    if (_answerList && !listAnswerId_) {
        listAnswerId_ = _answerList->AnswerSelected.Subscribe(
            [this](const std::string& id, bool correct) { OnAnswer(id, correct); });
    }
}

void QuizQuestionsPage::OnDestroy() {
    if (_questionList) {
        _questionList->AnswerSelected.Unsubscribe(questionAnswerId_);
        _questionList->QuestionVoted.Unsubscribe(voteId_);
        _questionList->HrefOpened.Unsubscribe(hrefId_);
        _questionList->ShowAnswer = nullptr;
    }
    if (_answerList) _answerList->AnswerSelected.Unsubscribe(listAnswerId_);
    QuizPage::OnDestroy();
}

bool QuizQuestionsPage::Portrait() const { return IsPortrait ? IsPortrait() : Device::IsPortrait(); }

void QuizQuestionsPage::Init(const Quiz& partialQuiz, IQuizFeedProvider* provider) {
    QuizPage::Init(partialQuiz, provider);
    // 0 means no question yet: NextQuestion adds 1 to reach the first, and ChangeOrientation
    // ignores it.
    CurrentQuestion = 0;
    CurrentResult = 0;
    Show(_wheel, true);
    Show(_errorMessage, false);
    Show(_content, false);
    if (_picturesControl) _picturesControl->Reset();
}

void QuizQuestionsPage::ShowError() {
    if (_errorMessage) {
        _errorMessage->Text(Localization::Localize("QUIZ_REQUEST_ERROR"));
        Show(_errorMessage, true);
    }
}

void QuizQuestionsPage::SelectPage(const QuizFeedItemPtr& item) {
    Show(_wheel, false);
    // A quiz without a question to walk is as good as none.
    if (!item || item->Quiz.PlayableQuestions() == 0) {
        Show(_content, false);
        ShowError();
        return;
    }
    _quiz = item->Quiz;
    Show(_content, true);
    Show(_errorMessage, false);
    if (_picturesControl)
        _picturesControl->InitButtonsTexts(_quiz.Content.NextQuestionButton.value_or(""),
                                           _quiz.Content.ShowResultButton.value_or(""));
    // Both lists forget their question before NextQuestion; without that, a quiz played again
    // whose first id matches the held one would keep its old pick.
    if (_questionList) _questionList->Init(_quiz.ShowVoteQuestionButtons);
    if (_answerList) _answerList->Init();
    NextQuestion();
    _needLayout = true;
}

// Call this with the first question, after Init and before SelectPage. SelectQuestion(1) already
// loads the images of question 2, so without this call they would fill the first slot while the
// slot in front never received those of question 1.
void QuizQuestionsPage::InitializePicture(const QuizQuestion& question) {
    if (_picturesControl) _picturesControl->Initialize(question.Image, question.AnswerImage);
}

void QuizQuestionsPage::NextQuestion() {
    SelectQuestion(CurrentQuestion + 1);
    // The slots have changed places, and SetLayout sizes only the one in front, so the page has to
    // be laid out again.
    _needLayout = true;
}

void QuizQuestionsPage::SelectQuestion(int index) {
    const int count = QuestionCount();
    // The index counts from 1. With 3 questions, index 2 shows "2 / 3", reads Questions[1] and
    // preloads Questions[2], while index 4 is ignored.
    if (index < 1 || index > count) return;
    CurrentQuestion = index;
    if (_progress) _progress->Text(std::to_string(index) + " / " + std::to_string(count));
    const QuizQuestion& q = _quiz.Content.Questions[static_cast<size_t>(index - 1)];
    if (_picturesControl) {
        // Both buttons stay hidden until OnAnswer, so they cannot be used to pass a question
        // before a pick.
        Show(_picturesControl->NextQuestionButton(), false);
        Show(_picturesControl->ShowResultButton(), false);
    }
    if (_questionTitle) _questionTitle->Text(QuizFeedProvider::ParseMarkdownText(q.Text.value_or("")));
    if (_picturesControl) {
        // The null call has nothing to load but still swaps the slots, which brings the last
        // question's picture forward.
        if (index == count) _picturesControl->Initialize(nullptr, nullptr);
        else {
            const QuizQuestion& next = _quiz.Content.Questions[static_cast<size_t>(index)];
            _picturesControl->Initialize(next.Image, next.AnswerImage);
        }
    }
    InitLists(q);
}

void QuizQuestionsPage::InitLists(const QuizQuestion& question) {
    portrait_ = Portrait();
    if (_answerList) {
        Show(_answerList, !portrait_);
        if (!portrait_) _answerList->SetQuestion(question);
    }
    if (_questionList) {
        // Set before the question, because the row count and row order depend on it.
        _questionList->IsPortrait = portrait_;
        _questionList->SetQuestion(question);
    }
}

void QuizQuestionsPage::OnAnswer(const std::string& variantId, bool correct) {
    if (correct) ++CurrentResult;
    if (_picturesControl) {
        const bool last = CurrentQuestion == QuestionCount();
        Show(_picturesControl->ShowResultButton(), last);
        Show(_picturesControl->NextQuestionButton(), !last);
    }
    if (_quizFeedProvider) _quizFeedProvider->PickQuestionVariant(_quiz.Id, variantId);
}

void QuizQuestionsPage::ChangeOrientation(int index) {
    if (index < 1 || index > QuestionCount()) return;
    const QuizQuestion& q = _quiz.Content.Questions[static_cast<size_t>(index - 1)];
    InitLists(q);
    if (!_questionList || !_answerList) return;
    if (portrait_) {
        // The lists keep separate picks, so the id moves from the list used before the turn to the
        // one used after it. The rows are then rebuilt, since their numbers shift as the title and
        // answers join or leave the question list.
        if (_answerList->IsSelected) _questionList->SelectAnswer(_answerList->LastVariantId);
        _questionList->ResetContent();
    } else {
        if (_questionList->IsSelected) _answerList->SelectAnswer(_questionList->LastVariantId);
        _questionList->ResetContent();
        _answerList->ResetContent();
    }
}

void QuizQuestionsPage::OnOrientationChanged() {
    if (sceneObject()->activeInHierarchy() && enabled()) ChangeOrientation(CurrentQuestion);
    _needLayout = true;
}

void QuizQuestionsPage::ScrollToItem(int section, int index, bool animated) {
    for (Interface::ListControl* list :
         {static_cast<Interface::ListControl*>(_questionList), static_cast<Interface::ListControl*>(_answerList)})
        if (list) list->ScrollToItem(section, index, animated);
}

void QuizQuestionsPage::OnLayout() {
    const auto points = get_size(true);
    const float dx = points.x - prevSize.x, dy = points.y - prevSize.y;
    // Compares the squared distance, so a change of less than 0.00001 is ignored and the comment
    // is not stacked again on every pass.
    if (dx * dx + dy * dy >= 1e-10f) {
        prevSize = points;
        const bool portrait = Portrait();
        // In landscape each list gets half the page less the offset: 1000 wide with an offset of
        // 20 gives 480. The width is stored before ResetComment, which reads it.
        const float width = portrait ? points.x : points.x / 2.0f - _offsetFromCenterInLandscape;
        if (_questionList) {
            _questionList->DesignSize.x = width;
            _questionList->ResetComment();
        }
        if (_answerList && !portrait) _answerList->DesignSize.x = width;
    }
    QuizPage::OnLayout();
}

void QuizQuestionsPage::SetLayout(float width, float height) {
    const bool portrait = Portrait();
    if (_picturesControl) {
        // The order matters: the picture is sized first, then its size goes to the answer, its
        // height to the list's picture row and its width to the buttons.
        SetPictureLayout({width, height}, _picturesControl->QuestionPicture(), portrait);
        auto* question = _picturesControl->QuestionPicture();
        auto* answer = _picturesControl->AnswerPicture();
        if (question && answer && question->Scaler && answer->Scaler)
            answer->Scaler->DesignSize = question->Scaler->DesignSize;
        // The list's picture row is as tall as the picture.
        if (question && question->Scaler && _questionList && _questionList->_picturesControl)
            _questionList->_picturesControl->DesignSize.y = question->Scaler->DesignSize.y;
        _picturesControl->SetButtonsWidth();
        const int anchor = portrait ? BOTH_SIDE : MIN_SIDE;
        for (auto* p : {question, answer})
            if (p && p->Scaler) p->Scaler->Anchor[0] = anchor;
    }
    if (_questionList) _questionList->Anchor[0] = portrait ? BOTH_SIDE : MIN_SIDE;
    if (_progress) {
        _progress->_characterSizeTag =
            portrait ? _progressPortraitCharacterSizeTag : _progressLandscapeCharacterSizeTag;
        // The new size tag is applied before the progress text is measured for the title below.
        QuizLook::ApplyStyles(_progress->sceneObject());
    }
    float top = _listOffsetInPortrait;
    if (portrait) {
        Show(_questionTitle, false);
        if (_questionList && _questionList->_questionTitleContainer) Show(_questionList->_questionTitleContainer, true);
    } else if (_questionTitle) {
        Show(_questionTitle, true);
        if (_questionList && _questionList->_questionTitleContainer)
            Show(_questionList->_questionTitleContainer, false);
        // Progress starting at 10 and 40 wide, with an offset of 12, puts the title at 62; on a
        // page 500 wide the title then gets 438.
        const float left = (_progress ? _progress->BorderMin.x + _progress->GetTextWidth(_progress->Text()) : 0) +
                           _titleLeftOffsetInLandscape;
        _questionTitle->BorderMin.x = left;
        _questionTitle->SetExpectedWidthAndHeight(width - left, static_cast<float>(_titleExpectedHeight));
        _questionTitle->DesignSize.y = _questionTitle->_realTextHeight;
        top = TopMargin(*_questionTitle, static_cast<float>(_titleTopOffsetInLandscape));
    }
    for (Interface::Control* c : {static_cast<Interface::Control*>(_answerList),
                                  static_cast<Interface::Control*>(_questionList), _clippingPanel})
        if (c) c->BorderMax.y = top;
    // Comes last, so the rows are measured with the picture height and title visibility set above.
    if (_questionList) _questionList->ResetContent();
}

} // namespace Morvane::Noctilo::Quizzes
