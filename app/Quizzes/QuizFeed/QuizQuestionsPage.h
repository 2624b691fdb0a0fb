#pragma once
#include "app/Quizzes/QuizFeed/QuizPage.h"
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"
#include "app/Quizzes/QuizFeed/QuizQuestionPicturesControl.h"

namespace Morvane::Noctilo::Quizzes {

// The middle stage of a quiz: one question at a time with its progress, its
// answers and, after the pick, the way on; it counts the right answers and
// sends each pick and vote through the feed. A quiz whose questions cannot
// be walked shows the request error instead. Main thread.
class QuizQuestionsPage : public QuizPage {
public:
    Interface::Control* _content = nullptr;
    Interface::SpriteText* _progress = nullptr;
    std::string _progressPortraitCharacterSizeTag = "Caption", _progressLandscapeCharacterSizeTag = "Caption";
    Interface::SpriteText* _questionTitle = nullptr;
    Interface::Control* _wheel = nullptr;
    Interface::SpriteText* _errorMessage = nullptr;
    QuizQuestionList_Full* _questionList = nullptr;
    QuizQuestionList_Answers* _answerList = nullptr;
    QuizQuestionPicturesControl* _picturesControl = nullptr;
    Interface::Control* _clippingPanel = nullptr;
    int _titleTopOffsetInLandscape = 8, _titleLeftOffsetInLandscape = 12, _listOffsetInPortrait = 32;

    // (score): the user asked for the result.
    Event<int> QuizEnded;
    int CurrentQuestion = 0;
    int CurrentResult = 0;
    // Orientation as the page reads it; the device's unless a test sets it.
    std::function<bool()> IsPortrait;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void Init(const Quiz& partialQuiz, IQuizFeedProvider* provider) override;
    void SelectPage(const QuizFeedItemPtr& item);
    void InitializePicture(const QuizQuestion& question);
    void NextQuestion();
    void SelectQuestion(int index);
    void InitLists(const QuizQuestion& question);
    void ChangeOrientation(int index);
    void ScrollToItem(int section, int index, bool animated) override;
    void OnOrientationChanged() override;
    void SetLayout(float width, float height) override;
    // The questions this quiz can walk: the smaller of QuestionsNumber and those sent.
    int QuestionCount() const { return static_cast<int>(_quiz.PlayableQuestions()); }

private:
    void OnAnswer(const std::string& variantId, bool correct);
    void ShowError();
    bool Portrait() const;

    Engine::Vector2 prevSize;
    bool portrait_ = true;
    int questionAnswerId_ = 0, listAnswerId_ = 0, voteId_ = 0, hrefId_ = 0, nextId_ = 0, resultId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
