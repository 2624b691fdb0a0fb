#pragma once
#include "app/Interface/Navigation/AnimationType.h"
#include "common/Interface/Panel.h"

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Noctilo::Navigation {

// Places a panel for its entry at a progress (0 hidden, 1 fully shown).
class ScenarioAnimation {
public:
    static void ShowAnimation(AnimationType type, Interface::Panel* panel, float progress);
    static void HideAnimation(AnimationType type, Interface::Panel* panel, float progress) {
        ShowAnimation(type, panel, 1 - progress);
    }
    // The entry style of a navigation panel, Alpha for any other control.
    static AnimationType TypeOf(const Interface::Control* control);
};

} // namespace Morvane::Noctilo::Navigation
