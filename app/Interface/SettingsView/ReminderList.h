#pragma once
#include <array>
#include <string>

#include "common/Interface/Controls/ListControl.h"

namespace Morvane::Noctilo {

// The settings menu's list of reminder lead times, one row per entry of
// States::AlertReminderDelays with the chosen one checked. A click stores the
// lead time in the calendar settings, which reschedule the reminders a second
// later. Main thread only.
class ReminderList : public Interface::ListControl {
public:
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItems/Menu/ListItemReminder";
    static constexpr const char* kCheckMarkTemplate = "Templates/Interface/Menu/Icons/CheckMark";
    static constexpr const char* kTable = "alert";
    static constexpr float kRowHeight = 48;
    static constexpr std::array<const char*, 5> alertTagsShort = {"Before5Min", "Before15Min", "Before30Min",
                                                                  "Before1H", "Before2H"};
    static constexpr std::array<const char*, 5> alertTagsLong = {"BEFORE_5MIN_FLY_EVENT", "BEFORE_15MIN_FLY_EVENT",
                                                                 "BEFORE_30MIN_FLY_EVENT", "BEFORE_1H_FLY_EVENT",
                                                                 "BEFORE_2H_FLY_EVENT"};

    // The index of the settings' lead time among the delays; 0 for one not in the list.
    static int ChosenReminder();
    // Stores the delay of that index as the lead time.
    static void ChosenReminder(int index);
    static std::string CurrentAlertText();

    void Start() override;
    void OnDestroy() override;
    int ItemCount(int) override { return static_cast<int>(alertTagsShort.size()); }
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }
    void OnItemClick(int section, int index) override;

private:
    void OnOrientationChanged();

    int orientationSubscription_ = 0;
};

} // namespace Morvane::Noctilo
