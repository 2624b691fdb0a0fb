#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A row that is all text, localized when the item is made.
class TextMenuItem : public MenuItem {
public:
    TextMenuItem(std::optional<std::string> name, const std::optional<std::string>& text, std::string templateName);
    std::string Name() const override { return name_; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;

private:
    std::string name_;
    std::string text_;
};

} // namespace Morvane::Interface::Menu
