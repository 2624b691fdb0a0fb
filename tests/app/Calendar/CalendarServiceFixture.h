/*
 * Runs the calendar service in tests under a sky, a place and a calendar that the test picks, and
 * gathers what it schedules. SetUp installs hooks that read the fixture's members when they are
 * called, so a later PlaceAt or UseGeneratedCalendar still reaches what is created after it. A
 * test sets the time with Now, then builds a day itself with ReadyDay or lets Reschedule drive the
 * service, and reads the outcome through Reminders and PlatformOps. TearDown puts the shared hooks
 * back, since they outlive a single test.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Calendar/BaseCalendarService.h"
#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Calendar/TodayDataHelper.h"
#include "app/Objects/Sky/States.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/NotificationScript.h"
#include "common/Utils/JsonHelper.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "tests/app/Calendar/ZoneClock.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/common/TempDir.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

namespace CalendarTestSupport {

using Engine::Sdk::LocalNotifications;
using Morvane::NotificationScript;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::Calendar::BaseCalendarService;
using Morvane::Noctilo::Calendar::CalendarManager;
using Morvane::Noctilo::Calendar::CalendarSettings;
using Morvane::Noctilo::Calendar::TodayDataHelper;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;
using Morvane::Sky::SkyCalculator::TodayData;
using LocalNotification = NotificationScript::LocalNotification;

inline const SkyTestSupport::Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
inline const SkyTestSupport::Place kTokyo{"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"};

// 2440587.5 is the Julian day of the Unix epoch, so 2440588.0 lies half a day later and gives
// 43200000 ms. A double holds a present-day Julian day only to about 40 microseconds, so cutting
// off the fraction could land a millisecond early; rounding does not.
inline std::int64_t ClockMs(double jd) { return std::llround((jd - 2440587.5) * 86400000.0); }
// The inverse of ClockMs; the floating-point divisor keeps the fraction of a day.
inline double JdOf(const LocalNotification& n) { return n.FireDate.UnixMs() / 86400000.0 + 2440587.5; }

// The calendar service over the real notification component (on the
// platform's recording back end), real day summaries of the generated
// catalogue at a place of the test's choice, the wall clock fixed and a
// frame loop that carries the pool's results to the main thread.
class CalendarServiceSky : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // A skip or fatal failure in the base only ends the base's SetUp, so it has to be tested
        // before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Android::StandInSettings::ResetForTests();
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        NotificationScript::ConvertJDToUTC = [](double jd) {
            return NotificationScript::TimePoint(std::chrono::milliseconds(ClockMs(jd)));
        };
        previousCalendar_ = Morvane::Sky::Calendar::ICalendarDataProvider::CreateHook();
        Morvane::Sky::Calendar::ICalendarDataProvider::CreateHook() =
            [this](
                const AstronomyTimeZoneInfo* zone) -> std::unique_ptr<Morvane::Sky::Calendar::ICalendarDataProvider> {
            // Tested on each call, not once in SetUp, so a test can switch calendars after SetUp.
            // The provider gets a plain pointer; the fixture keeps ownership of the database.
            if (calendarDb_)
                return std::make_unique<Morvane::Sky::Calendar::CalendarDataProvider>(zone, calendarDb_.get());
            return std::make_unique<SkyTestSupport::FixedCalendar>(calendarEvents_, true);
        };
        loop_ = std::make_unique<TestSupport::MainLoop>();
        LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
        PlaceAt(kBerlin);
        manager_ = CalendarManager::Instance();
        // Built after the resets above, so settings left by an earlier test don't leak into this
        // one.
        manager_->Settings(std::make_shared<CalendarSettings>(Morvane::Noctilo::States::ContainerName));
        service_ = std::dynamic_pointer_cast<BaseCalendarService>(manager_->Service());
        // The manager hands out its service by interface; the cast gives null if it is of another
        // type, and the helpers below all rely on it.
        ASSERT_NE(service_, nullptr);
    }
    void TearDown() override {
        loop_.reset();
        TodayDataHelper::ResetForTests();
        // The installed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        Morvane::Sky::Calendar::ICalendarDataProvider::CreateHook() = previousCalendar_;
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        NotificationScript::ConvertJDToUTC = nullptr;
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Clock::Reset();
        AstronomyTimeZoneInfo::ResetLocal();
        RealSky::TearDown();
    }
    // The generated calendar of 2020-2045 in place of the fixed events.
    bool UseGeneratedCalendar() {
        const auto source = std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "calendar_events.sqlite";
        // The catalogue is a build product and may be absent; false lets the caller skip its test.
        if (!std::filesystem::exists(source)) return false;
        const auto copy = calendarDir_.Path() / "calendar_events.sqlite";
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        // From here on the provider hook prefers this database, and calendarEvents_ no longer
        // counts.
        calendarDb_ = std::make_unique<Morvane::Sky::SQLiteCalendarEventsDB>(copy.string());
        return true;
    }
    void PlaceAt(const SkyTestSupport::Place& place) {
        navigator_ = std::shared_ptr<Morvane::Sky::PlanetNavigator>(NavigatorAt(place));
        zone_ = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        zoneId_ = place.zone;
        // Both lambdas look up the members at call time, so a second PlaceAt moves the observer
        // without new hooks.
        TodayDataHelper::SkyNavigator() = [this] { return navigator_; };
        TodayDataHelper::SkyTimeZone() = [this]() -> const AstronomyTimeZoneInfo& { return *zone_; };
    }
    static void DeviceZone(const std::string& id) {
        // Sets the device's zone only; zone_, the zone of the observed place, stays as it was, so
        // a test can let the two differ.
        Engine::Clock::SetLocalZoneId(id);
        AstronomyTimeZoneInfo::ResetLocal();
    }
    void Now(double jd) { Engine::Clock::SetUtcNowMs(ClockMs(jd)); }
    // A summary of the local day, calculated here on the test's thread.
    std::shared_ptr<TodayData> ReadyDay(bool useIss = false) {
        // The day starts at midnight in the place's zone, not the device's, so PlaceAt and Now
        // come first.
        auto today = TodayDataHelper::CreateTodayData(
            Morvane::Astronomy::TimeUtils::StartOfDay(Morvane::Astronomy::TimeUtils::GetNowJD(), *zone_), useIss);
        // The result may be null, and callers have to check for it.
        if (today) today->RecalculateData();
        return today;
    }
    // One reschedule through the manager's service, to its end.
    bool Reschedule() {
        int received = 0;
        // Subscribed before the request, so that an answer raised during the call itself is
        // counted too.
        const int id = service_->CalendarNotificationsReceived.Subscribe([&] { ++received; });
        service_->RequestCalendarNotifications();
        const bool done = loop_->FramesUntil([&] { return received > 0; });
        // The handler refers to a local counter, so it has to go before this returns, also when no
        // answer came.
        service_->CalendarNotificationsReceived.Unsubscribe(id);
        return done;
    }
    std::vector<LocalNotification> Reminders() {
        std::vector<LocalNotification> out;
        for (const auto& n : NotificationScript::Instance()->ScheduledLocalNotifications())
            if (BaseCalendarService::IsCalendarReminder(n)) out.push_back(n);
        return out;
    }
    // Every operation the platform saw.
    static std::vector<std::string> PlatformOps() {
        std::vector<std::string> ops;
        std::ifstream in(LocalNotifications::recordPath());
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line parses to a discarded value, which is
            // no object and is passed over. A record with id 7 becomes its op, a space and 7.
            auto r = Morvane::Json::parse(line, nullptr, false);
            if (r.is_object()) ops.push_back(r["op"].get<std::string>() + " " + std::to_string(r["id"].get<int>()));
        }
        return ops;
    }
    // An above-horizon event, whose reminder comes the lead time before it.
    static CalendarEvent AboveHorizon(std::optional<std::string> id, double start,
                                      CalendarEventObject object = CalendarEventObject::Jupiter) {
        // The event lasts 0.05 day, which is 72 minutes.
        return CalendarEvent(std::move(id), CalendarEventType::AboveHorizon, start, start + 0.05,
                             std::vector<CalendarEventObject>{object});
    }

    TestSupport::SettingsHome home_;
    // Declared before calendarDb_, so it is destroyed after it and the database is closed before
    // its directory goes.
    TestSupport::TempDir calendarDir_;
    std::unique_ptr<TestSupport::MainLoop> loop_;
    std::vector<CalendarEvent> calendarEvents_;
    std::unique_ptr<Morvane::Sky::SQLiteCalendarEventsDB> calendarDb_;
    Morvane::Sky::Calendar::ICalendarDataProvider::Factory previousCalendar_;
    std::shared_ptr<Morvane::Sky::PlanetNavigator> navigator_;
    // Null until PlaceAt has run; not owned.
    const AstronomyTimeZoneInfo* zone_ = nullptr;
    std::string zoneId_;
    CalendarManager* manager_ = nullptr;
    std::shared_ptr<BaseCalendarService> service_;
};

} // namespace CalendarTestSupport
