/*
 * Shows the lead times as rows and keeps the choice in the calendar settings, not in the control.
 * Each row compares its index with the stored one when it is built, and a click writes the new
 * delay before the content is reset. The delays and both tag arrays are matched by index, so they
 * must keep the same order and length.
 */
#include "app/Interface/SettingsView/ReminderList.h"

#include <algorithm>

#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Objects/Sky/States.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"

namespace Morvane::Noctilo {

int ReminderList::ChosenReminder() {
    auto* settings = Calendar::CalendarManager::LoadSettings();
    // Without settings, or with a stored delay that is not in the list, the first entry counts as
    // chosen, so the result can still index the tag arrays.
    if (!settings) return 0;
    const auto& delays = States::AlertReminderDelays;
    const auto it = std::find(delays.begin(), delays.end(), settings->ShortTimeDelay());
    return it == delays.end() ? 0 : static_cast<int>(it - delays.begin());
}

void ReminderList::ChosenReminder(int index) {
    const auto& delays = States::AlertReminderDelays;
    if (index < 0 || index >= static_cast<int>(delays.size())) return;
    if (auto* settings = Calendar::CalendarManager::LoadSettings()) settings->ShortTimeDelay(delays[index]);
}

std::string ReminderList::CurrentAlertText() { return Localization::Localize(alertTagsLong[ChosenReminder()], kTable); }

void ReminderList::Start() {
    ListControl::Start();
    mouseControl = true;
    if (auto* watcher = Interface::Orientation::Instance())
        orientationSubscription_ = watcher->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
    // Called once by hand so that the inset is set before the first change of orientation.
    OnOrientationChanged();
}

void ReminderList::OnDestroy() {
    // 0 means nothing was subscribed. The handler captures this, so it must not outlive the list.
    if (orientationSubscription_ && Interface::Orientation::HasInstance())
        if (auto* watcher = Interface::Orientation::Instance())
            watcher->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = 0;
    ListControl::OnDestroy();
}

void ReminderList::OnOrientationChanged() {
    const float scale = PixelScale();
    // A scale of 0 or less counts as 1, which avoids a division by zero.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / (scale > 0 ? scale : 1);
}

Interface::Control* ReminderList::CreateItem(int section, int index) {
    auto* row = Utils::CreateComponent<Interface::ListItem>(kRowTemplate);
    if (!row) {
        Engine::Debug::LogError(std::string("ReminderList.CreateItem: no row in ") + kRowTemplate);
        return nullptr;
    }
    row->Title(Localization::Localize(alertTagsShort[index], kTable));
    if (auto* mark = Utils::CreateComponent<Interface::SpriteBase>(kCheckMarkTemplate)) {
        row->Right(mark);
        mark->sceneObject()->SetActive(index == ChosenReminder());
    }
    row->OnButtonClick.Subscribe([this, section, index](Interface::Button*) { OnItemClick(section, index); });
    Interface::Menu::MenuItem::Restyle(row->sceneObject());
    row->UpdateBottomSeparator(IsLastItemInSection(section, index) ? Interface::ListItem::None
                                                                   : Interface::ListItem::Bordered);
    return row;
}

void ReminderList::OnItemClick(int, int index) {
    if (index < 0 || index >= ItemCount(0)) return;
    ChosenReminder(index);
    // Must follow the store: a row sets its mark when it is created, from the stored choice.
    ResetContent();
    ScrollToItem(0, 1, false);
}

} // namespace Morvane::Noctilo
