/*
 * Fills and lays out the page shown when a quiz ends. SelectPage copies the quiz, picks the
 * summary for the score, fills the texts and picture, passes the score to the provider and asks
 * for a layout. SetLayout then places the controls from measured text heights, stacked in portrait
 * and in two columns in landscape. The restart button only raises QuizRestarted, and starting the
 * quiz again is left to the subscriber. SelectPage has to run before the restart button can work a
 * second time.
 */
#include "app/Quizzes/QuizFeed/QuizEndPage.h"

#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Device.h"
#include "common/Market.h"
#include "platform/Core/Debug.h"

namespace Morvane::Noctilo::Quizzes {

namespace {
// Accepts null, so the page can be built without some of its controls.
void Show(Interface::Control* control, bool on) {
    if (control) control->sceneObject()->SetActive(on);
}
} // namespace

void QuizEndPage::Awake() {
    QuizPage::Awake();
    // The stored ids start at 0 and guard each subscription, so a second Awake does not attach the
    // same handler twice.
    if (_restartButton && !restartId_) {
        restartId_ = _restartButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            // A quick second tap is ignored. The flag stays set until SelectPage shows the next
            // result.
            if (_isQuizRestarted) return;
            _isQuizRestarted = true;
            QuizRestarted.Raise();
        });
    }
    if (_promoButton && !promoId_) {
        promoId_ = _promoButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            // Reads _quiz at the time of the tap, so one subscription serves whichever quiz the
            // page shows.
            if (_quiz.PromoApp) OpenMarketWithCampaign(_quiz.PromoApp->Name, true);
        });
    }
    if (_text && !hrefId_)
        hrefId_ = _text->OpenHref.Subscribe(
            [this](Interface::SpriteText*, const Interface::OpenHrefEventsArg& link) { OpenHref(link.Href); });
}

void QuizEndPage::OnDestroy() {
    if (_text && hrefId_) _text->OpenHref.Unsubscribe(hrefId_);
    hrefId_ = 0;
    QuizPage::OnDestroy();
}

QuizSummary QuizEndPage::SelectSummary(int result) const {
    const QuizSummary* best = _quiz.SummaryFor(result);
    // When no summary qualifies, SelectPage gets empty fields: the title and text become blank and
    // the picture falls back to the quiz's own.
    return best ? *best : QuizSummary{};
}

void QuizEndPage::SelectPage(const QuizFeedItemPtr& item, int result) {
    if (!item) return;
    _quiz = item->Quiz;
    result_ = result;
    for (auto* t : {_restartNormalText, _restartPressedText})
        if (t) t->Text(_quiz.Content.RestartButton.value_or(""));
    _isQuizRestarted = false;
    // A promoted app without a title keeps the button hidden, since there would be nothing to
    // write on it.
    const bool promo = _quiz.PromoApp && !_quiz.PromoApp->Title.empty();
    Show(_promoButton, promo);
    if (promo)
        for (auto* t : {_promoNormalText, _promoPressedText})
            if (t) t->Text(_quiz.PromoApp->Title);
    const QuizSummary summary = SelectSummary(result);
    // The summary's own picture wins, and the quiz's general picture stands in when it has none.
    SetImage(summary.Image ? summary.Image : _quiz.Content.Image, _mainPicture);
    if (_title) _title->Text(QuizFeedProvider::ParseMarkdownText(summary.Title.value_or("")));
    if (_text) _text->SetText(summary.Text.value_or(""));
    if (_score) _score->Text(std::to_string(result) + " / " + std::to_string(_quiz.QuestionsNumber));
    // A score above the question count, such as 11 of 10, is logged and not saved, though the
    // label above still shows it.
    if (result > _quiz.QuestionsNumber) {
        Engine::Debug::LogError("QuizEndPage.Select: _currentScore > QuestionsNumber");
    } else if (_quizFeedProvider) {
        _quizFeedProvider->SaveResult(_quiz.Id, result);
    }
    // The new texts change the heights and the score width that SetLayout measures, so the page
    // must be laid out again.
    _needLayout = true;
}

void QuizEndPage::OpenMarketWithCampaign(const std::string& appIdentifier, bool showInsideApp) {
    // A set opener replaces Market's. Both get "quizzes" as the source and the id of the current
    // quiz as the campaign.
    if (OpenMarket) OpenMarket(appIdentifier, showInsideApp, "quizzes", _quiz.Id);
    else Market::OpenMarket(appIdentifier, showInsideApp, "quizzes", _quiz.Id, false);
}

void QuizEndPage::ScrollToItem(int section, int index, bool animated) {
    if (_text) _text->ScrollToItem(section, index, animated);
}

void QuizEndPage::SetLayout(float width, float height) {
    const bool portrait = IsPortrait ? IsPortrait() : Device::IsPortrait();
    // The picture is laid out before its size is read, because the text height, the column edge
    // and the button widths below depend on it.
    SetPictureLayout({width, height}, _mainPicture, portrait);
    auto* picture = _mainPicture ? _mainPicture->Scaler : nullptr;
    const float pictureWidth = picture ? picture->DesignSize.x : width;
    if (!_score || !_title || !_textContainer || !picture) return;
    if (portrait) {
        _score->Anchor[0] = CENTER;
        _score->SetHorizontalAlignment(Interface::SpriteText::HorizontalAlignment::Center);
        // The title keeps its side margins from the template, so it lines up with the text.
        _title->BorderMax.y = TopMargin(*_score, static_cast<float>(_titleTopOffsetInPortrait));
        _title->SetExpectedWidthAndHeight(width - _title->BorderMin.x - _title->BorderMax.x,
                                          static_cast<float>(_titleExpectedHeight));
        // Read only after the width is set, because the wrapping decides the height. The text
        // block is placed from the title next, so the order matters.
        _title->DesignSize.y = _title->_realTextHeight;
        _textContainer->BorderMin.x = 0;
        _textContainer->BorderMax.y = TopMargin(*_title, static_cast<float>(_titleBottomOffsetInPortrait));
        if (_text) _text->SetSize(width, height);
        const float h = _text ? _text->Height() : 0;
        const float promoSpace =
            _promoButton ? BottomMargin(*_promoButton, static_cast<float>(_promoButtonTopOffsetInPortrait)) : 0;
        const float restartHeight = _restartButton ? _restartButton->DesignSize.y : 0;
        // The text gets its full height or what the other controls leave, whichever is less. With
        // height 1000, top 150, promo space 70, restart button 50, picture 200 and both picture
        // offsets 12, that leaves 506. The picture then starts at 668 and the restart button at
        // 880, which ends at 930, just above the promo space.
        _textContainer->DesignSize.y =
            std::min(h, height - _textContainer->BorderMax.y - promoSpace - restartHeight -
                            (picture->DesignSize.y + _pictureTopOffset + _pictureBottomOffsetInPortrait));
        picture->BorderMax.y = Even(_textContainer->BorderMax.y + _textContainer->DesignSize.y + _pictureTopOffset);
        if (_restartButton) {
            _restartButton->BorderMin.x = _textContainer->BorderMin.x;
            _restartButton->BorderMax.y =
                Even(picture->DesignSize.y + picture->BorderMax.y + _pictureBottomOffsetInPortrait);
            _restartButton->Anchor = {CENTER, MAX_SIDE};
        }
    } else {
        _score->Anchor[0] = MIN_SIDE;
        _score->SetHorizontalAlignment(Interface::SpriteText::HorizontalAlignment::Left);
        // In landscape the title stands beside the score, so its left margin follows the width of
        // the score text: a 60 wide score with the default offset of 12 gives 72.
        _title->BorderMin.x = _score->GetTextWidth(_score->Text()) + _titleLeftOffsetInLandscape;
        _title->BorderMax.y = _score->BorderMax.y + _titleTopOffsetInLandscape;
        _title->SetExpectedWidthAndHeight(width - _title->BorderMin.x, static_cast<float>(_titleExpectedHeight));
        _title->DesignSize.y = _title->_realTextHeight;
        picture->BorderMax.y = TopMargin(*_title, static_cast<float>(_pictureTopOffset));
        _textContainer->BorderMax.y = picture->BorderMax.y;
        // The second column starts past the picture plus twice the centre offset: 400 and 10 give
        // 420.
        _textContainer->BorderMin.x = pictureWidth + 2.0f * _offsetFromCenterInLandscape;
        if (_text) _text->SetSize(picture->DesignSize.x, picture->DesignSize.y);
        const float h = _text ? _text->Height() : 0;
        const float restartSpace =
            _restartButton ? BottomMargin(*_restartButton, static_cast<float>(_restartButtonTopOffsetInLandscape)) : 0;
        _textContainer->DesignSize.y = std::min(h, height - _textContainer->BorderMax.y - restartSpace);
        if (_restartButton) {
            _restartButton->BorderMin.x = _textContainer->BorderMin.x;
            _restartButton->Anchor = {MIN_SIDE, MIN_SIDE};
        }
    }
    // Must follow both branches, which set this margin: it is 0 in portrait and the left edge of
    // the text column in landscape.
    if (_promoButton) _promoButton->BorderMax.x = _textContainer->BorderMin.x;
    SetButtonWidth(pictureWidth, _promoButton, _promoNormalText, _promoPressedText);
    SetButtonWidth(pictureWidth, _restartButton, _restartNormalText, _restartPressedText);
}

} // namespace Morvane::Noctilo::Quizzes
