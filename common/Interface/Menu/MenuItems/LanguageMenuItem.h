#pragma once
#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

namespace Morvane::Interface::Menu {

// The language row: its title may name the active language through "%{RT_CURLANG}".
class LanguageMenuItem : public SimpleMenuItem {
public:
    LanguageMenuItem(Texts texts, std::string templateName)
        : SimpleMenuItem(std::move(texts), std::move(templateName)) {
        texts_.parameter.reset();
    }
    std::string Name() const override { return "Language"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    // The localized text with the active language's name in place of the placeholder.
    static std::string Title(const std::string& textKey);
};

} // namespace Morvane::Interface::Menu
