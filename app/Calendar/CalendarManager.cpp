/*
 * Stands between the screens and the calendar service: calls go down to the service if there is
 * one, and its two events are raised again here, so listeners stay subscribed when the service is
 * replaced. A settings change leads to a reschedule, at once or after a delay that merges quick
 * changes. It also starts the computation of the widget's day files and repeats it when the day
 * changes. The subscriptions capture this object, so OnDestroy has to undo them before it goes
 * away.
 */
#include "app/Calendar/CalendarManager.h"

#include "app/Calendar/BaseCalendarService.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Calendar/WidgetAndWatch.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IUpdateManager.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

#include <utility>

namespace Morvane::Noctilo::Calendar {

CalendarManager::CalendarManager() {
    // The service gets a function and not the settings themselves, because they are loaded later
    // and may be replaced; each request then reads the current ones, or null before loading.
    Service(std::make_shared<BaseCalendarService>([this] { return settings_.get(); }));
}

CalendarManager::~CalendarManager() = default;

void CalendarManager::Service(std::shared_ptr<ICalendarService> service) {
    // Must come before the assignment: the subscription numbers belong to the old service and mean
    // nothing to the new one.
    Unsubscribe();
    service_ = std::move(service);
    if (!service_) return;
    eventsSubscription_ = service_->DovUzevavaEventsReceived.Subscribe(
        [this](const std::vector<CalendarEvent>& events, double localNightJd) {
            if (DovUzevavaEventsReceived.HasListeners()) DovUzevavaEventsReceived.Raise(events, localNightJd);
        });
    notificationsSubscription_ = service_->CalendarNotificationsReceived.Subscribe([this] {
        if (CalendarNotificationsReceived.HasListeners()) CalendarNotificationsReceived.Raise();
    });
}

void CalendarManager::Unsubscribe() {
    if (!service_) return;
    service_->DovUzevavaEventsReceived.Unsubscribe(eventsSubscription_);
    service_->CalendarNotificationsReceived.Unsubscribe(notificationsSubscription_);
    // Zero marks no subscription, so the old numbers are not used again.
    eventsSubscription_ = notificationsSubscription_ = 0;
}

void CalendarManager::OnDestroy() {
    if (skyTearingDownSubscription_) DezOdir::TearingDown().Unsubscribe(skyTearingDownSubscription_);
    skyTearingDownSubscription_ = 0;
    // Waits for a running computation to end before the rest is taken down.
    TodayDataHelper::WidgetAndWatch::CancelAndWait();
    // The remembered pointer is used only if the same manager is still registered, as it may have
    // been destroyed first. The handler is built from the same object, method and name as at
    // subscription, so that it can be matched.
    if (updateManager_ && ServiceInitializer::Instance<Service::IUpdateManager>() == updateManager_)
        updateManager_->Unsubscribe(Service::UpdateEvent::DayPassed,
                                    Service::RequestUpdateEventHandler::Of(this, &CalendarManager::UpdateWidgetData,
                                                                           "CalendarManager.UpdateWidgetData"));
    updateManager_ = nullptr;
    Settings(nullptr);
    Unsubscribe();
    Singleton<CalendarManager>::OnDestroy();
}

// Moves the subscription from the old settings to the new ones; null just detaches, which is how
// OnDestroy uses it.
void CalendarManager::Settings(std::shared_ptr<CalendarSettings> settings) {
    if (settings_) settings_->SettingsUpdated.Unsubscribe(settingsSubscription_);
    settingsSubscription_ = 0;
    settings_ = std::move(settings);
    if (settings_)
        settingsSubscription_ = settings_->SettingsUpdated.Subscribe(
            [this](bool immediately) { UpdateCalendarNotifications(immediately); });
}

CalendarSettings* CalendarManager::LoadSettings() {
    auto* manager = Instance();
    if (!manager) return nullptr;
    // Created on the first call and shared after that. Going through Settings also subscribes to
    // their changes, which a plain assignment would miss.
    if (!manager->settings_) manager->Settings(std::make_shared<CalendarSettings>(States::ContainerName));
    return manager->settings_.get();
}

void CalendarManager::UpdateCalendarNotifications(bool immediately) {
    // A waiting update is dropped on each call, so several quick changes end in one reschedule,
    // WaitPeriod after the last. An immediate call drops it too, since its own request already
    // covers the change.
    if (notificationUpdateRoutine_) {
        StopRoutine(*notificationUpdateRoutine_);
        notificationUpdateRoutine_.reset();
    }
    if (immediately) {
        if (service_) service_->RequestCalendarNotifications();
        return;
    }
    notificationUpdateRoutine_ = StartRoutine(DelayedUpdate());
}

Engine::Routine CalendarManager::DelayedUpdate() {
    co_await Engine::WaitForSeconds(WaitPeriod);
    // Cleared once the wait is over, so a later call does not try to stop a routine that is past
    // its delay.
    notificationUpdateRoutine_.reset();
    if (service_) service_->RequestCalendarNotifications();
}

void CalendarManager::UpdateWidgetData() {
    // Subscribes on the first call that finds an update manager, and just once, as this method is
    // also the handler that runs on each new day.
    if (!updateManager_) {
        updateManager_ = ServiceInitializer::Instance<Service::IUpdateManager>();
        if (updateManager_)
            updateManager_->Subscribe(Service::UpdateEvent::DayPassed,
                                      Service::RequestUpdateEventHandler::Of(this, &CalendarManager::UpdateWidgetData,
                                                                             "CalendarManager.UpdateWidgetData"));
    }
    // The files are computed from the sky's object records and written with its
    // information service: a run must not outlive them.
    if (!skyTearingDownSubscription_)
        skyTearingDownSubscription_ =
            DezOdir::TearingDown().Subscribe([] { TodayDataHelper::WidgetAndWatch::CancelAndWait(); });
    // Before the sky has supplied its time zone source, the day is counted in UTC.
    const auto& zone =
        TodayDataHelper::SkyTimeZone() ? TodayDataHelper::SkyTimeZone()() : Astronomy::AstronomyTimeZoneInfo::Utc();
    const double today = Astronomy::TimeUtils::StartOfDay(Astronomy::TimeUtils::GetNowJD(), zone);
    TodayDataHelper::WidgetAndWatch::UpdateDataAsync(
        today, WidgetDataDays, ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>(), &zone, [](bool ok) {
            if (!ok) Engine::Debug::LogWarning("CalendarManager.UpdateWidgetData: the day files are not complete");
        });
}

void CalendarManager::RequestDovUzevavaEvents(double localNightJd) {
    // Without a service nothing is raised, so a listener gets no answer, not an empty list.
    if (service_) service_->RequestDovUzevavaEvents(localNightJd);
}

bool CalendarManager::HasNotification(const CalendarEvent& event) {
    return service_ ? service_->HasNotification(event) : false;
}

bool CalendarManager::CanAddNotification(const CalendarEvent& event) {
    return service_ ? service_->CanAddNotification(event) : false;
}

void CalendarManager::AddNotification(const CalendarEvent& event) {
    if (service_) service_->AddNotification(event);
}

void CalendarManager::CancelNotification(const CalendarEvent& event) {
    if (service_) service_->CancelNotification(event);
}

void CalendarManager::UpdateUserNotificationState(const CalendarEvent& event, bool hasNotification) {
    if (service_) service_->UpdateUserNotificationState(event, hasNotification);
}

std::optional<std::vector<CalendarManager::CalendarEvent>> CalendarManager::GetNotificationEvents() {
    // No value means there is no service, while an empty list means the service found no reminders
    // to show.
    if (!service_) return std::nullopt;
    return service_->GetNotificationEvents();
}

} // namespace Morvane::Noctilo::Calendar
