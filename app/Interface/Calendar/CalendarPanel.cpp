/*
 * Runs the calendar screen: a list of events and reminders under two tabs, and a detail view that
 * slides in beside it. Awake wires the list, detail, bar and tabs to the handlers here; SetState
 * stores what to show, and WillOpen applies it in the order tab, scroll, item. The single value
 * shift_ tells how far the detail is in, from 0 to 1, and OnLayout advances it with the animation.
 * Outside services are reached through Hooks() where a hook is set, else mostly through the shared
 * managers. User actions are mostly ignored while the panel slides.
 */
#include "app/Interface/Calendar/CalendarPanel.h"

#include "app/Calendar/CalendarManager.h"
#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Calendar/CalendarDetail.h"
#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarListItem.h"
#include "app/Interface/Calendar/CalendarListSections.h"
#include "app/Interface/Calendar/CalendarPanelState.h"
#include "app/Interface/Calendar/CalendarTemplates.h"
#include "app/Interface/Calendar/CalendarViewParts.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "astronomy/AstroDate.h"
#include "common/Analytics/Analytics.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/Sharing.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

namespace Morvane::Noctilo::Calendar {

namespace {

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

// Null when there is no instance, so each use tests the pointer or falls back to an empty result.
CalendarManager* Reminders() { return CalendarManager::HasInstance() ? CalendarManager::Instance() : nullptr; }

NotificationScript* Notifications() {
    return NotificationScript::HasInstance() ? NotificationScript::Instance() : nullptr;
}

// A hook, when set, decides alone; without one, a missing notification script counts as not
// registered.
bool Registered() {
    if (auto& hook = CalendarPanel::Hooks().isRegisteredNotifications) return hook();
    auto* n = Notifications();
    return n && n->IsRegisteredNotifications();
}

} // namespace

// One set of hooks shared by all panels, created on first use. The reference is mutable, so a hook
// set later takes effect at the next call that reads it.
CalendarPanel::Outside& CalendarPanel::Hooks() {
    static Outside hooks;
    return hooks;
}

void CalendarPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CalendarPanel>("Morvane.Noctilo.Calendar.CalendarPanel")
        .Inherit<Interface::Panel>();
    Engine::ComponentRegistry::Register<CalendarList>("Morvane.Noctilo.Calendar.CalendarList")
        .Inherit<Interface::ListControl>();
    Engine::ComponentRegistry::Register<CalendarListItem>("Morvane.Noctilo.Calendar.CalendarListItem")
        .Inherit<Interface::ListItem>();
    Engine::ComponentRegistry::Register<CalendarDetail>("Morvane.Noctilo.Calendar.CalendarDetail")
        .Inherit<Interface::Control>();
    Engine::ComponentRegistry::Register<CalendarDetailBanner>("Morvane.Noctilo.Calendar.CalendarDetailBanner")
        .Inherit<Interface::ListControl>();
    CalendarTemplates::Register();
}

// False means nothing was opened and the reason is logged. True means the state was handed to the
// navigation manager, not that the event was found; that search happens later in OpenCustomItem.
bool CalendarPanel::Open(const std::optional<std::string>& idToOpen, bool isExternalLaunch) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("CalendarPanel.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("CalendarPanel.Open: no template ") + kTemplatePath);
        return false;
    }
    manager->SetPanelTemplate<CalendarPanel>(original);
    manager->Open(std::make_shared<CalendarPanelState>(idToOpen, isExternalLaunch));
    return true;
}

// Falls back to UTC when there is no time provider, so a date can still be formatted.
const Astronomy::AstronomyTimeZoneInfo& CalendarPanel::Zone() const {
    return _timeProvider ? _timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

// Subscriptions to services are kept by id, because their handlers capture this panel as a raw
// pointer and OnDestroy has to remove them.
void CalendarPanel::Awake() {
    Navigation::NavigationPanel::Awake();
    if (auto* reminders = Reminders())
        notificationsSubscription_ =
            reminders->CalendarNotificationsReceived.Subscribe([this] { UpdateListNotifications(); });
    if (auto* notifications = Notifications())
        permissionSubscription_ = notifications->OnRegisterNotificationStateChanged.Subscribe([this] {
            // A permission change refreshes the list only while tab "1" is selected; the other two
            // subscriptions refresh it on either tab.
            if (SelectedTab() == "1") UpdateListNotifications();
        });
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    if (_locationProvider)
        locationSubscription_ = _locationProvider->CurrentLocationChanged().Subscribe(
            [this](LocationService::LocationPtr) { UpdateListNotifications(); });
    // SwitchTab acts only on a difference from this value, so it has to hold the starting tab
    // before the first call.
    _prevTab = SelectedTab();
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    _calendarDataProvider = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    _dataFormatter = std::make_unique<Sky::SkyCalculator::DataFormatter>(
        ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>());
    // DisableControls does the work at the end of a slide in both directions, which is why even an
    // immediate open or close starts an animation.
    _shiftAnimation.OnFinish = [this] { DisableControls(); };
    _openItemTimer.OnFinish = [this] { OnOpenTimerFinished(); };

    if (_bar) {
        _bar->ForceInit();
        if (auto* back = _bar->GetLeftControl<Interface::Button>("BackButton"))
            back->OnButtonClick.Subscribe([this](Interface::Button*) { OnBackButtonClick(); });
        // The title is also the button that scrolls back to the panel's day.
        auto* title = _bar->GetCenterControl<Interface::SpriteText>("Title");
        // When the bar has a title button, the text inside that button replaces the separate title
        // found above as the one to be set.
        if (auto* button = _bar->GetCenterControl<Interface::Button>("Button")) {
            button->OnButtonClick.Subscribe([this](Interface::Button*) { OnTitleClick(); });
            if (auto* node = button->sceneObject()->Find("Title")) title = node->GetComponent<Interface::SpriteText>();
        }
        if (title) title->Text(Localization::Localize("CALENDAR_PANEL_TITLE", "main"));
        _resetButton = _bar->GetRightControl<Interface::Button>("ResetButtonDisabled");
        if (_resetButton)
            _resetButton->OnButtonClick.Subscribe([this](Interface::Button*) {
                if (resetEnabled_) OnResetButtonClick();
            });
        // Starts disabled; the list's visibility callback set below enables it when the nearest
        // date goes out of view.
        SetResetButtonEnabled(false);
    }
    if (_list) {
        Events events;
        if (_calendarDataProvider) events = _calendarDataProvider->GetEvents();
        Events reminders;
        if (auto& hook = Hooks().getNotificationEvents) reminders = hook();
        else if (auto* manager = Reminders()) reminders = manager->GetNotificationEvents();
        _list->Init(std::move(events), std::move(reminders), true);
        // False means the event is not reopened on return; the detail's sky button passes true to
        // the same handler, which stores the id for that.
        _list->OnSelectItem = [this](const CalendarEvent& e) { OnSelectItem(e, false); };
        _list->OnOpenItem = [this](const CalendarEvent& e) { OnOpenItem(e); };
        _list->GetEventObjectNames = [this](const CalendarEvent& e) { return GetEventObjectNames(e); };
        _list->OnNearestDateVisibilityChanged = [this](bool visible) { SetResetButtonEnabled(!visible); };
    }
    if (_detail) {
        // Close leaves for the main screen at once, while back first closes the detail if it was
        // opened from the list.
        _detail->CloseClick = [this] { OnClosePanel(); };
        _detail->BackClick = [this] { OnBackButtonClick(); };
        _detail->ShareClick = [this](const CalendarEvent& e) { OnShareClick(e); };
        _detail->InSkyClick([this](const CalendarEvent& e) { OnSelectItem(e, true); });
        _detail->NotificationClick([this](const CalendarEvent& e) { return OnNotificationClick(e); });
        _detail->GetEventObjectNames([this](const CalendarEvent& e) { return GetEventObjectNames(e); });
        // The detail stays inactive until OpenItem needs it, and DisableControls returns it to
        // this state after closing.
        _detail->sceneObject()->SetActive(false);
    }
    if (_tab)
        _tab->OnElementSelected.Subscribe([this](Interface::TabControl*, Interface::Button*) {
            // A tab chosen during a slide does not reach the list here. As _prevTab is left
            // unchanged too, the next SwitchTab, such as the one in WillOpen, still sees the
            // difference.
            if (!IsSliding()) SwitchTab();
        });
    Restyle(sceneObject());
}

void CalendarPanel::OnDestroy() {
    // The services are looked up again, since an instance present in Awake may be gone by now.
    if (notificationsSubscription_ >= 0)
        if (auto* reminders = Reminders())
            reminders->CalendarNotificationsReceived.Unsubscribe(notificationsSubscription_);
    if (permissionSubscription_ >= 0)
        if (auto* notifications = Notifications())
            notifications->OnRegisterNotificationStateChanged.Unsubscribe(permissionSubscription_);
    // The stored pointer is used only if it is still the registered provider; the comparison comes
    // before the call through it, so a replaced provider is not touched.
    if (_locationProvider && locationSubscription_ >= 0 &&
        ServiceInitializer::Instance<Sky::ILocationProvider>() == _locationProvider)
        _locationProvider->CurrentLocationChanged().Unsubscribe(locationSubscription_);
    if (shareSubscription_ >= 0 && Sharing::HasInstance())
        Sharing::Instance().SharingActivityFinished.Unsubscribe(shareSubscription_);
    notificationsSubscription_ = permissionSubscription_ = locationSubscription_ = shareSubscription_ = -1;
    Navigation::NavigationPanel::OnDestroy();
}

void CalendarPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    auto calendar = std::dynamic_pointer_cast<CalendarPanelState>(state);
    // The cast also gives null for a null state, so both cases end here with the previous state
    // kept.
    if (!calendar) {
        Engine::Debug::LogError("CalendarPanel.SetState: not a calendar state");
        return;
    }
    _state = calendar;
    if (_list) _list->SetState(calendar->CurrentJd());
    // Stays set until an event is selected and the panel minimized. A WillOpen after that, with no
    // new SetState in between, leaves the list where the user had scrolled it.
    _needResetScroll = true;
    Navigation::NavigationPanel::SetState(std::move(state), std::move(ready));
}

// Without a tab control the answer is "0", the tab SwitchTab treats as the events tab.
std::string CalendarPanel::SelectedTab() const { return _tab ? _tab->Selected : std::string("0"); }

// The order matters: SwitchTab reads the selection made just before it, the scroll is reset on the
// list of that tab, and the requested item opens last, over a list that is ready.
void CalendarPanel::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    const std::string tab = _state && _state->TabName && !_state->TabName->empty() ? *_state->TabName : "0";
    if (_tab) _tab->SelectElement(tab, true);
    SwitchTab();
    if (_needResetScroll) ResetScroll(false);
    OpenByState();
}

void CalendarPanel::DidClose() {
    Engine::Resources::UnloadUnusedAssets();
    // Ends a wait begun by OpenCustomItem, so it does not carry on into the next opening.
    _openItemTimer.StopAnimation();
    Navigation::NavigationPanel::DidClose();
}

// Plays the click itself, unlike OnBackButtonClick, which otherwise does the same.
void CalendarPanel::OnBackButtonPressed() {
    if (IsSliding()) return;
    PlayClick();
    Back();
}

void CalendarPanel::OnBackButtonClick() {
    if (IsSliding()) return;
    Back();
}

void CalendarPanel::Back() {
    // An item opened from the list closes back to the list. In a custom opening the detail is the
    // entry point, so back leaves the whole panel even with an item open.
    const bool custom = _state && _state->IsCustomOpening;
    if (!custom && IsItemOpened()) {
        CloseItem(false);
        return;
    }
    if (auto& hook = Hooks().back) hook();
    else if (auto* manager = Manager()) manager->Back(nullptr, std::nullopt);
    else Close();
}

void CalendarPanel::OnClosePanel() {
    if (IsSliding()) return;
    if (auto& hook = Hooks().backToMainScreen) hook();
    else if (auto* manager = Manager()) manager->BackToMainScreen(std::nullopt);
}

void CalendarPanel::SwitchTab() {
    const std::string selected = SelectedTab();
    // Selecting the current tab again is ignored, so the list is not switched to what it already
    // shows.
    if (selected == _prevTab) return;
    _prevTab = selected;
    if (_list) _list->SwitchTab(selected == "0");
}

void CalendarPanel::ResetScroll(bool animated) {
    if (_list) _list->ResetScroll(animated);
    // The button is disabled at once rather than when the scroll ends; a later visibility callback
    // from the list can enable it again.
    SetResetButtonEnabled(false);
}

void CalendarPanel::SetResetButtonEnabled(bool enabled) {
    // Stored even when the bar has no such button, as the tap handler reads this flag and not the
    // look.
    resetEnabled_ = enabled;
    if (!_resetButton) return;
    // The disabled look is the button's "disabled" child; taps on it are ignored above.
    if (auto* on = _resetButton->sceneObject()->Find("enabled")) on->SetActive(enabled);
    if (auto* off = _resetButton->sceneObject()->Find("disabled")) off->SetActive(!enabled);
}

std::string CalendarPanel::GetEventObjectNames(const CalendarEvent& e) const {
    return _dataFormatter ? EventObjectNames(e, *_dataFormatter) : std::string();
}

void CalendarPanel::OpenByState() {
    if (!_state) return;
    // The requested event is already on screen, so the request is used up without closing and
    // sliding in the same detail again.
    if (_state->IdToOpen && _detail && IsItemOpened() && _detail->CurrentEventId() == _state->IdToOpen) {
        _state->IdToOpen.reset();
        return;
    }
    // Any other open item is closed without animation first. If the state asks for no item, this
    // returns the panel to its list.
    if (IsItemOpened()) CloseItem(true);
    if (_state->IdToOpen) OpenCustomItem();
}

// IdToOpen has to hold a value here; OpenByState, the only caller, checks it.
void CalendarPanel::OpenCustomItem() {
    const std::string id = *_state->IdToOpen;
    std::optional<CalendarEvent> found;
    if (_calendarDataProvider)
        for (auto& e : _calendarDataProvider->GetEvents())
            if (e.Id() == id) {
                found = std::move(e);
                break;
            }
    if (found) {
        OpenItem(*found, true);
    } else if (_state->IsExternalLaunch) {
        // A calendar update within the wait may still bring it.
        _openItemTimer.StartAnimation(1.0f, 0.0f, MathLib::Curve::NonLinear, kOpenItemWait);
        // Leaves before the request is cleared, because OnOpenTimerFinished needs the id for its
        // second try.
        return;
    } else {
        Engine::Debug::LogError("CalendarPanel.OpenCustomItem: no event " + id);
    }
    // Cleared after OpenItem, which passes IsExternalLaunch on to the detail. Without clearing the
    // id, the next WillOpen would open the same event again.
    _state->IdToOpen.reset();
    _state->IsExternalLaunch = false;
}

void CalendarPanel::OnOpenTimerFinished() {
    if (!_state) return;
    // Cleared before the retry, so a second miss takes the error branch instead of starting
    // another wait. There is thus at most one wait per request.
    _state->IsExternalLaunch = false;
    OpenByState();
}

void CalendarPanel::OnOpenItem(const CalendarEvent& e) {
    if (IsSliding()) return;
    OpenItem(e, false);
}

void CalendarPanel::OpenItem(const CalendarEvent& e, bool immediate) {
    if (!_detail) return;
    // Three outcomes: empty when no reminder can be added for the event, false when one can be but
    // is not active, true when it is set and notifications are registered.
    std::optional<bool> state;
    auto& hooks = Hooks();
    auto* manager = Reminders();
    const bool canAdd =
        hooks.canAddNotification ? hooks.canAddNotification(e) : manager && manager->CanAddNotification(e);
    if (canAdd) {
        const bool has = hooks.hasNotification ? hooks.hasNotification(e) : manager && manager->HasNotification(e);
        // A stored reminder counts as off while notifications are not registered, matching
        // OnNotificationClick, which then asks for permission instead of removing it.
        state = has && Registered();
    }
    _detail->sceneObject()->SetActive(true);
    _detail->Init(e, state, _state && _state->IsExternalLaunch);
    if (immediate) {
        // Sets the final position now; the animation from 1 to 1 with no duration is there for its
        // finish handler, which hides the list controls.
        Shift(1);
        _shiftAnimation.StartAnimation(1.0f, 1.0f, animationCurve, 0);
    } else {
        // Starts from the present shift and not from 0, so the slide continues from wherever the
        // panel is.
        _shiftAnimation.StartAnimation(1.0f, Shift(), animationCurve, _openingTime);
    }
}

// The list, bar and tabs were switched off once the detail covered them, so they have to be active
// again before the slide uncovers them. The detail itself stays active until DisableControls runs
// at the end.
void CalendarPanel::CloseItem(bool immediate) {
    for (Interface::Control* c : {static_cast<Interface::Control*>(_list), static_cast<Interface::Control*>(_bar),
                                  static_cast<Interface::Control*>(_tab)})
        if (c) c->sceneObject()->SetActive(true);
    if (_feedContent) _feedContent->sceneObject()->SetActive(true);
    if (immediate) {
        Shift(0);
        _shiftAnimation.StartAnimation(0.0f, 0.0f, animationCurve, 0);
    } else {
        _shiftAnimation.StartAnimation(0.0f, Shift(), animationCurve, _openingTime);
    }
}

void CalendarPanel::DisableControls() {
    // Pins the shift to the exact target, 0 or 1. The comparison below and the one in IsItemOpened
    // test for exactly 0 and rely on this.
    Shift(_shiftAnimation.target);
    if (Shift() == 0) {
        if (_detail) {
            _detail->InfoClosed();
            _detail->sceneObject()->SetActive(false);
        }
        return;
    }
    // The detail now fills the panel, so the controls it covers are switched off until CloseItem.
    for (Interface::Control* c : {static_cast<Interface::Control*>(_list), static_cast<Interface::Control*>(_bar),
                                  static_cast<Interface::Control*>(_tab)})
        if (c) c->sceneObject()->SetActive(false);
}

float CalendarPanel::Shift() const { return shift_; }

// The list moves out by the same share by which the detail moves in. At a width of 400 and s =
// 0.25 the feed borders become -100 and 100 and the detail's 300 and -300; at s = 1 the detail's
// are 0.
void CalendarPanel::Shift(float s) {
    shift_ = s;
    const float w = get_size(true).x;
    if (_feedContent) {
        _feedContent->BorderMin.x = -s * w;
        _feedContent->BorderMax.x = s * w;
    }
    if (_detail) {
        _detail->BorderMin.x = (1 - s) * w;
        _detail->BorderMax.x = -(1 - s) * w;
    }
}

// Also true during a slide once the shift has left 0, so an item that is still closing counts as
// open.
bool CalendarPanel::IsItemOpened() const { return shift_ != 0; }

void CalendarPanel::OnLayout() {
    NavigationPanel::OnLayout();
    const float dt = Engine::Time::deltaTime();
    // The two tabs share the row.
    if (_tab) {
        // Recomputed on each layout, so the tabs follow a change of width: a control 800 wide
        // gives each tab 400.
        const float half = _tab->get_size(true).x / 2;
        for (auto& [name, box] : _tab->elements)
            if (box) box->DesignSize.x = half;
    }
    // At rest the borders follow a new width.
    Shift(_shiftAnimation.Processing() ? _shiftAnimation.Update(dt) : shift_);
    // The wait advances here, after the shift has been applied, so its finish handler may start a
    // new slide without this layout overwriting it.
    if (_openItemTimer.Processing()) _openItemTimer.Update(dt);
}

void CalendarPanel::UpdateAppearanceProgress(float progress) { PanelExtensions::UpDownAppearance(this, progress); }

void CalendarPanel::OnSelectItem(const CalendarEvent& e, bool details) {
    auto& select = Hooks().selectEvent;
    // There is no fallback for this hook: without it a selection does nothing.
    if (IsSliding() || !select) return;
    Engine::Ref<CalendarPanel> self = this;
    // The id is copied because the callbacks below may run after the event reference has ended.
    // The panel reference is tested there for the same reason.
    const std::optional<std::string> id = e.Id();
    select(e, [self, details, id](std::function<void()> done) {
        auto finish = [self, details, id, done] {
            // Written only once the panel is minimized, so the slide out does not see the changed
            // state. On return, OpenByState uses the id to keep or reopen the detail, or closes it
            // when there is none.
            if (self && self->_state) {
                self->_state->IdToOpen = details ? id : std::nullopt;
                self->_state->TabName = self->SelectedTab();
                self->_needResetScroll = false;
            }
            if (done) done();
        };
        if (auto& minimize = Hooks().minimizeTopPanel) minimize(finish);
        else if (auto* manager = Manager()) manager->MinimizeTopPanel([finish](bool) { finish(); });
        else finish();
    });
}

// Returns whether the reminder is set after the click: one that existed is cancelled and gives
// false, a new one gives true. Without registration nothing is added, the user is asked for
// permission, and the answer is false.
bool CalendarPanel::OnNotificationClick(const CalendarEvent& e) {
    auto& hooks = Hooks();
    auto* manager = Reminders();
    if (Registered()) {
        const bool has = hooks.hasNotification ? hooks.hasNotification(e) : manager && manager->HasNotification(e);
        if (has) {
            if (hooks.cancelNotification) hooks.cancelNotification(e);
            else if (manager) manager->CancelNotification(e);
        } else {
            if (hooks.addNotification) hooks.addNotification(e);
            else if (manager) manager->AddNotification(e);
        }
        UpdateListNotifications();
        // Passes `has` as it was before the click, so true here means the reminder has just been
        // removed.
        if (hooks.updateUserNotificationState) hooks.updateUserNotificationState(e, has);
        else if (manager) manager->UpdateUserNotificationState(e, has);
        return !has;
    }
    AskForPermission();
    return false;
}

void CalendarPanel::AskForPermission() {
    // Captures nothing and looks up the hooks and scripts when it runs, so a late answer does not
    // depend on this panel still existing.
    auto answer = [](const std::string& button) {
        if (button != "ButtonOk") return;
        auto& hooks = Hooks();
        auto* notifications = Notifications();
        const bool asked = hooks.isAskedForRegistration ? hooks.isAskedForRegistration()
                                                        : notifications && notifications->IsAskedForRegistration();
        // The first consent starts the registration. Once that has been asked for, the only step
        // left is the system settings, and if they cannot be opened the answer ends without
        // effect.
        if (!asked) {
            Metrics::Analytics::LogEvent(
                "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsRegister"}, {"Status", "Calendar"}});
            if (hooks.registerForNotifications) hooks.registerForNotifications();
            else if (notifications) notifications->RegisterForNotifications();
            return;
        }
        const bool canOpen =
            hooks.canOpenSettings ? hooks.canOpenSettings() : OpenURLManager::Instance()->CanOpenSettings();
        if (!canOpen) return;
        Metrics::Analytics::LogEvent(
            "Settings", Metrics::AnalyticsParameters{{"Id", "NotificationsSettings"}, {"Status", "Calendar"}});
        if (hooks.openSettings) hooks.openSettings();
        else OpenURLManager::Instance()->OpenSettings();
    };
    if (auto& hook = Hooks().requestNotificationPermission) hook(answer);
    else if (auto* alerts = ServiceInitializer::Instance<Alerts::AlertController>())
        alerts->RequestNotificationPermission(answer);
}

void CalendarPanel::UpdateListNotifications() {
    // Reached from several service events as well as from a click; each time the whole set of
    // reminders is fetched anew, so no single change has to be tracked.
    if (!_list) return;
    Events reminders;
    if (auto& hook = Hooks().getNotificationEvents) reminders = hook();
    else if (auto* manager = Reminders()) reminders = manager->GetNotificationEvents();
    _list->UpdateNotificationEvents(std::move(reminders));
}

void CalendarPanel::OnShareClick(const CalendarEvent& e) {
    if (IsSliding()) return;
    using DateFormatter = Sky::Formatters::AstroDateFormatter;
    const Astronomy::AstroDate start(e.StartDate, Zone());
    // The object part brings its own ": ", so a type name and one object join as "Type: Object";
    // for an event without named objects the type name stands alone.
    const std::string name =
        Sky::SkyCalculator::DataFormatter::FormatEventTypeName(&e, false).value_or("") + GetEventObjectNames(e);
    std::string message =
        ProductNameIdentifier::ReplaceAppName(Localization::Localize("CALENDAR_SHARING_MESSAGE", "main"));
    message = ReplaceText(message, "%{RT_NAME}", name);
    message = ReplaceText(message, "%{RT_DATE}", DateFormatter::FormatDate(start, DateFormatter::Style::Long));
    message = ReplaceText(message, "%{RT_TIME}", DateFormatter::FormatTime(start, DateFormatter::Style::Short));
    const std::string subject =
        ProductNameIdentifier::ReplaceAppName(Localization::Localize("CALENDAR_SHARING_SUBJECT", "main"));
    // Kept as a copy, since the sharing result arrives later and is logged with the id of this
    // event.
    _sharingEvent = e;
    if (auto& hook = Hooks().share) {
        hook(message, subject);
        // With the hook set there is no subscription, so the result of the share is not logged
        // here.
        return;
    }
    auto& sharing = Sharing::Instance();
    // A new share replaces the handler of one that has not finished, so a single result is not
    // logged twice.
    if (shareSubscription_ >= 0) sharing.SharingActivityFinished.Unsubscribe(shareSubscription_);
    shareSubscription_ = sharing.SharingActivityFinished.Subscribe([this](Sharing::SharingResult result, std::string) {
        if (result == Sharing::SharingResult::Success && _sharingEvent)
            Metrics::Analytics::LogEvent("Calendar", "EventShare",
                                         Metrics::AnalyticsParameters{{"Id", _sharingEvent->Id().value_or("")}});
        _sharingEvent.reset();
        // Unsubscribed after the event has run its handlers.
        const int id = shareSubscription_;
        // Cleared before the unsubscribe, so that OnDestroy and the next share find no
        // subscription left to remove.
        shareSubscription_ = -1;
        if (Sharing::HasInstance()) Sharing::Instance().SharingActivityFinished.Unsubscribe(id);
    });
    sharing.ShareActivity(message, subject, Interface::Share::ShareProvider::GetSharingMessageLink(),
                          Interface::Share::ShareProvider::GetSharingMessageTag(), "", "text/plain");
}

} // namespace Morvane::Noctilo::Calendar
