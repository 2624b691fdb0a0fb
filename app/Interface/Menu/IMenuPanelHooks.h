#pragma once

namespace Morvane::Noctilo::Menu {

class MenuPanel;

// What a menu model implements to have the panel fill its hooks (open a page,
// rebuild, scroll) each time the panel receives it; the panel passes none on destruction.
class IMenuPanelHooks {
public:
    virtual ~IMenuPanelHooks() = default;
    virtual void BindPanel(MenuPanel* panel) = 0;
};

} // namespace Morvane::Noctilo::Menu
