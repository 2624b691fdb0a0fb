/*
 * Puts the navigation bar and the banner body together into one event card and hands their clicks
 * on through callbacks. Awake wires the bar once; the setters pass handlers to the body; Init then
 * fills the body with an event, so GetEventObjectNames must be set before it for the title to
 * carry the names. InfoClosed empties the body and forgets the event.
 */
#include "app/Interface/Calendar/CalendarDetail.h"

#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarViewParts.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::Calendar {

void CalendarDetail::Awake() {
    Control::Awake();
    InitNavigationBar();
    // The lambda reads ShareClick at the time of the click, so the panel may set or replace it
    // after Awake.
    if (_detailBanner)
        _detailBanner->ShareClick = [this](const CalendarEvent& e) {
            if (ShareClick) ShareClick(e);
        };
}

void CalendarDetail::InitNavigationBar() {
    // The flag keeps a second call from subscribing every button twice, which would run each
    // callback twice per click.
    if (!_bar || barReady_) return;
    barReady_ = true;
    _bar->ForceInit();
    if (auto* back = _bar->GetLeftControl<Interface::Button>("BackButton"))
        back->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            if (BackClick) BackClick();
        });
    if (auto* title = _bar->GetCenterControl<Interface::SpriteText>("Title"))
        title->Text(Localization::Localize("CALENDAR_DETAIL_TITLE", "main"));
    if (auto* close = _bar->GetRightControl<Interface::Button>("CloseButton")) {
        close->sceneObject()->SetActive(true);
        close->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            if (CloseClick) CloseClick();
        });
    }
    // The bar's share button stays hidden: the body has its own.
    _shareButton = _bar->GetRightControl<Interface::Button>("ShareButton");
    if (_shareButton) {
        _shareButton->sceneObject()->SetActive(false);
        // Wired although hidden, so it works if something switches the button on; without an event
        // nothing is shared.
        _shareButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            if (ShareClick && _calendarEvent) ShareClick(*_calendarEvent);
        });
    }
}

void CalendarDetail::TextBlockHrefClick(std::function<void()> handler) {
    // Without a body the handler is dropped, not kept for later; the three setters below do the
    // same.
    if (_detailBanner) _detailBanner->TextBlockHrefClick = std::move(handler);
}

void CalendarDetail::InSkyClick(std::function<void(const CalendarEvent&)> handler) {
    if (_detailBanner) _detailBanner->InSkyClick = std::move(handler);
}

void CalendarDetail::NotificationClick(std::function<bool(const CalendarEvent&)> handler) {
    if (_detailBanner) _detailBanner->NotificationClick = std::move(handler);
}

void CalendarDetail::GetEventObjectNames(std::function<std::string(const CalendarEvent&)> handler) {
    if (_detailBanner) _detailBanner->GetEventObjectNames = std::move(handler);
}

void CalendarDetail::Init(const CalendarEvent& event, std::optional<bool> hasNotification, bool isExternalLaunch) {
    _calendarEvent = event;
    if (_detailBanner) _detailBanner->Init(event, hasNotification, isExternalLaunch);
}

void CalendarDetail::InfoClosed() {
    if (_detailBanner) _detailBanner->DestroyBlocks();
    _calendarEvent.reset();
}

std::optional<std::string> CalendarDetail::CurrentEventId() const {
    // None either when no card is open or when the event itself has no id.
    return _calendarEvent ? _calendarEvent->Id() : std::nullopt;
}

} // namespace Morvane::Noctilo::Calendar
