#pragma once
#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"

namespace Morvane::Noctilo::Menu {

class MenuPanel;

// Opens the settings menu with the menu model to show (the main screen passes its single controller).
class MenuPanelState : public Navigation::ViewPanelState<MenuPanel> {
public:
    explicit MenuPanelState(Interface::Menu::IMenuController* controller) : Controller(controller) {}
    // None once the model is gone (a state kept in the stack's history can outlive it).
    Interface::Menu::MenuControllerRef Controller;
};

} // namespace Morvane::Noctilo::Menu
