#include "common/Interface/Menu/MenuItems/LanguageMenuItem.h"

#include <algorithm>
#include <cctype>

#include "common/Interface/Menu/MenuItems/MenuText.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

std::string LanguageMenuItem::Title(const std::string& textKey) {
    std::string text = Localization::Localize(textKey);
    const std::string placeholder = "%{RT_CURLANG}";
    if (text.find(placeholder) == std::string::npos) return text;
    std::string code = Localization::LanguagePath(Localization::activeLanguage());
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    return MenuText::ReplaceAll(text, placeholder, Localization::Localize("COMMON_LANG_" + code, "common"));
}

void LanguageMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        MakeIcon(builder, texts_.icon.value_or(""));
        cell->Title(Title(texts_.text.value_or("")));
        MakeSideButton(builder, texts_.button.value_or(""));
        SubscribeRowTap();
    }
    HideCell();
}

} // namespace Morvane::Interface::Menu
