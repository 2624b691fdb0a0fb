#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "math/AnimatedFloat.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"

namespace Morvane::Interface {
class Button;
class NavigationBar;
class TabControl;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ILocationProvider;
class ITimeProvider;
namespace Calendar {
class ICalendarDataProvider;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Calendar {

class CalendarDetail;
class CalendarList;
class CalendarPanelState;

// The screen of astronomical events on the panel stack: the events tab and
// the reminders tab over one list, and the event card that slides in over it.
// From the card the user sets a reminder, shares the event or shows it in the
// sky. The list of all events is read once, when the panel is made. Main thread.
class CalendarPanel : public Navigation::NavigationPanel {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using Events = std::optional<std::vector<CalendarEvent>>;
    static constexpr const char* kTemplatePath = "Templates/Interface/Calendar/CalendarPanel";
    static constexpr float kOpenItemWait = 5; // seconds an event from outside may take to arrive

    // What the panel asks of the rest of the app. Empty hooks fall back to the
    // calendar manager, the notification service, the alerts and the navigation
    // stack; tests fill them.
    struct Outside {
        std::function<Events()> getNotificationEvents;
        std::function<bool(const CalendarEvent&)> hasNotification, canAddNotification;
        std::function<void(const CalendarEvent&)> addNotification, cancelNotification;
        std::function<void(const CalendarEvent&, bool)> updateUserNotificationState;
        std::function<bool()> isRegisteredNotifications, isAskedForRegistration, canOpenSettings;
        std::function<void()> registerForNotifications, openSettings;
        std::function<void(std::function<void(const std::string& button)>)> requestNotificationPermission;
        std::function<void()> back, backToMainScreen;
        std::function<void(std::function<void()>)> minimizeTopPanel;
        // Selects the event in the sky; the step is run before the selection and given the rest of it.
        std::function<void(const CalendarEvent&, std::function<void(std::function<void()> done)> before)> selectEvent;
        std::function<void(const std::string& message, const std::string& subject)> share;
    };
    static Outside& Hooks();

    Interface::NavigationBar* _bar = nullptr;
    CalendarList* _list = nullptr;
    CalendarDetail* _detail = nullptr;
    Interface::TabControl* _tab = nullptr;
    Interface::Control* _feedContent = nullptr;
    Interface::Button* _resetButton = nullptr;

    CalendarPanel() {
        animationType = Navigation::AnimationType::Bottom;
        canBeMinimized = true;
    }
    static void RegisterComponentType();
    // The main screen's opening: plain (none, false) or for one event.
    static bool Open(const std::optional<std::string>& idToOpen, bool isExternalLaunch);

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void WillOpen() override;
    void DidClose() override;
    void OnBackButtonPressed() override;
    void UpdateAppearanceProgress(float progress) override;

    void Back();
    void OnBackButtonClick();
    void OnTitleClick() { ResetScroll(true); }
    void OnResetButtonClick() { ResetScroll(false); }
    void SwitchTab();
    void ResetScroll(bool animated);
    std::string GetEventObjectNames(const CalendarEvent& e) const;
    void OnShareClick(const CalendarEvent& e);
    bool OnNotificationClick(const CalendarEvent& e);
    void OnSelectItem(const CalendarEvent& e, bool details);
    void OnOpenItem(const CalendarEvent& e);
    void OpenItem(const CalendarEvent& e, bool immediate);
    void CloseItem(bool immediate);
    void UpdateListNotifications();

    // 0: the list shows, 1: the card shows.
    float Shift() const;
    void Shift(float value);
    bool IsItemOpened() const;
    bool IsSliding() const { return _shiftAnimation.Processing(); }
    bool IsWaitingForItem() const { return _openItemTimer.Processing(); }
    const std::shared_ptr<CalendarPanelState>& State() const { return _state; }
    bool ResetButtonEnabled() const { return resetEnabled_; }

private:
    void OpenByState();
    void OpenCustomItem();
    void OnOpenTimerFinished();
    void DisableControls();
    void OnClosePanel();
    void SetResetButtonEnabled(bool enabled);
    void AskForPermission();
    std::string SelectedTab() const;
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;

    Sky::ITimeProvider* _timeProvider = nullptr;
    Sky::ILocationProvider* _locationProvider = nullptr;
    Sky::Calendar::ICalendarDataProvider* _calendarDataProvider = nullptr;
    std::unique_ptr<Sky::SkyCalculator::DataFormatter> _dataFormatter;
    MathLib::AnimatedFloat _shiftAnimation, _openItemTimer;
    std::string _prevTab;
    std::optional<CalendarEvent> _sharingEvent;
    bool _needResetScroll = true;
    bool resetEnabled_ = false;
    // The slide's place, kept apart from the borders: before the first layout the width is 0.
    float shift_ = 0;
    std::shared_ptr<CalendarPanelState> _state;
    int notificationsSubscription_ = -1, permissionSubscription_ = -1, locationSubscription_ = -1;
    int shareSubscription_ = -1;
};

} // namespace Morvane::Noctilo::Calendar
