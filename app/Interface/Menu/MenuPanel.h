#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Menu/MenuPanelState.h"
#include "app/Interface/Navigation/INavigationPanel.h"
#include "app/Interface/SettingsView/ReminderList.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Menu/NewMenuView.h"

namespace Morvane::Noctilo::Navigation {
class NavigationManager;
}

namespace Morvane::Noctilo::Menu {

// The settings menu as a panel of the navigation stack: the menu view bound
// to the app. Each state it receives re-reads "menu.json" and shows the root
// page. Close goes one step back on the stack; the close button returns to
// the main screen. Main thread only.
class MenuPanel : public Interface::Menu::NewMenuView, public Navigation::INavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Menu/MenuPanel";
    // Points; the rows fill the panel's width.
    static constexpr float kWidth = 360;

    MenuPanel() { SupportPanelAnimation(false); }
    // Opens the menu over the main screen: what the main screen's menu button does.
    static void OpenMenu(Interface::Menu::IMenuController* controller,
                         MenuPanelState::LocationPickRequestDelegate locationPickRequest = {});
    static std::string MenuPath();

    void OpenMenuItem(const std::string& itemName);
    void OpenReminder() { OpenMenuItem("Reminder"); }
    // The place page, its cities read again.
    void OpenLocation();
    // The page of "menu.json" listing the languages, titled as the language row is.
    static constexpr const char* kLanguagesPage = "Languages";
    void OpenLanguages();
    std::string GetReminderAlert() const;
    ReminderList* Reminders() const { return _reminderList.get(); }
    LocationList* Locations() const { return _locationList.get(); }
    Interface::EditText* LocationField() const { return _locationEditText.get(); }
    // A row index in decimal; anything else is logged and ignored, none scrolls to the top.
    void ScrollToRow(const std::optional<std::string>& row);

    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override { OnBackButton(); }
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return true; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Right; }

    void Close() override;
    void OnCloseButton() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;
    void OnDestroy() override;

protected:
    void BeforeFirstFrame() override;

private:
    void CreateReminderPage();
    void CreateLocationPage();
    void OnCustomLocationClick();
    void ShowLocationField(bool shown);

    static Navigation::NavigationManager* Manager();

    Engine::Ref<ReminderList> _reminderList;
    Engine::Ref<LocationList> _locationList;
    Engine::Ref<Interface::EditText> _locationEditText;
    std::shared_ptr<MenuPanelState> state_;
    int locationSelectedSubscription_ = 0, customLocationSubscription_ = 0;
    bool isMinimized_ = false;
    int notificationSubscription_ = 0;
};

} // namespace Morvane::Noctilo::Menu
