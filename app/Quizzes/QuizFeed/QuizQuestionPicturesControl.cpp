/*
 * Alternates two picture slots so that the next question loads while the current one is on screen.
 * _firstPictureIsShown says which slot is in front. After Reset the first Initialize only fills
 * the first slot; each later call brings the filled slot forward and loads the other. ShowAnswer
 * merely records the pick, and OnLayout brings the answer forward once its image is ready.
 */
#include "app/Quizzes/QuizFeed/QuizQuestionPicturesControl.h"

#include <algorithm>

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::Quizzes {

void QuizQuestionPicturesControl::Awake() {
    Control::Awake();
    if (_firstAnswer && _firstAnswer->Picture && !firstReadyId_)
        firstReadyId_ = _firstAnswer->Picture->ImageReady().Subscribe([this](auto) { _firstAnswerIsReady = true; });
    if (_secondAnswer && _secondAnswer->Picture && !secondReadyId_)
        secondReadyId_ = _secondAnswer->Picture->ImageReady().Subscribe([this](auto) { _secondAnswerIsReady = true; });
}

Service::Media::IMediaDataProvider* QuizQuestionPicturesControl::MediaDataProvider() {
    if (!_mediaDataProvider) _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    return _mediaDataProvider;
}

void QuizQuestionPicturesControl::Reset() {
    _firstPictureIsShown = false;
    _firstInit = true;
    _answerSelected = false;
    _firstAnswerIsReady = _secondAnswerIsReady = false;
}

// Forward is negative z. With offsets 1 and 2, a shown question lies at -1 and its revealed answer
// at -2, ahead of it, while a waiting answer lies at 2, behind.
void QuizQuestionPicturesControl::MovePictures(QuizPicture* picture, bool forward, int depthOffset) {
    if (!picture || !picture->Scaler) return;
    auto* t = picture->Scaler->transform();
    auto p = t->localPosition();
    p.z = forward ? -static_cast<float>(depthOffset) : static_cast<float>(depthOffset);
    t->SetLocalPosition(p);
}

void QuizQuestionPicturesControl::Load(QuizPicture* picture, const Service::Media::ImageMediaItemPtr& image) {
    // A null image leaves the slot's picture as it is; the last question relies on this, having
    // nothing to load next.
    if (!image || !picture || !picture->Picture) return;
    picture->Picture->Initialize(image, MediaDataProvider());
}

void QuizQuestionPicturesControl::Initialize(const Service::Media::ImageMediaItemPtr& questionImage,
                                             const Service::Media::ImageMediaItemPtr& answerImage) {
    MovePictures(_firstAnswer, false, _zOffsetForAnswer);
    MovePictures(_secondAnswer, false, _zOffsetForAnswer);
    if (_firstInit) {
        // The second slot counts as shown after a reset, so the first is filled.
        Load(_firstPictureIsShown ? _secondQuestion : _firstQuestion, questionImage);
        Load(_firstPictureIsShown ? _secondAnswer : _firstAnswer, answerImage);
        _firstInit = false;
        return;
    }
    _answerSelected = false;
    // With A in the first slot, this call shows A and loads B into the second; the next call shows
    // B and loads C into the first. The ready flag of the slot to be loaded is cleared before
    // Load, so that readiness left from its last answer does not count for the new one.
    _firstPictureIsShown = !_firstPictureIsShown;
    (_firstPictureIsShown ? _secondAnswerIsReady : _firstAnswerIsReady) = false;
    MovePictures(QuestionPicture(), true, _zOffsetForQuestion);
    MovePictures(_firstPictureIsShown ? _secondQuestion : _firstQuestion, false, _zOffsetForQuestion);
    Load(_firstPictureIsShown ? _secondQuestion : _firstQuestion, questionImage);
    Load(_firstPictureIsShown ? _secondAnswer : _firstAnswer, answerImage);
}

void QuizQuestionPicturesControl::OnLayout() {
    Control::OnLayout();
    bool& ready = _firstPictureIsShown ? _firstAnswerIsReady : _secondAnswerIsReady;
    // The pick and the load can finish in either order; nothing moves until both are in.
    if (!_answerSelected || !ready) return;
    MovePictures(AnswerPicture(), true, _zOffsetForAnswer);
    MovePictures(_firstPictureIsShown ? _secondAnswer : _firstAnswer, false, _zOffsetForAnswer);
    ready = false;
    _answerSelected = false;
}

void QuizQuestionPicturesControl::InitButtonsTexts(const std::string& nextLabel, const std::string& resultLabel) {
    for (auto* t : {_nextNormalText, _nextPressedText})
        if (t) t->Text(nextLabel);
    for (auto* t : {_resultNormalText, _resultPressedText})
        if (t) t->Text(resultLabel);
}

void QuizQuestionPicturesControl::SetButtonWidth(Interface::Button* button, Interface::SpriteText* normalText,
                                                 Interface::SpriteText* pressedText, float width) {
    QuizLook::SetButtonWidth(button, normalText, pressedText, width, _buttonInnerOffset, _minButtonSize);
}

void QuizQuestionPicturesControl::SetButtonsWidth() {
    auto* picture = QuestionPicture();
    const float available = picture && picture->Scaler ? picture->Scaler->DesignSize.x : 0;
    // With the default offsets a picture 400 wide gives 400 - 2 * (16 + 16) = 336; one 150 wide
    // gives 86, which is raised to 120, and so is the 0 used when there is no picture.
    const float w =
        std::max(available - 2.0f * (_buttonOuterOffset + _buttonInnerOffset), static_cast<float>(_minButtonSize));
    SetButtonWidth(_nextQuestionButton, _nextNormalText, _nextPressedText, w);
    SetButtonWidth(_showResultButton, _resultNormalText, _resultPressedText, w);
}

} // namespace Morvane::Noctilo::Quizzes
