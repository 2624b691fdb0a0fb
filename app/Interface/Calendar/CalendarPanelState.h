#pragma once
#include <optional>
#include <string>

#include "app/Interface/Navigation/ViewPanelState.h"

namespace Morvane::Noctilo::Calendar {

class CalendarPanel;

// The calendar panel's place on the navigation stack: the sky time at opening,
// the event whose card is to show (from a link, a notification or a return from
// the sky) and the tab to select. Kept while the panel is minimized.
class CalendarPanelState : public Navigation::ViewPanelState<CalendarPanel> {
public:
    CalendarPanelState() = default;
    CalendarPanelState(std::optional<std::string> idToOpen, bool isExternalLaunch)
        : IdToOpen(std::move(idToOpen)), IsCustomOpening(IdToOpen && !IdToOpen->empty()),
          IsExternalLaunch(isExternalLaunch) {}

    std::optional<std::string> IdToOpen;
    bool IsCustomOpening = false;
    bool IsExternalLaunch = false;
    // Empty selects the events tab, "0".
    std::optional<std::string> TabName;
};

} // namespace Morvane::Noctilo::Calendar
