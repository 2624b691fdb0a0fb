/*
 * Runs one answer row through its states: Init fills it and clears earlier marks, Select shows it
 * as picked, and Reveal shows the share and ends the taps. A tap only raises OnButtonClick with
 * the variant id; the row does not select itself, so the listener decides what follows.
 */
#include "app/Quizzes/QuizFeed/QuizAnswer.h"

#include <cmath>

#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"

namespace Morvane::Noctilo::Quizzes {

void QuizAnswer::Awake() {
    Control::Awake();
    // clickId_ remembers the subscription, so a second Awake does not make one tap raise the event
    // twice.
    if (_button && !clickId_) {
        clickId_ = _button->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            OnButtonClick.Raise(VarianId, this);
        });
    }
}

// 3 of 8 is 37.5 and gives "38%", while 1 of 8 is 12.5 and gives "12%". Each share is rounded
// alone, so three answers with a third each show 33% and add up to 99.
std::string QuizAnswer::PercentText(std::int64_t picked, std::int64_t users) {
    if (users <= 0) return "0%";
    // nearbyint rounds halves to even in the default rounding mode.
    const double share = static_cast<double>(picked) * 100.0 / static_cast<double>(users);
    return std::to_string(static_cast<long long>(std::nearbyint(share))) + "%";
}

void QuizAnswer::Init(const QuizQuestionVariant& variant, std::int64_t userCount) {
    VarianId = variant.Id.value_or("");
    IsCorrect = variant.IsCorrect;
    if (_text) _text->Text(QuizFeedProvider::ParseMarkdownText(variant.Text.value_or("")));
    if (_percent) {
        // The text is set now but kept hidden, so Reveal has only to show it.
        _percent->Text(PercentText(variant.PickedCount, userCount));
        _percent->sceneObject()->SetActive(false);
    }
    if (_checkBox) _checkBox->Reset();
    if (_background) _background->sceneObject()->SetActive(false);
    if (_button) _button->MouseControl(true);
    selected_ = revealed_ = false;
}

void QuizAnswer::Select() {
    selected_ = true;
    if (_background) _background->sceneObject()->SetActive(true);
    if (_checkBox) _checkBox->Set(IsCorrect);
}

void QuizAnswer::Reveal() {
    revealed_ = true;
    if (_percent) _percent->sceneObject()->SetActive(true);
    if (_button) _button->MouseControl(false);
    // The right answer gets its mark even if it was not picked; a wrong pick keeps the mark Select
    // gave it.
    if (IsCorrect && _checkBox) _checkBox->Set(true);
}

float QuizAnswer::Height(float width, float height) {
    (void)height;
    if (!_text) return WholePixel(_offset);
    // The width without the side borders has to be set before _realTextHeight is read. A text
    // height of 40 with borders of 8 and 8 and an offset of 4 makes 60.
    _text->SetExpectedWidthAndHeight(width - _text->BorderMin.x - _text->BorderMax.x,
                                     static_cast<float>(_textExpectedHeight));
    const float textHeight = _text->Text().empty() ? 0 : _text->_realTextHeight;
    return WholePixel(textHeight + _text->BorderMin.y + _text->BorderMax.y + _offset);
}

} // namespace Morvane::Noctilo::Quizzes
