/*
 * Fills a quiz's opening page in two steps. Init paints what the partial quiz already holds and
 * leaves the wheel showing; SelectPage then either reveals the whole quiz's text and start button
 * or puts up the request error. SetLayout works from the top down, because the score bar hangs
 * from the title, the picture from the bar, and the text in portrait from the picture. SelectPage
 * does no layout itself and only raises _needLayout.
 */
#include "app/Quizzes/QuizFeed/QuizStartPage.h"

#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Device.h"
#include "common/Localization/Localization.h"

namespace Morvane::Noctilo::Quizzes {

namespace {
// A null control is skipped, so a page built without some of its parts still works.
void Show(Interface::Control* control, bool on) {
    if (control) control->sceneObject()->SetActive(on);
}
} // namespace

void QuizStartPage::Awake() {
    QuizPage::Awake();
    // A zero id means not subscribed yet, so a second Awake does not add the handler twice.
    if (_startButton && !startId_) {
        startId_ = _startButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            QuizStarted.Raise();
        });
    }
    if (_text && !hrefId_)
        hrefId_ = _text->OpenHref.Subscribe(
            [this](Interface::SpriteText*, const Interface::OpenHrefEventsArg& link) { OpenHref(link.Href); });
}

void QuizStartPage::OnDestroy() {
    if (_text && hrefId_) _text->OpenHref.Unsubscribe(hrefId_);
    hrefId_ = 0;
    QuizPage::OnDestroy();
}

// The waiting state: only the wheel shows, while the title and picture are left as they are.
void QuizStartPage::Reset() {
    Show(_scoreBar, false);
    Show(_startButton, false);
    Show(_textContainer, false);
    Show(_wheel, true);
    Show(_errorMessage, false);
}

void QuizStartPage::Init(const Quiz& partialQuiz, IQuizFeedProvider* provider) {
    QuizPage::Init(partialQuiz, provider);
    Reset();
    SetImage(_quiz.Content.Image, _mainPicture);
    // A missing title becomes an empty text, which also clears one left by an earlier quiz.
    if (_title) _title->Text(QuizFeedProvider::ParseMarkdownText(_quiz.Content.Title.value_or("")));
    if (_avgScore) _avgScore->Text(QuizFeedItem::FormatScore(_quiz));
    if (_usersCount) _usersCount->Text(QuizFeedItem::FormatUsersCount(_quiz.UsersCount));
}

void QuizStartPage::SelectPage(const QuizFeedItemPtr& item) {
    Show(_wheel, false);
    // A null item means the request failed; the button, score bar and text stay hidden as Reset
    // left them.
    if (!item) {
        if (_errorMessage) {
            _errorMessage->Text(Localization::Localize("QUIZ_REQUEST_ERROR"));
            Show(_errorMessage, true);
        }
        return;
    }
    // Replaces the partial quiz; the title, picture and scores painted by Init are not painted
    // again.
    _quiz = item->Quiz;
    Show(_errorMessage, false);
    Show(_startButton, true);
    Show(_scoreBar, true);
    for (auto* t : {_startNormalText, _startPressedText})
        if (t) t->Text(_quiz.Content.StartButton.value_or(""));
    Show(_textContainer, true);
    if (_text) _text->SetText(_quiz.Content.Text.value_or(""));
    _needLayout = true;
}

void QuizStartPage::ScrollToItem(int section, int index, bool animated) {
    if (_text) _text->ScrollToItem(section, index, animated);
}

void QuizStartPage::SetLayout(float width, float height) {
    const bool portrait = IsPortrait ? IsPortrait() : Device::IsPortrait();
    SetPictureLayout({width, height}, _mainPicture, portrait);
    if (_title) {
        // The width must be set before the wrapped height is read: a page of 320 with borders of
        // 16 wraps at 288.
        _title->SetExpectedWidthAndHeight(width - _title->BorderMin.x - _title->BorderMax.x,
                                          static_cast<float>(_titleExpectedHeight));
        _title->DesignSize.y = _title->_realTextHeight;
    }
    auto* picture = _mainPicture ? _mainPicture->Scaler : nullptr;
    // The score bar sits under the title, and the picture under both.
    if (_scoreBar && _title) _scoreBar->BorderMax.y = TopMargin(*_title, 0);
    if (picture && _title) {
        const Interface::Control& above = _scoreBar ? *_scoreBar : *_title;
        picture->BorderMax.y = TopMargin(above, static_cast<float>(_pictureTopOffset));
    }
    const float pictureWidth = picture ? picture->DesignSize.x : width;
    const float buttonSpace = _startButton ? BottomMargin(*_startButton, static_cast<float>(_startButtonTopOffset)) : 0;
    if (_textContainer && picture) {
        if (portrait) {
            _textContainer->BorderMin.x = 0;
            _textContainer->BorderMax.y = TopMargin(*picture, static_cast<float>(_pictureBottomOffsetInPortrait));
            // The text gets what is left between picture and button: 600 high, with 300 above and
            // 72 below, leaves 228.
            _textContainer->DesignSize.y = height - _textContainer->BorderMax.y - buttonSpace;
            if (_text) _text->SetSize(width, height);
        } else {
            _textContainer->BorderMax.y = picture->BorderMax.y;
            // Landscape puts the text beside the picture: a width of 300 and an offset of 8 start
            // it at 316.
            _textContainer->BorderMin.x = pictureWidth + 2.0f * _offsetFromCenterInLandscape;
            _textContainer->DesignSize.y = height - picture->BorderMax.y - buttonSpace;
            if (_text) _text->SetSize(picture->DesignSize.x, picture->DesignSize.y);
        }
    }
    if (_startButton) {
        // Keeps the button under the text column, so this runs after the branch that sets the
        // column's left border.
        if (_textContainer) _startButton->BorderMin.x = _textContainer->BorderMin.x;
        SetButtonWidth(pictureWidth, _startButton, _startNormalText, _startPressedText);
    }
}

} // namespace Morvane::Noctilo::Quizzes
