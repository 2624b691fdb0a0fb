#include "common/Interface/Menu/MenuItems/TextMenuItem.h"

#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

TextMenuItem::TextMenuItem(std::optional<std::string> name, const std::optional<std::string>& text,
                           std::string templateName)
    : MenuItem(std::move(templateName)), name_(name.value_or("")),
      text_(text && !text->empty() ? Localization::Localize(*text) : "") {}

TextMenuItem::TextMenuItem(std::string name, std::string text, std::string templateName, bool)
    : MenuItem(std::move(templateName)), name_(std::move(name)), text_(std::move(text)) {}

std::unique_ptr<TextMenuItem> TextMenuItem::Plain(std::string name, std::string text, std::string templateName) {
    return std::unique_ptr<TextMenuItem>(
        new TextMenuItem(std::move(name), std::move(text), std::move(templateName), true));
}

float TextMenuItem::Space() {
    auto* cell = Control();
    return cell && cell->_floatingItemHeight ? SpaceOfCell(0) : MenuItem::Space();
}

void TextMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    if (auto* cell = MakeCell(builder, "Templates/Interface/" + templateName_, parent)) cell->Title(text_);
    HideCell();
}

} // namespace Morvane::Interface::Menu
