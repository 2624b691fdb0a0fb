#pragma once
#include "app/Quizzes/QuizFeed/QuizPicture.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaItem.h"

namespace Morvane::Noctilo::Quizzes {

// The picture row of the questions page: two slots of a question picture and
// an answer picture, one on screen while the other loads the next question,
// and the next-question and result buttons. An answer picture comes forward
// after a pick, once it has loaded. Main thread.
class QuizQuestionPicturesControl : public Interface::Control {
public:
    QuizPicture *_firstQuestion = nullptr, *_secondQuestion = nullptr, *_firstAnswer = nullptr,
                *_secondAnswer = nullptr;
    Interface::Button *_nextQuestionButton = nullptr, *_showResultButton = nullptr;
    Interface::SpriteText *_nextNormalText = nullptr, *_nextPressedText = nullptr, *_resultNormalText = nullptr,
                          *_resultPressedText = nullptr;
    int _buttonOuterOffset = 16, _buttonInnerOffset = 16, _minButtonSize = 120;
    int _zOffsetForQuestion = 1, _zOffsetForAnswer = 2;

    void Awake() override;
    void OnLayout() override;

    void Reset();
    void Initialize(const Service::Media::ImageMediaItemPtr& questionImage,
                    const Service::Media::ImageMediaItemPtr& answerImage);
    void ShowAnswer() { _answerSelected = true; }
    void InitButtonsTexts(const std::string& nextLabel, const std::string& resultLabel);
    void SetButtonsWidth();
    void SetButtonWidth(Interface::Button* button, Interface::SpriteText* normalText,
                        Interface::SpriteText* pressedText, float width);
    static void MovePictures(QuizPicture* picture, bool forward, int depthOffset);

    QuizPicture* QuestionPicture() const { return _firstPictureIsShown ? _firstQuestion : _secondQuestion; }
    QuizPicture* AnswerPicture() const { return _firstPictureIsShown ? _firstAnswer : _secondAnswer; }
    Interface::Button* NextQuestionButton() const { return _nextQuestionButton; }
    Interface::Button* ShowResultButton() const { return _showResultButton; }
    Service::Media::IMediaDataProvider* MediaDataProvider();
    bool FirstPictureIsShown() const { return _firstPictureIsShown; }
    bool AnswerSelected() const { return _answerSelected; }
    // The ready flags as the answer pictures' loads set them; for the page and for checks.
    void AnswerReady(bool first) { (first ? _firstAnswerIsReady : _secondAnswerIsReady) = true; }

private:
    void Load(QuizPicture* picture, const Service::Media::ImageMediaItemPtr& image);

    bool _firstPictureIsShown = false, _firstInit = true, _answerSelected = false;
    bool _firstAnswerIsReady = false, _secondAnswerIsReady = false;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    int firstReadyId_ = 0, secondReadyId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
