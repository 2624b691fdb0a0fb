#pragma once
#include <memory>

namespace Morvane::Noctilo {

namespace Menu {
class MenuController;
}

// The main screen's settings menu: one menu model for the screen's life, whose
// switches write the stored view settings, and the main screen's menu hook,
// which opens the menu panel over the sky. Installing the hook shows the menu
// button; the destructor takes the hook away again. Main thread only.
class MainScreenMenu {
public:
    MainScreenMenu();
    ~MainScreenMenu();
    MainScreenMenu(const MainScreenMenu&) = delete;
    MainScreenMenu& operator=(const MainScreenMenu&) = delete;

    void Open();
    Menu::MenuController& Controller() { return *controller_; }

private:
    std::unique_ptr<Menu::MenuController> controller_;
};

} // namespace Morvane::Noctilo
