#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A row with a title, an optional second line, icon and side button; a tap
// clicks and performs its action with its parameter.
class SimpleMenuItem : public MenuItem {
public:
    struct Texts {
        std::optional<std::string> text, textColorTag, comment, icon, button, action, parameter;
    };
    SimpleMenuItem(Texts texts, std::string templateName)
        : MenuItem(std::move(templateName)), texts_(std::move(texts)) {}
    std::string Name() const override { return texts_.text.value_or(""); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;

protected:
    void OnTap() override;
    // The cell as the row builds it, before it is hidden.
    void BuildCell(IMenuBuilder* builder, const std::string& fullPath, Engine::SceneObject* parent);

    Texts texts_;
};

} // namespace Morvane::Interface::Menu
