#include "common/Interface/Menu/MenuItems/SwitcherMenuItem.h"

#include "common/Interface/Controls/Switcher.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

ListItem* SwitcherMenuItem::CurrentItem() const {
    return IsEnabled() || !disabledItem_ ? enabledItem_.get() : disabledItem_.get();
}

void SwitcherMenuItem::IsEnabled(bool value) {
    MenuItem::IsEnabled(value);
    if (value || disabledItem_ || !enabledItem_) return;
    auto* parentTransform = enabledItem_->sceneObject()->transform()->parent();
    disabledItem_ = Create(controller_.get(), MenuBuilder::Instance(),
                           parentTransform ? parentTransform->sceneObject() : nullptr, false);
}

void SwitcherMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    enabledItem_ = Create(controller, builder, parent, true);
    control_ = enabledItem_.get();
}

ListItem* SwitcherMenuItem::Create(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent,
                                   bool isEnabled) {
    if (!builder) return nullptr;
    auto* cell = builder->CreateWithFullPath<ListItem>(TemplatePath() + (isEnabled ? "On" : "Off"), parent, isEnabled);
    if (!cell) {
        Engine::Debug::LogError("SwitcherMenuItem.Create: no cell in " + TemplatePath() + (isEnabled ? "On" : "Off"));
        return nullptr;
    }
    Restyle(cell->sceneObject());
    cell->Title(Localization::Localize(text_));
    cell->Comment(comment_ ? Localization::Localize(*comment_) : "");
    cell->Description(description_ ? Localization::Localize(*description_) : "");
    auto* toggle = builder->CreateWithFullPath<Switcher>(
        isEnabled ? "Templates/Interface/Switcher" : "Templates/Interface/SwitcherDisabled", nullptr, isEnabled);
    if (toggle) {
        Restyle(toggle->sceneObject());
        toggle->SetOn(controller ? controller->GetValue<bool>(name_) : false, false);
        toggle->OnStateChanged.Subscribe([this](Switcher*, bool on) {
            Click();
            WriteValue(name_, on);
        });
        auto* root = toggle->sceneObject()->transform();
        while (root->parent()) root = root->parent();
        if (auto* rootControl = root->sceneObject()->GetComponent<Interface::Control>()) cell->Right(rootControl);
    }
    cell->MouseControl(false);
    cell->SetActive(false);
    return cell;
}

Switcher* SwitcherMenuItem::CurrentSwitch() const {
    auto* cell = CurrentItem();
    if (!cell || !cell->Right()) return nullptr;
    return cell->Right()->sceneObject()->GetComponentInChildren<Switcher>(true);
}

float SwitcherMenuItem::Space() {
    auto* cell = CurrentItem();
    if (!cell) return 0;
    cell->UpdateHeight(controller_ ? controller_->DefaultItemHeight() : 0);
    return IsVisible() ? cell->GetHeight() : 0;
}

void SwitcherMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    auto* toggle = CurrentSwitch();
    if (!toggle || !controller) return;
    bool value = controller->GetValue<bool>(name_);
    if (toggle->GetOn() != value) toggle->SetOn(value, toggle->sceneObject()->activeInHierarchy());
}

} // namespace Morvane::Interface::Menu
