#pragma once
#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/Interface/Menu/Core/IMenuController.h"

namespace Morvane::Noctilo::Menu {

class MenuPanel;

// Opens the settings menu with the menu model to show (the main screen passes its single controller).
class MenuPanelState : public Navigation::ViewPanelState<MenuPanel> {
public:
    explicit MenuPanelState(Interface::Menu::IMenuController* controller) : Controller(controller) {}
    Interface::Menu::IMenuController* Controller = nullptr;
};

} // namespace Morvane::Noctilo::Menu
