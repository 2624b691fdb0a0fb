/*
 * Gives quiz pages their shared layout cycle and sizing rules. Init and a turn of the device only
 * set _needLayout; the next OnLayout passes the current size to SetLayout and clears the flag. The
 * helpers work in whole points from the offsets held in the page's fields.
 */
#include "app/Quizzes/QuizFeed/QuizPage.h"

#include <algorithm>
#include <cmath>

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Orientation.h"

namespace Morvane::Noctilo::Quizzes {

void QuizPage::Awake() {
    Control::Awake();
    // An id of -1 means not subscribed, so a repeated Awake does not add a second handler.
    if (orientationId_ >= 0) return;
    if (auto* orientation = Interface::Orientation::Instance())
        orientationId_ = orientation->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
}

void QuizPage::OnDestroy() {
    // HasInstance is asked first because the orientation service may already be gone at teardown.
    if (orientationId_ >= 0 && Interface::Orientation::HasInstance()) {
        if (auto* orientation = Interface::Orientation::Instance())
            orientation->OrientationChanged.Unsubscribe(orientationId_);
    }
    orientationId_ = -1;
    Control::OnDestroy();
}

void QuizPage::OnLayout() {
    Control::OnLayout();
    if (!_needLayout) return;
    const auto points = get_size(true);
    SetLayout(points.x, points.y);
    // Cleared after SetLayout, so setting the flag inside SetLayout has no effect.
    _needLayout = false;
}

void QuizPage::Init(const Quiz& partialQuiz, IQuizFeedProvider* provider) {
    _quiz = partialQuiz;
    _quizFeedProvider = provider;
    _needLayout = true;
}

Service::Media::IMediaDataProvider* QuizPage::MediaDataProvider() {
    if (!_mediaDataProvider) _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    return _mediaDataProvider;
}

void QuizPage::SetImage(const Service::Media::ImageMediaItemPtr& image, QuizPicture* picture) {
    if (!image || !picture || !picture->Picture) return;
    picture->Picture->Initialize(image, MediaDataProvider());
}

float QuizPage::TopMargin(const Interface::Control& control, float offset) {
    // Even rounds down: a margin of 10, a height of 44 and an offset of 7 give 61, returned as 60.
    return Even(control.BorderMax.y + control.DesignSize.y + offset);
}

float QuizPage::BottomMargin(const Interface::Control& control, float offset) {
    return Even(control.BorderMin.y + control.DesignSize.y + offset);
}

void QuizPage::SetPictureLayout(Engine::Vector2 pageSize, QuizPicture* picture, bool portrait) {
    if (pageSize.x * pageSize.x + pageSize.y * pageSize.y < 1e-10f || !picture || !picture->Scaler) return;
    // In landscape the picture gets half the page less the centre offset: 800 wide with 8 gives
    // 392, and at an aspect of 0.5625 a height of 220.5, cut to 220.
    const double width = portrait ? pageSize.x : pageSize.x / 2.0 - _offsetFromCenterInLandscape;
    const double whole = std::trunc(width);
    picture->Scaler->DesignSize = {static_cast<float>(whole), static_cast<float>(std::trunc(whole * _imageAspect))};
}

void QuizPage::SetButtonWidth(float available, Interface::Button* button, Interface::SpriteText* normalText,
                              Interface::SpriteText* pressedText) {
    // With both offsets at 16, an available 375 leaves 311 for the text; 150 would leave 86, so
    // the minimum of 120 is used.
    const float w =
        std::max(available - 2.0f * (_buttonOuterOffset + _buttonInnerOffset), static_cast<float>(_minButtonSize));
    QuizLook::SetButtonWidth(button, normalText, pressedText, w, _buttonInnerOffset, _minButtonSize);
}

// The third value is the id of the quiz that the text belongs to.
void QuizPage::OpenHref(const std::string& url) { OpenPanelByUrl.Raise(url, "TextHref", _quiz.Id); }

} // namespace Morvane::Noctilo::Quizzes
