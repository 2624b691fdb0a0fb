#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// The copyright line, with an optional text of tappable links below it.
class CopyrightMenuItem : public MenuItem {
public:
    CopyrightMenuItem(std::optional<std::string> text, std::optional<std::string> linkText, std::string templateName)
        : MenuItem(std::move(templateName)), text_(text.value_or("")), webResourceNameTag_(linkText.value_or("")) {}
    std::string Name() const override { return "Copyright"; }
    float Space() override { return SpaceOfCell(0); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;

private:
    std::string text_, webResourceNameTag_;
};

} // namespace Morvane::Interface::Menu
