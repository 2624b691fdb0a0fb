#include "common/Interface/Menu/MenuItems/CopyrightMenuItem.h"

#include "common/Interface/Menu/MenuItems/ListItemCopyright.h"
#include "common/Interface/Menu/MenuItems/MenuText.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

void CopyrightMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        cell->Title(MenuText::ReplaceAll(Localization::Localize(text_), "%{RT_YEAR}", MenuText::CurrentYear()));
        if (!webResourceNameTag_.empty()) {
            std::string links = Localization::Localize(webResourceNameTag_);
            // The template may yield a plain ListItem; the cast is then null and the row keeps
            // just its title.
            auto* copyright = dynamic_cast<ListItemCopyright*>(cell);
            // An unchanged key means that no translation was found, so it is not shown as links.
            if (!links.empty() && links != webResourceNameTag_ && copyright) {
                copyright->Description(links);
                copyright->InitDescriptionForHref();
            }
        }
    }
    HideCell();
}

} // namespace Morvane::Interface::Menu
