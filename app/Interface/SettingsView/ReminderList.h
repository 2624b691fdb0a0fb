#pragma once
#include <string>

#include "common/Interface/Controls/ListControl.h"

namespace Morvane::Noctilo::Menu {

// Stand-in for the calendar service's reminder choice until that service
// lands: how long before an event its notification comes, one row per
// choice with the chosen one checked, kept in the stored settings.
// Main thread only.
class ReminderList : public Interface::ListControl {
public:
    static constexpr const char* kStoreKey = "ReminderAlertMinutes";
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItems/Menu/ListItemSimple";
    static constexpr float kRowHeight = 48;
    static constexpr int kChoices[] = {0, 5, 15, 30, 60};

    // The chosen choice's minutes; an unknown stored value reads as the first choice.
    static int CurrentMinutes();
    static std::string CurrentAlertText();
    static std::string AlertText(int minutes);

    int ItemCount(int) override { return static_cast<int>(std::size(kChoices)); }
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }
    void OnItemClick(int section, int index) override;
};

} // namespace Morvane::Noctilo::Menu
