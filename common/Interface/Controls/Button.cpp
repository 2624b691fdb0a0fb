/*
 * Turns touch hooks into a change of look and an event. Begin and end switch the look through
 * SetPressed before raising their event, so a listener already sees the new look. Awake resolves
 * the two nodes and their controls, which SetPressed relies on, and leaves the button in its
 * normal look.
 */
#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

// Only direct children are searched, and the first match in child order wins; null means no such
// child.
Engine::SceneObject* Button::ChildOrGiven(Engine::SceneObject* given, const char* name) const {
    if (given) return given;
    auto* node = sceneObject();
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->name() == name) return node->GetChild(i);
    return nullptr;
}

void Button::Show(Control* onControl, Engine::SceneObject* onNode, Control* offControl, Engine::SceneObject* offNode) {
    if (offControl) offControl->SetActive(false);
    if (onControl) onControl->SetActive(true);
    if (offNode) offNode->SetActive(false);
    if (onNode) onNode->SetActive(true);
}

void Button::Awake() {
    Control::Awake();
    normal = ChildOrGiven(normal, "normal");
    pressed = ChildOrGiven(pressed, "pressed");
    normalControl = GetComponent(normal);
    pressedControl = GetComponent(pressed);
    SetPressed(false);
}

void Button::SetPressed(bool pressedState) {
    if (pressedState) Show(pressedControl, pressed, normalControl, normal);
    else Show(normalControl, normal, pressedControl, pressed);
}

// Replaces both looks at run time; the controls are fetched again because Show switches controls
// as well as nodes.
void Button::SetButtonStates(Engine::SceneObject* extNormal, Engine::SceneObject* extPressed) {
    normal = extNormal;
    pressed = extPressed;
    normalControl = GetComponent(normal);
    pressedControl = GetComponent(pressed);
    SetPressed(false);
}

void Button::OnBegin(Engine::Vector2) {
    SetPressed(true);
    OnButtonDown.Raise(this);
}

void Button::OnEnd() {
    SetPressed(false);
    OnButtonUp.Raise(this);
}

void Button::OnClick(Engine::Vector2) { OnButtonClick.Raise(this); }

// Only restores the look: OnButtonUp is not raised here, so listeners must not rely on it after a
// focus loss.
void Button::OnLoseFocus() { SetPressed(false); }

} // namespace Morvane::Interface
