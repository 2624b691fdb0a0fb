/*
 * Keeps an on/off state on top of the button: a click flips it and then raises OnButtonClick, so
 * listeners read the new state.
 */
#include "common/Interface/Controls/CheckBox.h"

namespace Morvane::Interface {

void CheckBox::Awake() {
    Button::Awake();
    off = GetComponent(ChildOrGiven(nullptr, "off"));
    on = GetComponent(ChildOrGiven(nullptr, "on"));
    SetOn(false);
    MouseControl(true);
}

// Changes state and look without raising an event, so code can set the box silently.
void CheckBox::SetOn(bool val) {
    On = val;
    if (off) off->SetActive(!val);
    if (on) on->SetActive(val);
}

void CheckBox::OnClick(Engine::Vector2) {
    SetOn(!On);
    OnButtonClick.Raise(this);
}

} // namespace Morvane::Interface
