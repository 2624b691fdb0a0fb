/*
 * Serves two kinds of request with one shape: a day summary is built and updated, a pool thread
 * selects events from it, and the dispatcher brings the result back to the service if it still
 * exists. The night request ends in a filtered list for listeners; the reschedule ends in a new
 * set of reminders that takes the place of the scheduled calendar ones. Single-event calls work
 * directly against the notification script's schedule. A reminder made here carries its event as
 * JSON, and the id read back from it links the schedule, the calendar's events and the user's
 * stored choices.
 */
#include "app/Calendar/BaseCalendarService.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "app/Calendar/CalendarSettings.h"
#include "app/Calendar/TodayDataHelper.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/NotificationScript.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

namespace Morvane::Noctilo::Calendar {

using Astronomy::AstroDate;
using Astronomy::AstronomyTimeZoneInfo;
using Astronomy::TimeUtils;
using Sky::SkyCalculator::CalendarEventObject;
using Sky::SkyCalculator::CalendarEventType;
using Sky::SkyCalculator::DataFormatter;
using Sky::SkyCalculator::TodayData;
using Sky::SkyCalculator::TodaySpecialEventsCalculator;

namespace {
// The nearest sunset before a date, from the summary's own calculator.
double SearchSunSetBefore(TodayData& todayData, double jdUtc) {
    // The search date is moved back one day, and the set half of the rise and set pair is the
    // answer.
    return todayData.GetCalculator().CalcRiseSetTime(CalendarEventObject::Sun, jdUtc - 1, false).second;
}

// Read from the pool's sunsets where it found them, else searched for here.
DataFormatter::SunSetBefore SunSetBefore(TodayData& todayData, const BaseCalendarService::SunSets* sunSets = nullptr) {
    // The returned function refers to the summary and the table without owning them, so both must
    // outlive it; the callers pass it straight to EventFireJd.
    return [&todayData, sunSets](double jdUtc) {
        if (sunSets) {
            const auto found = std::lower_bound(sunSets->begin(), sunSets->end(), jdUtc,
                                                [](const auto& entry, double date) { return entry.first < date; });
            // Dates must match exactly, which holds when the formatter asks with the value
            // SunSetAskedFor gave. A near miss, or a call without a table, costs a fresh search
            // and does not return another date's sunset.
            if (found != sunSets->end() && found->first == jdUtc) return found->second;
        }
        return SearchSunSetBefore(todayData, jdUtc);
    };
}

// Callers run this before they ask for a fire time, so a reschedule, CanAddNotification and
// AddNotification all work from the same hours and lead time.
void Prepare(DataFormatter& formatter, const BaseCalendarService::FireTimes& times) {
    formatter.MorningFireTime(times.morning);
    formatter.EveningFireTime(times.evening);
    formatter.ShortTimeDelay(times.shortTimeDelay);
}

std::optional<bool> ParseBool(std::string text) {
    // Lowercases the function's own copy, so "True" and "TRUE" both parse. The unsigned char
    // parameter matters: std::tolower is undefined for negative char values. Nothing is trimmed
    // and numbers are not accepted, so "1" gives no value.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

bool IsDeepSkyAboveHorizon(const Sky::SkyCalculator::CalendarEvent& event) {
    if (event.Type != CalendarEventType::AboveHorizon || !event.Objects) return false;
    // One deep-sky object among several is enough for the whole event to count.
    return std::any_of(event.Objects->begin(), event.Objects->end(),
                       [](const CalendarEventObject& o) { return o.Type() == Sky::SkyObjectType::DeepSpace; });
}
} // namespace

BaseCalendarService::BaseCalendarService(SettingsSource settings) : settings_(std::move(settings)) {}

BaseCalendarService::~BaseCalendarService() = default;

BaseCalendarService::FireTimes BaseCalendarService::FireTimesOf(const CalendarSettings* settings) {
    // Single precision, as the hours are stored: -2 gives 79200 s, 22:00.
    const float morning = settings ? settings->DoNotDisturbMorningHour() : CalendarSettings::DefaultMorningHour;
    const float evening = settings ? settings->DoNotDisturbEveningHour() : CalendarSettings::DefaultEveningHour;
    // The setting is in minutes but the default is in hours, hence the factor of 60 here; a
    // default of 0.5 would give 30 minutes and, below, 1800 seconds.
    const int minutes =
        settings ? settings->ShortTimeDelay() : static_cast<int>(CalendarSettings::DefaultShortTimeDelay * 60.0f);
    FireTimes times;
    times.morning = morning * 3600.0f;
    // The evening hour counts from the following midnight, so 24 is added to get the time of day;
    // the morning hour is used as it is, and 7 gives 25200 s.
    times.evening = (evening + 24.0f) * 3600.0f;
    times.shortTimeDelay = minutes * 60.0;
    return times;
}

// Copies plain values, so the pool thread does not touch the settings object, and a change made
// while a reschedule runs counts from the next one.
BaseCalendarService::NotificationSettings BaseCalendarService::NotificationSettingsOf(const CalendarSettings* current) {
    NotificationSettings settings;
    settings.isCalendarOn = current ? current->IsCalendarOn() : CalendarSettings::DefaultIsCalendarOn;
    settings.isISSOn = current ? current->IsISSOn() : CalendarSettings::DefaultIsISSOn;
    settings.isDoNotDisturbOn = current ? current->IsDoNotDisturbOn() : CalendarSettings::DefaultIsDoNotDisturbOn;
    settings.fireTimes = FireTimesOf(current);
    return settings;
}

Sky::ISkyObjectsInfoProvider* BaseCalendarService::InfoProvider() {
    return ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
}

// --- the night list

void BaseCalendarService::RequestDovUzevavaEvents(double localNightJd) {
    auto todayData = TodayDataHelper::CreateTodayData(localNightJd, false);
    // A weak pointer lets the service be destroyed while the request is under way. If no
    // shared_ptr owns the service, this pointer is empty and the request ends without raising
    // anything. The summary, in contrast, is captured as a shared_ptr and stays alive until the
    // work is done.
    std::weak_ptr<BaseCalendarService> weak = weak_from_this();
    TodayDataHelper::UpdateData(todayData, false, [weak, todayData, localNightJd] {
        ThreadPool::QueueUserWorkItem([weak, todayData, localNightJd] {
            Events events;
            if (todayData) {
                TodaySpecialEventsCalculator calculator(todayData);
                events = calculator.SkyTodayEvents();
                // The night's Jupiter for a telescope: its moons' events and the Red Spot's transits.
                if (events) {
                    auto jupiter = calculator.JupiterNightEvents();
                    events->insert(events->end(), std::make_move_iterator(jupiter.begin()),
                                   std::make_move_iterator(jupiter.end()));
                }
            }
            // Kept apart from the events because a missing summary and a summary without events
            // lead to different lists in NightList.
            const bool hasDayData = todayData != nullptr;
            Dispatcher::Add([weak, events = std::move(events), hasDayData, localNightJd] {
                // The locked pointer is held until the handler returns, so a listener that drops
                // its own reference to the service cannot destroy it in the middle of the raise.
                auto self = weak.lock();
                if (!self) return;
                const auto list = NightList(events, hasDayData, localNightJd);
                if (self->DovUzevavaEventsReceived.HasListeners())
                    self->DovUzevavaEventsReceived.Raise(list, localNightJd);
            });
        });
    });
}

std::vector<BaseCalendarService::CalendarEvent> BaseCalendarService::NightList(const Events& events, bool hasDayData,
                                                                               double localNightJd) {
    std::vector<CalendarEvent> result;
    // Without a place there is no night to tell about; an empty answer lets the screen stop waiting.
    if (!hasDayData) return result;
    // No events with day data present is not an empty answer: it falls through to the Sun entry
    // below. For night 2460000.5 that entry runs from 2460000.5 to 2460001.5.
    if (events) {
        // Asked once over the unfiltered list, since the answer depends on the night as a whole; a
        // perigee is then listed only on a supermoon night.
        const bool supermoon = TodaySpecialEventsCalculator::HasSupermoon(&*events);
        for (const auto& event : *events) {
            if (event.Type == CalendarEventType::MoonAtPerigee && !supermoon) continue;
            // This filter comes before the empty check, so a night that holds nothing but deep-sky
            // objects above the horizon also gets the Sun entry.
            if (IsDeepSkyAboveHorizon(event)) continue;
            result.push_back(event);
        }
    }
    // A night with nothing else is a day of the Sun above the horizon.
    if (result.empty())
        result.emplace_back(CalendarEventType::AboveHorizon, localNightJd, localNightJd + 1,
                            std::vector<CalendarEventObject>{CalendarEventObject::Sun});
    return result;
}

// --- rescheduling

void BaseCalendarService::RequestCalendarNotifications() {
    LoadUserNotifications();
    const NotificationSettings settings = NotificationSettingsOf(settings_ ? settings_() : nullptr);
    // Zones handed out by the zone database live for the whole run.
    const AstronomyTimeZoneInfo* zone = &TodayDataHelper::SkyTimeZone()();
    // The day begins at midnight in the sky's time zone, not the device's, and the same zone goes
    // along to the end of the request so that fire times are worked out in it.
    auto todayData = TodayDataHelper::CreateTodayData(TimeUtils::StartOfDay(TimeUtils::GetNowJD(), *zone), true);
    std::weak_ptr<BaseCalendarService> weak = weak_from_this();
    TodayDataHelper::UpdateData(todayData, false, [weak, todayData, settings, zone] {
        ThreadPool::QueueUserWorkItem([weak, todayData, settings, zone] {
            Events candidates;
            SunSets sunSets;
            if (todayData) {
                candidates = TodaySpecialEventsCalculator(todayData).LocalNotificationEvents(true, settings.isISSOn);
                // Must follow the selection, as it reads the fire-time dates of the chosen
                // candidates. Without a summary both results stay empty and the request still
                // completes.
                sunSets = SunSetsOf(candidates, *todayData);
            }
            Dispatcher::Add(
                [weak, todayData, candidates = std::move(candidates), sunSets = std::move(sunSets), settings, zone] {
                    if (auto self = weak.lock())
                        self->FinishCalendarNotifications(todayData, candidates, sunSets, settings, *zone);
                });
        });
    });
}

// Gathers the dates with a placeholder sunset of 0, sorts them, drops duplicates and only then
// searches, so a date shared by several events is searched once: dates 5, 3, 5 become 3, 5 and
// cost two searches. The placeholders must still be equal when duplicates are dropped, because
// whole pairs are compared. Filling in the sunsets leaves the order by date intact, which the
// binary search in SunSetBefore relies on.
BaseCalendarService::SunSets BaseCalendarService::SunSetsOf(const Events& candidates, TodayData& todayData) {
    SunSets sunSets;
    if (!candidates) return sunSets;
    for (const auto& event : *candidates)
        if (const auto jd = DataFormatter::SunSetAskedFor(event)) sunSets.emplace_back(*jd, 0.0);
    std::sort(sunSets.begin(), sunSets.end());
    sunSets.erase(std::unique(sunSets.begin(), sunSets.end()), sunSets.end());
    for (auto& [jd, sunset] : sunSets) sunset = SearchSunSetBefore(todayData, jd);
    return sunSets;
}

void BaseCalendarService::FinishCalendarNotifications(const std::shared_ptr<TodayData>& todayData,
                                                      const Events& candidates, const SunSets& sunSets,
                                                      const NotificationSettings& settings,
                                                      const AstronomyTimeZoneInfo& timeZone) {
    // Also runs when there was no day data; the list then holds just the user's own reminders, and
    // handing it over still replaces what is scheduled. Listeners are told after the hand-over, so
    // they see the new schedule.
    auto notifications = NewNotifications(candidates, todayData.get(), settings, timeZone, sunSets);
    UpdateCalendarNotifications(notifications);
    if (CalendarNotificationsReceived.HasListeners()) CalendarNotificationsReceived.Raise();
}

std::vector<BaseCalendarService::LocalNotification>
BaseCalendarService::NewNotifications(const Events& candidates, TodayData* todayData,
                                      const NotificationSettings& settings, const AstronomyTimeZoneInfo& timeZone,
                                      const SunSets& sunSets) {
    LoadUserNotifications();
    DataFormatter formatter(InfoProvider());
    Prepare(formatter, settings.fireTimes);
    std::vector<LocalNotification> notifications;
    if (candidates && todayData) {
        for (const auto& event : *candidates) {
            const auto& id = event.Id();
            // An event without an id cannot have a stored choice, so it qualifies even with the
            // calendar off. Testing this first also keeps the two choice checks from logging an
            // error for it.
            const bool noId = !id || id->empty();
            // With an id, a stored refusal excludes the event whatever the settings say. Otherwise
            // it needs the calendar switched on, or a stored wish for this very event, which
            // counts even with the calendar off.
            const bool qualifies =
                noId || (!IsCanceledUserNotification(id) && (settings.isCalendarOn || IsScheduledUserNotification(id)));
            if (!qualifies) continue;
            if (auto notification = CreateNotification(event, formatter, *todayData, timeZone, &sunSets))
                notifications.push_back(std::move(*notification));
        }
    }
    // The user's own reminders for events that are no longer candidates stay as they are.
    for (const auto& scheduled : ScheduledCalendarReminders()) {
        // A reminder whose stored event yields no id cannot be matched to a choice, so it is not
        // carried over and goes when the calendar reminders are replaced.
        const std::string id = StoredEventId(scheduled);
        if (id.empty()) continue;
        const bool candidate = candidates && std::any_of(candidates->begin(), candidates->end(),
                                                         [&](const auto& e) { return e.Id() && *e.Id() == id; });
        // A candidate was already decided in the loop above, so keeping its old reminder would
        // duplicate it or bring back one that was refused. Others stay only on a stored wish, with
        // no look at the calendar switch.
        if (candidate || !IsScheduledUserNotification(id)) continue;
        notifications.push_back(scheduled);
    }
    if (settings.isDoNotDisturbOn) {
        // The window is one second wider at each end, so a reminder timed exactly on a quiet
        // hour's edge lies inside it: for hours 7 and -2 the bounds are 25199 s and 79201 s. No
        // result from the filter is read as an empty list.
        auto kept = DataFormatter::FilterByTime(&notifications, settings.fireTimes.morning - 1,
                                                settings.fireTimes.evening + 1, timeZone);
        notifications = kept ? std::move(*kept) : std::vector<LocalNotification>{};
    }
    // Retained reminders come last, so the cut falls on them first.
    if (notifications.size() > static_cast<std::size_t>(NotificationLimit)) notifications.resize(NotificationLimit);
    return notifications;
}

void BaseCalendarService::UpdateCalendarNotifications(std::vector<LocalNotification>& notifications) {
    auto* script = NotificationScript::Instance();
    // Taken from the live schedule just before the swap and limited to calendar reminders, so
    // notifications of other kinds are not in the cancel list.
    const auto cancel = ScheduledCalendarReminders();
    Engine::Debug::Log("BaseCalendarService.UpdateCalendarNotifications CANCEL COUNT " + std::to_string(cancel.size()));
    Engine::Debug::Log("BaseCalendarService.UpdateCalendarNotifications: NEW COUNT " +
                       std::to_string(notifications.size()));
    if (script) script->CancelAndScheduleLocalNotifications(&cancel, &notifications, false);
}

std::optional<BaseCalendarService::LocalNotification>
BaseCalendarService::CreateNotification(const CalendarEvent& event, const DataFormatter& formatter,
                                        TodayData& todayData, const AstronomyTimeZoneInfo& timeZone,
                                        const SunSets* sunSets) const {
    // The fire time, not the event's start, decides whether the reminder is still possible: an
    // event yet to come gives none if its lead time has already begun. The sky's zone applies
    // here, while the title below uses the device's.
    const double fireJd = formatter.EventFireJd(event, SunSetBefore(todayData, sunSets), timeZone);
    if (fireJd < TimeUtils::GetNowJD()) return std::nullopt;
    const auto fireDate = AstroDate::Convert(AstroDate(fireJd, timeZone));
    if (!fireDate) return std::nullopt;
    // The title is the time as the device's clock shows it, whatever the sky's zone.
    const std::string title = Sky::Formatters::AstroDateFormatter::FormatTime(
        AstroDate(fireJd, AstronomyTimeZoneInfo::Local()), Sky::Formatters::AstroDateFormatter::Style::Short);
    const auto& location = todayData.GetCalculator().GetLocation();
    const std::string body = formatter.FormatEventAlertBody(&event, location.get(), timeZone).value_or("");
    // The whole event is stored under the calendar key. The key marks the notification as a
    // calendar reminder, and StoredEventId later reads the id from the value.
    return LocalNotification(*fireDate, body, title, {{CalendarEventKey, event.ToDictionary().dump()}});
}

// --- single events

std::vector<BaseCalendarService::LocalNotification> BaseCalendarService::ScheduledCalendarReminders() {
    std::vector<LocalNotification> reminders;
    auto* script = NotificationScript::Instance();
    // Without a notification script callers see an empty schedule, so HasNotification answers
    // false and there is nothing to cancel or retain.
    if (!script) return reminders;
    for (const auto& n : script->ScheduledLocalNotifications())
        if (IsCalendarReminder(n)) reminders.push_back(n);
    return reminders;
}

bool BaseCalendarService::IsCalendarReminder(const LocalNotification& notification) {
    return notification.UserInfo.count(CalendarEventKey) > 0;
}

// Returns the id as text whatever its JSON type, so a numeric 42 compares equal to an event id
// "42". A missing key, unreadable JSON, a value that is not an object and a missing or null id all
// give an empty string.
std::string BaseCalendarService::StoredEventId(const LocalNotification& notification) {
    const auto it = notification.UserInfo.find(CalendarEventKey);
    if (it == notification.UserInfo.end()) return {};
    const auto parsed = Engine::JsonReader::ParseOrDiscarded<Json>(it->second, CalendarEventKey);
    if (parsed.is_discarded() || !parsed.is_object()) return {};
    const auto id = parsed.find("id");
    if (id == parsed.end() || id->is_null()) return {};
    return id->is_string() ? id->get<std::string>() : id->dump();
}

// Answers from what is scheduled now, not from the user's stored choices; the two can differ, for
// example once a reminder's time has passed.
bool BaseCalendarService::HasNotification(const CalendarEvent& event) {
    const auto& id = event.Id();
    if (!id) return false;
    const auto reminders = ScheduledCalendarReminders();
    return std::any_of(reminders.begin(), reminders.end(),
                       [&](const LocalNotification& n) { return StoredEventId(n) == *id; });
}

// Makes the same fire-time calculation as AddNotification but schedules nothing. There is no table
// of sunsets here, so one that is needed is searched for on the calling thread.
bool BaseCalendarService::CanAddNotification(const CalendarEvent& event) {
    const auto& zone = TodayDataHelper::SkyTimeZone()();
    auto todayData = TodayDataHelper::CreateTodayData(TimeUtils::StartOfDay(TimeUtils::GetNowJD(), zone), true);
    if (!todayData) return false;
    DataFormatter formatter(InfoProvider());
    Prepare(formatter, FireTimesOf(settings_ ? settings_() : nullptr));
    return formatter.EventFireJd(event, SunSetBefore(*todayData), zone) > TimeUtils::GetNowJD();
}

// Schedules one reminder beside the existing ones and does not store a choice; that is left to
// UpdateUserNotificationState. The time is checked again in CreateNotification, so an event whose
// moment passed since CanAddNotification adds nothing.
void BaseCalendarService::AddNotification(const CalendarEvent& event) {
    const auto& zone = TodayDataHelper::SkyTimeZone()();
    auto todayData = TodayDataHelper::CreateTodayData(TimeUtils::StartOfDay(TimeUtils::GetNowJD(), zone), true);
    auto* script = NotificationScript::Instance();
    if (!todayData || !script) return;
    DataFormatter formatter(InfoProvider());
    // The settings' lead time and quiet hours, so the reminder does not move at the next reschedule.
    Prepare(formatter, FireTimesOf(settings_ ? settings_() : nullptr));
    if (auto notification = CreateNotification(event, formatter, *todayData, zone)) {
        std::vector<LocalNotification> one{std::move(*notification)};
        script->ScheduleLocalNotifications(one);
    }
}

// Removes the first reminder with this id and stops. The choice is not stored here, so with the
// calendar on and no stored refusal, a later reschedule can create the reminder again.
void BaseCalendarService::CancelNotification(const CalendarEvent& event) {
    const auto& id = event.Id();
    auto* script = NotificationScript::Instance();
    if (!id || !script) return;
    for (const auto& n : ScheduledCalendarReminders())
        if (StoredEventId(n) == *id) {
            script->CancelLocalNotifications({n});
            return;
        }
}

// Matches scheduled reminders by id to the calendar's own events and returns those, not the copies
// stored in the reminders. A reminder whose event the calendar does not hold is left out, and so
// is everything while notifications are not registered.
std::vector<BaseCalendarService::CalendarEvent> BaseCalendarService::GetNotificationEvents() {
    std::vector<CalendarEvent> events;
    auto* script = NotificationScript::Instance();
    if (!script || !script->IsRegisteredNotifications()) return events;
    auto* calendar = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    if (!calendar) return events;
    const auto all = calendar->GetEvents();
    for (const auto& n : ScheduledCalendarReminders()) {
        const std::string id = StoredEventId(n);
        if (id.empty()) continue;
        const auto it = std::find_if(all.begin(), all.end(), [&](const CalendarEvent& e) { return e.Id() == id; });
        if (it != all.end()) events.push_back(*it);
    }
    // Events that start at the same moment keep the order of their reminders in the schedule.
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent& a, const CalendarEvent& b) { return a.StartDate < b.StartDate; });
    return events;
}

// --- the user's choices

std::string BaseCalendarService::UserNotificationsPath() {
    return Engine::Application::persistentDataPath() + "/" + UserNotificationsFile;
}

void BaseCalendarService::LoadUserNotifications() {
    if (loadUserNotifications_) return;
    // Set first: a file that fails to load is not read again in this run.
    loadUserNotifications_ = true;
    const auto text = Utils::ReadAllTextSafe(UserNotificationsPath());
    // A missing or empty file means no choices yet, which is not an error.
    if (!text || text->empty()) return;
    const auto parsed = Engine::JsonReader::ParseOrDiscarded<Json>(*text, "the user notifications");
    if (parsed.is_discarded() || !parsed.is_object()) return;
    for (const auto& [key, value] : parsed.items()) {
        std::optional<bool> choice;
        // Accepts true as well as "True". Other types are tried through their JSON text, so a
        // number such as 1 fails, is logged and skipped, and the remaining entries are still read.
        if (value.is_boolean()) choice = value.get<bool>();
        else if (value.is_string()) choice = ParseBool(value.get<std::string>());
        else if (!value.is_null()) choice = ParseBool(value.dump());
        if (!choice) {
            Engine::Debug::LogError("BaseCalendarService. error parse");
            continue;
        }
        userNotifications_[key] = *choice;
    }
}

// Rewrites the whole file from the map, so the map must be loaded first or the choices already on
// disk would be lost.
void BaseCalendarService::SaveUserNotifications() {
    Json table = Json::object();
    for (const auto& [id, choice] : userNotifications_) table[id] = choice;
    Utils::WriteAllTextSafe(UserNotificationsPath(), table.dump());
}

// An event has three states: stored false, stored true, or no entry, for which both this and
// IsScheduledUserNotification answer false and the calendar switch decides. A missing id counts as
// canceled here and as not scheduled there, so both answers speak against a reminder.
bool BaseCalendarService::IsCanceledUserNotification(const std::optional<std::string>& id) {
    if (!id || id->empty()) {
        Engine::Debug::LogError("BaseCalendarService.IsCanceledUserNotification: id is null!");
        return true;
    }
    LoadUserNotifications();
    const auto it = userNotifications_.find(*id);
    return it != userNotifications_.end() && !it->second;
}

bool BaseCalendarService::IsScheduledUserNotification(const std::optional<std::string>& id) {
    if (!id || id->empty()) {
        Engine::Debug::LogError("BaseCalendarService.IsScheduledUserNotification: id is null!");
        return false;
    }
    LoadUserNotifications();
    const auto it = userNotifications_.find(*id);
    return it != userNotifications_.end() && it->second;
}

// The argument is the state before the user's tap and matters only for an event without an entry:
// it is inserted and then flipped, so a first call with true stores false, a refusal. With an
// entry present, the stored value is flipped and the argument is ignored.
void BaseCalendarService::UpdateUserNotificationState(const CalendarEvent& event, bool hasNotification) {
    const auto& id = event.Id();
    if (!id || id->empty()) return;
    LoadUserNotifications();
    auto it = userNotifications_.find(*id);
    if (it == userNotifications_.end()) it = userNotifications_.emplace(*id, hasNotification).first;
    it->second = !it->second;
    SaveUserNotifications();
}

} // namespace Morvane::Noctilo::Calendar
