#include "app/Interface/MainScreenMenu.h"

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Objects/Sky/States.h"

namespace Morvane::Noctilo {

MainScreenMenu::MainScreenMenu() : controller_(std::make_unique<Menu::MenuController>()) {
    auto& c = *controller_;
    // The sky reads these settings every frame, so writing them is all a switch needs to do.
    c.SetIsNightMode = [] { States::Save(); };
    c.SetTelRad = [](bool on) {
        States::isTelRad = on;
        States::Save();
    };
    c.SetSmartAim = [](bool on) {
        States::isSmartAim = on;
        States::Save();
    };
    // Saved when the slider stops, not at every step of a drag.
    c.SetMagnitude = [](float value) { States::magnitude = value; };
    c.OpenPlanetsPanel = [] {
        if (auto* screen = InterfaceScript::Instance()) screen->OpenPlanetsPanel(std::nullopt);
    };
    c.OpenCalendar = [](const std::optional<std::string>& id, bool externalLaunch) {
        if (InterfaceScript::Panels().OpenCalendar) InterfaceScript::Panels().OpenCalendar(id, externalLaunch);
    };
    c.OpenVuvOved = [] {
        if (InterfaceScript::Panels().OpenVuvOved) InterfaceScript::Panels().OpenVuvOved(false);
    };
    InterfaceScript::Panels().OpenMenu = [this] { Open(); };
}

MainScreenMenu::~MainScreenMenu() { InterfaceScript::Panels().OpenMenu = nullptr; }

void MainScreenMenu::Open() { Menu::MenuPanel::OpenMenu(controller_.get()); }

} // namespace Morvane::Noctilo
