#include "app/Interface/Navigation/PanelExtensions.h"

namespace Morvane::Noctilo {

void PanelExtensions::UpDownAppearance(Interface::Panel* panel, float progress) {
    if (!panel) return;
    const float shift = (1 - progress) * panel->get_size(true).y;
    panel->BorderMax.y = shift;
    panel->BorderMin.y = -shift;
}

} // namespace Morvane::Noctilo
