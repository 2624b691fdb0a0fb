/*
 * Places a rising panel by its vertical borders and wires a navigation bar's title and back
 * button.
 */
#include "app/Interface/Navigation/PanelExtensions.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"

namespace Morvane::Noctilo {

void PanelExtensions::UpDownAppearance(Interface::Panel* panel, float progress) {
    if (!panel) return;
    // A height of 800 at progress 0.25 gives 600, so the borders become 600 and -600: equal and
    // opposite, they move the panel without resizing it.
    const float shift = (1 - progress) * panel->get_size(true).y;
    panel->BorderMax.y = shift;
    panel->BorderMin.y = -shift;
}

void PanelExtensions::SetUpBar(Interface::NavigationBar* bar, const std::string& title, std::function<void()> back) {
    if (!bar) return;
    // Must come before the lookups, which find controls by name. Each call subscribes again, so
    // set a bar up once.
    bar->ForceInit();
    if (auto* button = bar->GetLeftControl<Interface::Button>("BackButton"))
        button->OnButtonClick.Subscribe([back = std::move(back)](Interface::Button*) {
            if (back) back();
        });
    if (auto* text = bar->GetCenterControl<Interface::SpriteText>("Title")) text->Text(title);
}

} // namespace Morvane::Noctilo
