#include "common/Interface/Menu/MenuItems/ReminderMenuItem.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"

namespace Morvane::Interface::Menu {

void ReminderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        if (auto* right =
                builder->CreateWithFullPath<Button>("Templates/Interface/Buttons/ChildButton", nullptr, true)) {
            right->OnButtonClick.Subscribe([this](Button*) { OnTap(); });
            cell->Right(right);
        }
        MakeIcon(builder, icon_);
        SubscribeRowTap();
        if (cell->_comment) cell->_comment->colorTag = "cellDarkTextColor";
    }
    HideCell();
}

void ReminderMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    auto* cell = Control();
    if (!cell || !controller) return;
    cell->Title(Localization::Localize("COMMON_ALERT", "common"));
    cell->Comment(controller->GetValue<std::string>("ReminderAlert"));
}

void ReminderMenuItem::OnTap() {
    Click();
    Perform("OpenReminder", std::nullopt);
}

} // namespace Morvane::Interface::Menu
