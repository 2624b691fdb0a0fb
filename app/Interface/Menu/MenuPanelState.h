#pragma once
#include <functional>

#include "app/Interface/Navigation/ViewPanelState.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"
#include "common/LocationService/Location.h"

namespace Morvane::Noctilo::Menu {

class MenuPanel;

// Opens the settings menu with the menu model to show (the main screen passes its single controller).
class MenuPanelState : public Navigation::ViewPanelState<MenuPanel> {
public:
    // The user's answer to a request for a place of their own: accepted, and the place.
    using LocationPickAnswer = std::function<void(bool accepted, LocationService::LocationPtr location)>;
    // Asks the owner to let the user pick a place; the owner calls the answer once.
    using LocationPickRequestDelegate = std::function<void(LocationPickAnswer answer)>;

    explicit MenuPanelState(Interface::Menu::IMenuController* controller, LocationPickRequestDelegate request = {})
        : Controller(controller), LocationPickRequest(std::move(request)) {}
    // None once the model is gone (a state kept in the stack's history can outlive it).
    Interface::Menu::MenuControllerRef Controller;
    LocationPickRequestDelegate LocationPickRequest;
};

} // namespace Morvane::Noctilo::Menu
