#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class Switcher;
}

namespace Morvane::Interface::Menu {

// A bool parameter on a switch. The user's flip writes through the
// controller; every frame the switch follows the parameter (animated when on
// screen) without writing back. A disabled row shows a second cell with a
// disabled switch, made the first time it is needed.
class SwitcherMenuItem : public MenuItem {
public:
    struct Texts {
        std::optional<std::string> text, name, comment, description;
    };
    SwitcherMenuItem(Texts texts, std::string templateName)
        : MenuItem(std::move(templateName)), text_(texts.text.value_or("")), name_(texts.name.value_or("")),
          comment_(std::move(texts.comment)), description_(std::move(texts.description)) {}
    ListItem* Control() const override { return CurrentItem(); }
    ListItem* CurrentItem() const;
    std::string Name() const override { return name_; }
    float Space() override;
    void IsEnabled(bool value) override;
    bool IsEnabled() const override { return MenuItem::IsEnabled(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    ListItem* Create(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent, bool isEnabled);
    // The switch of the shown cell, or none.
    Switcher* CurrentSwitch() const;
    bool HasDisabledCell() const { return static_cast<bool>(disabledItem_); }

private:
    Engine::Ref<ListItem> enabledItem_, disabledItem_;
    std::string text_, name_;
    std::optional<std::string> comment_, description_;
};

} // namespace Morvane::Interface::Menu
