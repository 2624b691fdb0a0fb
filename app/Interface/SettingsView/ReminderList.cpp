#include "app/Interface/SettingsView/ReminderList.h"

#include <algorithm>
#include <iterator>

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"

namespace Morvane::Noctilo::Menu {

int ReminderList::CurrentMinutes() {
    int stored = Engine::KeyValueStore::Default().GetInt(kStoreKey, kChoices[0]);
    return std::find(std::begin(kChoices), std::end(kChoices), stored) != std::end(kChoices) ? stored : kChoices[0];
}

std::string ReminderList::AlertText(int minutes) {
    if (minutes == 0) return Localization::Localize("REMINDER_AT_TIME");
    if (minutes % 60 == 0) return Localization::Localize("REMINDER_HOURS_BEFORE");
    std::string text = Localization::Localize("REMINDER_MINUTES_BEFORE");
    auto at = text.find("%{RT_MINUTES}");
    if (at != std::string::npos) text.replace(at, 13, std::to_string(minutes));
    return text;
}

std::string ReminderList::CurrentAlertText() { return AlertText(CurrentMinutes()); }

Interface::Control* ReminderList::CreateItem(int section, int index) {
    auto* row = Utils::CreateComponent<Interface::ListItem>(kRowTemplate);
    if (!row) {
        Engine::Debug::LogError(std::string("ReminderList.CreateItem: no row in ") + kRowTemplate);
        return nullptr;
    }
    const int minutes = kChoices[index];
    row->Title(AlertText(minutes));
    if (auto* mark = Utils::CreateComponent<Interface::SpriteBase>("Templates/Interface/Menu/Icons/CheckMark")) {
        row->Right(mark);
        mark->sceneObject()->SetActive(minutes == CurrentMinutes());
    }
    row->OnButtonClick.Subscribe([this, section, index](Interface::Button*) { OnItemClick(section, index); });
    Interface::Menu::MenuItem::Restyle(row->sceneObject());
    row->UpdateBottomSeparator(IsLastItemInSection(section, index) ? Interface::ListItem::None
                                                                   : Interface::ListItem::Bordered);
    return row;
}

void ReminderList::OnItemClick(int, int index) {
    if (index < 0 || index >= ItemCount(0)) return;
    auto& store = Engine::KeyValueStore::Default();
    store.SetInt(kStoreKey, kChoices[index]);
    store.Save();
    ResetContent();
}

} // namespace Morvane::Noctilo::Menu
