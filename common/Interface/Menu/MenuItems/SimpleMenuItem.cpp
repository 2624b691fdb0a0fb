#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

void SimpleMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    BuildCell(builder, TemplatePath(), parent);
    HideCell();
}

void SimpleMenuItem::BuildCell(IMenuBuilder* builder, const std::string& fullPath, Engine::SceneObject* parent) {
    auto* cell = MakeCell(builder, fullPath, parent);
    if (!cell) return;
    if (texts_.textColorTag && cell->_title) cell->_title->colorTag = *texts_.textColorTag;
    Restyle();
    MakeIcon(builder, texts_.icon.value_or(""));
    cell->Title(Localization::Localize(texts_.text.value_or("")));
    cell->Comment(texts_.comment ? Localization::Localize(*texts_.comment) : "");
    MakeSideButton(builder, texts_.button.value_or(""));
    SubscribeRowTap();
}

void SimpleMenuItem::OnTap() {
    Click();
    Perform(texts_.action.value_or(""), texts_.parameter);
}

} // namespace Morvane::Interface::Menu
