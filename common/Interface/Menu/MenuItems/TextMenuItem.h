#pragma once
#include <memory>

#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A row that is all text, localized when the item is made. On a cell whose
// height floats the text wraps and the row grows to hold it.
class TextMenuItem : public MenuItem {
public:
    TextMenuItem(std::optional<std::string> name, const std::optional<std::string>& text, std::string templateName);
    // A text that is already in the user's language.
    static std::unique_ptr<TextMenuItem> Plain(std::string name, std::string text, std::string templateName);
    std::string Name() const override { return name_; }
    float Space() override;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;

private:
    TextMenuItem(std::string name, std::string text, std::string templateName, bool);
    std::string name_;
    std::string text_;
};

} // namespace Morvane::Interface::Menu
