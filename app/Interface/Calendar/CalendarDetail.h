#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Interface {
class Button;
class NavigationBar;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::Calendar {

class CalendarDetailBanner;

// The event card the calendar panel slides over its list: a bar with back and
// close over the card's body. Every action goes to the panel through the
// callbacks; the card keeps nothing but the event it shows. Main thread.
class CalendarDetail : public Interface::Control {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;

    Interface::NavigationBar* _bar = nullptr;
    CalendarDetailBanner* _detailBanner = nullptr;
    std::function<void()> CloseClick, BackClick;
    std::function<void(const CalendarEvent&)> ShareClick;

    void Awake() override;

    // Passed through to the body.
    void TextBlockHrefClick(std::function<void()> handler);
    void InSkyClick(std::function<void(const CalendarEvent&)> handler);
    void NotificationClick(std::function<bool(const CalendarEvent&)> handler);
    void GetEventObjectNames(std::function<std::string(const CalendarEvent&)> handler);

    // A reminder state of none hides the reminder box.
    void Init(const CalendarEvent& event, std::optional<bool> hasNotification, bool isExternalLaunch);
    void InfoClosed();
    std::optional<std::string> CurrentEventId() const;
    const std::optional<CalendarEvent>& Event() const { return _calendarEvent; }

private:
    void InitNavigationBar();

    std::optional<CalendarEvent> _calendarEvent;
    Interface::Button* _shareButton = nullptr;
    bool barReady_ = false;
};

} // namespace Morvane::Noctilo::Calendar
