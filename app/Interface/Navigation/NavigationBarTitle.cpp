/*
 * Passes its button's clicks on through TitleButtonClick and fits the button to the text. Setting
 * a text only marks the need; the next OnLayout measures.
 */
#include "app/Interface/Navigation/NavigationBarTitle.h"

#include <algorithm>

namespace Morvane::Noctilo {

void NavigationBarTitle::Awake() {
    SpriteText::Awake();
    if (_button)
        clickSubscription_ =
            _button->OnButtonClick.Subscribe([this](Interface::Button* b) { TitleButtonClick.Raise(b); });
}

void NavigationBarTitle::OnDestroy() {
    if (_button && clickSubscription_) _button->OnButtonClick.Unsubscribe(clickSubscription_);
}

void NavigationBarTitle::Text(const std::string& text) {
    SpriteText::Text(text);
    _needLayout = true;
}

void NavigationBarTitle::OnLayout() {
    SpriteText::OnLayout();
    // Without a button the mark stays set, so one assigned later is still sized.
    if (!_needLayout || !_button) return;
    _needLayout = false;
    const float own = get_expected_size(get_parent(), true).x;
    // The text's natural width: the laid-out width is not kept for every kind of label.
    const float text = GetTextSizeSimple(Text()).x - _button->BorderMin.x - _button->BorderMax.x;
    // For a text of 120 in a title 100 wide, 100 goes to EvenSize.
    _button->DesignSize.x = EvenSize(std::min(text, own));
}

} // namespace Morvane::Noctilo
