/*
 * Turns a set of check boxes into tabs by listening to their presses and switching all of them
 * whenever the selection changes. The selection is kept as a name, and both SelectElement forms
 * write it before they touch the boxes. Awake gathers the child tabs, so that Start can apply a
 * name that was set beforehand.
 */
#include "common/Interface/Controls/TabControl.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

void TabControl::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void TabControl::Bind(CheckBox* element) {
    element->OnButtonDown.Subscribe([this](Button* b) { OnButtonDown(b); });
    element->OnButtonClick.Subscribe([this](Button* b) { OnButtonClick(b); });
    // The node name is the key: a second tab of the same name takes the first one's place in the
    // map.
    elements[element->sceneObject()->name()] = element;
}

void TabControl::Awake() {
    Control::Awake();
    auto* node = sceneObject();
    for (int i = 0; i < node->childCount(); ++i)
        if (auto* box = node->GetChild(i)->GetComponent<CheckBox>()) Bind(box);
}

void TabControl::Start() {
    if (!Selected.empty()) SelectElement(Selected, true);
}

void TabControl::SelectElement(CheckBox* element, bool) {
    if (!element) return;
    Selected = element->sceneObject()->name();
    bool known = false;
    for (auto& [name, box] : elements) known = known || box == element;
    if (!known) return;
    for (auto& [name, box] : elements) box->SetOn(box == element);
}

void TabControl::SelectElement(const std::string& elementName, bool) {
    // Kept even if no tab has this name; the boxes then stay as they are and GetSelected gives
    // null.
    Selected = elementName;
    if (!IsElementExists(elementName)) return;
    for (auto& [name, box] : elements) box->SetOn(name == elementName);
}

void TabControl::OnButtonDown(Button* sender) { OnElementDown.Raise(this, sender); }

void TabControl::OnButtonClick(Button* sender) {
    PlayClick();
    // Selected first, so that listeners of OnElementSelected already see the new tab. They also
    // hear of taps on the tab that is already on.
    SelectElement(dynamic_cast<CheckBox*>(sender), true);
    OnElementSelected.Raise(this, sender);
}

void TabControl::AddElement(CheckBox* element) {
    Bind(element);
    // The first tab added to a control without a selection becomes the selected one.
    if (Selected.empty()) SelectElement(element, true);
}

void TabControl::AddElement(CheckBox* element, bool addToHierarchy) {
    if (addToHierarchy) {
        element->sceneObject()->transform()->SetParent(transform(), true);
        element->sceneObject()->SetLayerRecursively(sceneObject()->layer());
    }
    AddElement(element);
}

CheckBox* TabControl::GetSelected() const {
    auto it = elements.find(Selected);
    return it == elements.end() ? nullptr : it->second;
}

} // namespace Morvane::Interface
