#pragma once
#include <string>

#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A row of the language page: the language named in itself, with a check mark when it is
// the active one; a tap performs "SetLanguage" with the language's code.
class LanguageChoiceMenuItem : public MenuItem {
public:
    static constexpr const char* Action = "SetLanguage";

    LanguageChoiceMenuItem(std::string language, std::string templateName)
        : MenuItem(std::move(templateName)), language_(std::move(language)) {}
    std::string Name() const override { return "Language_" + language_; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    const std::string& Language() const { return language_; }

protected:
    void OnTap() override;

private:
    std::string language_;
};

} // namespace Morvane::Interface::Menu
