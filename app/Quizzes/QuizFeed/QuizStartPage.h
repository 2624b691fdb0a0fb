#pragma once
#include "app/Quizzes/QuizFeed/QuizMarkdownList.h"
#include "app/Quizzes/QuizFeed/QuizPage.h"

namespace Morvane::Noctilo::Quizzes {

// The first stage of a quiz: picture, title, average score and players at
// once from the list entry, then the introduction and the start button once
// the whole quiz has come, or the request error when it could not. Main thread.
class QuizStartPage : public QuizPage {
public:
    Interface::SpriteText *_title = nullptr, *_avgScore = nullptr, *_usersCount = nullptr;
    Interface::Control* _scoreBar = nullptr;
    Interface::Control* _textContainer = nullptr;
    QuizMarkdownList* _text = nullptr;
    Interface::Control* _wheel = nullptr;
    Interface::SpriteText* _errorMessage = nullptr;
    Interface::Button* _startButton = nullptr;
    Interface::SpriteText *_startNormalText = nullptr, *_startPressedText = nullptr;
    int _startButtonTopOffset = 16, _pictureTopOffset = 12, _pictureBottomOffsetInPortrait = 12;
    std::function<bool()> IsPortrait;

    Event<> QuizStarted;

    void Awake() override;
    void OnDestroy() override;
    void Init(const Quiz& partialQuiz, IQuizFeedProvider* provider) override;
    void Reset();
    void SelectPage(const QuizFeedItemPtr& item);
    void ScrollToItem(int section, int index, bool animated) override;
    void SetLayout(float width, float height) override;

private:
    int startId_ = 0, hrefId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
