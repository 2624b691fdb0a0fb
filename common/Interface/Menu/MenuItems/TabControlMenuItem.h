#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class TabControl;
}

namespace Morvane::Interface::Menu {

// A string parameter whose values are the names of the tab check boxes of the row's template.
class TabControlMenuItem : public MenuItem {
public:
    TabControlMenuItem(std::optional<std::string> name, std::string templateName)
        : MenuItem(std::move(templateName)), name_(name.value_or("")) {}
    std::string Name() const override { return name_; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    TabControl* Tabs() const { return tabControl_.get(); }

private:
    Engine::Ref<TabControl> tabControl_;
    std::string name_;
};

} // namespace Morvane::Interface::Menu
