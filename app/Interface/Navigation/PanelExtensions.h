#pragma once
#include <functional>
#include <string>

#include "common/Interface/Panel.h"

namespace Morvane::Interface {
class NavigationBar;
}

namespace Morvane::Noctilo {

// Appearances shared by the app's panels.
class PanelExtensions {
public:
    // Rises from the bottom edge: just below it at progress 0, in place at 1.
    static void UpDownAppearance(Interface::Panel* panel, float progress);
    // Makes the bar's controls; its "BackButton" runs `back` and its "Title" shows `title`.
    static void SetUpBar(Interface::NavigationBar* bar, const std::string& title, std::function<void()> back);
};

} // namespace Morvane::Noctilo
