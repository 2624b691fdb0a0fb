#pragma once
#include "common/Interface/Panel.h"

namespace Morvane::Noctilo {

// Appearances shared by the app's panels.
class PanelExtensions {
public:
    // Rises from the bottom edge: just below it at progress 0, in place at 1.
    static void UpDownAppearance(Interface::Panel* panel, float progress);
};

} // namespace Morvane::Noctilo
