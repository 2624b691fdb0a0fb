#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// The reminder row: a fixed title and the chosen reminder, read every frame; a tap opens the reminder list.
class ReminderMenuItem : public MenuItem {
public:
    ReminderMenuItem(std::optional<std::string> icon, std::string templateName)
        : MenuItem(std::move(templateName)), icon_(icon.value_or("")) {}
    std::string Name() const override { return "Reminder"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;

protected:
    void OnTap() override;

private:
    std::string icon_;
};

} // namespace Morvane::Interface::Menu
