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
    // "COMMON_LANG_" and the active language's upper-case code from the common table, else
    // the language's name in itself; a row without a text shows it alone.
    static std::string ActiveLanguageName();
};

} // namespace Morvane::Interface::Menu
