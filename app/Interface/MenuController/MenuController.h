#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/Menu/IMenuPanelHooks.h"
#include "common/Interface/Menu/MenuControllerBase.h"

namespace Morvane::Noctilo::Menu {

// The app's menu model: binds the names of "menu.json" to the stored view
// settings and the notification settings, and turns menu actions into the
// hooks the main screen and the menu panel fill. A hook nobody filled does
// nothing. Unknown actions, and row or rating texts that are no whole
// number, are logged and do nothing: they run inside tap handlers.
// Main thread only.
class MenuController : public Interface::Menu::MenuControllerBase, public IMenuPanelHooks {
public:
    MenuController();
    ~MenuController() override;

    float DefaultItemHeight() override { return 48; }
    float DefaultSectionHeaderHeight() override { return 28; }
    bool UseDefaultRootTitleBar() override { return true; }
    std::string GetMenuSectionHeaderPath() override { return "HeaderMenu"; }
    bool IsItemEnabled(const std::string& name) override;
    bool IsItemVisible(const std::string& name) override;
    // Whether the sound catalogue holds a track of any music category.
    static bool MusicAvailable();
    std::unique_ptr<Interface::Menu::IMenuItem> CreateItem(const Interface::Menu::MenuItemObject& object) override;
    Interface::Menu::SeparatorState ItemSeparatorState(Interface::Menu::SeparatorPosition position,
                                                       const Interface::Menu::SeparatorArgs& args) override;
    bool PerformResultAction(const std::string& name, const std::string& parameter) override;
    void PlayClick() override;
    void BindPanel(MenuPanel* panel) override;

    // Filled by the main screen.
    std::function<void()> SetIsNightMode;
    std::function<void(bool)> SetTelRad, SetSmartAim, SetIsTelescopeMirrorModeOn;
    std::function<void(float)> SetMagnitude;
    std::function<void()> OpenShare, OpenTutorial;
    std::function<void()> OpenVuvOved, OpenDovUzevava, OpenPlanetsPanel, OpenPhoto, OpenNXKVideos,
        OpenEmailSubscription;
    // (item id or none, opened from outside the app).
    using FeedHook = std::function<void(const std::optional<std::string>& id, bool externalLaunch)>;
    FeedHook OpenCalendar, OpenNewsFeed, OpenQuizFeed;
    std::function<void(const std::optional<std::string>& id)> OpenInfographicsFeed;
    std::function<void(const std::optional<std::string>&)> SendFeedback;
    // The rating alert's answer to a rating 0 to 5; without it a rating is logged and dropped.
    std::function<void(int)> RateResultWithValue;
    // Filled by the menu panel.
    std::function<void(const std::string&)> OpenMenuItem;
    std::function<void()> ResetMenu, OpenLocation, OpenReminder, OpenLanguages;
    std::function<void(const std::optional<std::string>&)> ScrollToRow;
    std::function<std::string()> GetReminderAlert;

    float EveningHour() const { return doNotDisturbEveningHour_; }
    float MorningHour() const { return doNotDisturbMorningHour_; }

protected:
    void InitParameters() override;
    void SaveStates() override;

private:
    static void LogClick(const std::string& id);
    static std::optional<int> WholeNumber(const std::optional<std::string>& text, const std::string& action);
    void OpenMenuUrl(const std::optional<std::string>& url);
    static bool NotificationsRegistered();
    static std::string LocationTitle();
    static std::string LocationComment();

    std::optional<std::vector<Apps::AppInfo>> offeredApps_;
    float doNotDisturbEveningHour_ = -2;
    float doNotDisturbMorningHour_ = 8;
};

} // namespace Morvane::Noctilo::Menu
