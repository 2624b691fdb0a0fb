#include "common/Interface/Menu/MenuItems/TextMenuItem.h"

#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

TextMenuItem::TextMenuItem(std::optional<std::string> name, const std::optional<std::string>& text,
                           std::string templateName)
    : MenuItem(std::move(templateName)), name_(name.value_or("")),
      text_(text && !text->empty() ? Localization::Localize(*text) : "") {}

void TextMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    if (auto* cell = MakeCell(builder, "Templates/Interface/" + templateName_, parent)) cell->Title(text_);
    HideCell();
}

} // namespace Morvane::Interface::Menu
