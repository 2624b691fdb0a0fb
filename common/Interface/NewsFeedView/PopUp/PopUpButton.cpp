/*
 * Passes a tap on the inner button on as the address stored by the last Init.
 */
#include "common/Interface/NewsFeedView/PopUp/PopUpButton.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface::NewsFeed {

void PopUpButton::Awake() {
    Control::Awake();
    Wire();
}

void PopUpButton::Wire() {
    if (wired_ || !_button) return;
    wired_ = true;
    // Reads _url at the moment of the tap, so a repeated Init changes the address without a new
    // subscription.
    _button->OnButtonClick.Subscribe([this](Button*) { ButtonClick.Raise(_url); });
}

void PopUpButton::Init(const Info& info) {
    Wire();
    if (_caption) _caption->Text(info.Caption);
    _url = info.Url;
}

void PopUpButton::Enabled(bool value) {
    enabled_ = value;
    SetActive(value);
}

} // namespace Morvane::Interface::NewsFeed
