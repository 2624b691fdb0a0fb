/*
 * Builds the language row, whose title is either a localized text with the active language's name
 * filled in or that name alone. Title and ActiveLanguageName are static and read the localization
 * state at each call, while Init sets the cell's title once.
 */
#include "common/Interface/Menu/MenuItems/LanguageMenuItem.h"

#include <algorithm>
#include <cctype>

#include "common/Interface/Menu/MenuItems/MenuText.h"
#include "common/Localization/LanguageNames.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

std::string LanguageMenuItem::Title(const std::string& textKey) {
    std::string text = Localization::Localize(textKey);
    const std::string placeholder = "%{RT_CURLANG}";
    // A text without the placeholder returns early and spares the name lookup.
    if (text.find(placeholder) == std::string::npos) return text;
    return MenuText::ReplaceAll(text, placeholder, ActiveLanguageName());
}

std::string LanguageMenuItem::ActiveLanguageName() {
    const std::string active = Localization::activeLanguage();
    std::string code = Localization::LanguagePath(active);
    // The lookup key needs capitals: a path of "en" gives "COMMON_LANG_EN". The unsigned char
    // parameter matters because toupper is undefined for negative values other than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::string name = Localization::Localize("COMMON_LANG_" + code, "common");
    // The tables name only English so far; the locale data names every language in itself.
    return name == "COMMON_LANG_" + code ? LanguageNames::Native(active) : name;
}

void LanguageMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        // An absent icon or button becomes an empty name, for which the helpers make nothing.
        MakeIcon(builder, texts_.icon.value_or(""));
        cell->Title(texts_.text ? Title(*texts_.text) : ActiveLanguageName());
        MakeSideButton(builder, texts_.button.value_or(""));
        SubscribeRowTap();
    }
    HideCell();
}

} // namespace Morvane::Interface::Menu
