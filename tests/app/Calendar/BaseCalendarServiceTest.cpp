/*
 * Runs the calendar service against a sky placed in Berlin with the clock set to a fixed morning.
 * Candidate events pass through the user's stored choices, the calendar switch, the quiet hours
 * and a cap on the list before they become reminders, and the tests look at each of these stages,
 * at the fire times, and at adding, cancelling and rescheduling. The last tests cover the event
 * list of a single night. Times are Julian dates, so offsets are fractions of a day: 0.1 is 2 h 24
 * min.
 */
#include "app/Calendar/BaseCalendarService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/app/Calendar/CalendarServiceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace CalendarTestSupport;
using Morvane::Astronomy::TimeUtils;
using Morvane::Sky::SkyCalculator::DataFormatter;
using Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;
using Settings = BaseCalendarService::NotificationSettings;

// 2026-07-02 10:00 in Berlin.
const double kBerlinMorning = 2461223.8333333333;

// Fixture that starts each test at the same Berlin morning, so the day offsets used in the tests
// translate directly into local clock times.
class BaseCalendarServiceTest : public CalendarServiceSky {
protected:
    void SetUp() override {
        CalendarServiceSky::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be tested here before the fixture's members are used.
        if (IsSkipped() || HasFatalFailure()) return;
        Now(kBerlinMorning);
    }
    // Settings as they are without a settings object; the tests below rely on them giving a
    // five-minute lead and quiet hours outside 08:00 to 22:00.
    static Settings Defaults() { return BaseCalendarService::NotificationSettingsOf(nullptr); }
    // Keeps the order of the list, so comparing the result checks the order of the reminders as
    // well as which ones are there.
    std::vector<std::string> Ids(const std::vector<LocalNotification>& list) {
        std::vector<std::string> ids;
        for (const auto& n : list) ids.push_back(BaseCalendarService::StoredEventId(n));
        return ids;
    }
    // The user's toggle that leaves the choice as asked.
    void Choose(const std::string& id, bool wantsReminder) {
        // With no choice stored for the id, the call stores the opposite of the flag, hence the
        // negation. Once a choice exists the call flips it and ignores the flag, so this helper
        // gives the wanted result only on its first use for an id.
        service_->UpdateUserNotificationState(AboveHorizon(id, kBerlinMorning), !wantsReminder);
    }
};

// A stored choice beats the calendar switch in both directions. The switch decides only for an
// event with an id and no choice; an event without an id gets its reminder even when the switch is
// off.
TEST_F(BaseCalendarServiceTest, WhoGetsAReminderFollowsTheSwitchTheChoiceAndTheId) {
    struct Case {
        bool isCalendarOn;
        const char* choice; // "none", "scheduled" or "cancelled"
        bool hasId;
        bool reminder;
    };
    const std::vector<Case> cases = {
        {true, "none", true, true},   {true, "scheduled", true, true},  {true, "cancelled", true, false},
        {false, "none", true, false}, {false, "scheduled", true, true}, {false, "cancelled", true, false},
        {true, "none", false, true},  {false, "none", false, true},
    };
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    int n = 0;
    for (const auto& c : cases) {
        // A fresh id for each case keeps the choices stored by earlier rows from deciding later
        // ones.
        const std::string id = "event" + std::to_string(n++);
        if (std::string(c.choice) != "none") Choose(id, std::string(c.choice) == "scheduled");
        Settings settings = Defaults();
        settings.isCalendarOn = c.isCalendarOn;
        // The start is 12:24 local time, far enough ahead and well inside the waking hours, so
        // neither a past fire time nor the quiet window can drop the candidate and blur the
        // result.
        const BaseCalendarService::Events candidates =
            std::vector<CalendarEvent>{AboveHorizon(c.hasId ? std::optional(id) : std::nullopt, kBerlinMorning + 0.1)};
        const auto list = service_->NewNotifications(candidates, today.get(), settings, *zone_);
        EXPECT_EQ(list.size(), c.reminder ? 1u : 0u)
            << "calendar " << c.isCalendarOn << ", choice " << c.choice << ", id " << c.hasId;
    }
}

// The list holds at most 51 reminders. Candidates fill it first, and a reminder the user chose
// earlier is added only if there is room, so it is the first to be left out.
TEST_F(BaseCalendarServiceTest, SixtyCandidatesGiveTheFirstFiftyOneAndRetainedReminderGoFirst) {
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    // A reminder the user chose earlier for an event that is no longer a candidate.
    Choose("mine", true);
    // The choice alone schedules nothing; the reminder must also exist before it can be retained.
    service_->AddNotification(AboveHorizon("mine", kBerlinMorning + 0.2));
    ASSERT_EQ(Ids(Reminders()), std::vector<std::string>{"mine"});
    for (int count : {60, 50}) {
        std::vector<CalendarEvent> events;
        // Starts run from 10:14:24 in steps of one minute. With five minutes of lead even the
        // first fires after 10:00, and the id order equals the time order.
        for (int i = 0; i < count; ++i)
            events.push_back(AboveHorizon("c" + std::to_string(i), kBerlinMorning + 0.01 + i / 1440.0));
        const auto list = service_->NewNotifications(events, today.get(), Defaults(), *zone_);
        std::vector<std::string> expected;
        for (int i = 0; i < std::min(count, 51); ++i) expected.push_back("c" + std::to_string(i));
        // Sixty candidates give c0 to c50 and no room for "mine"; fifty give c0 to c49 and then
        // "mine", so both lists have 51 entries.
        if (count < 51) expected.push_back("mine");
        EXPECT_EQ(Ids(list), expected) << count << " candidates";
    }
}

// The window is 08:00 to 22:00 with one second of slack at each end: 07:59:59 and 22:00:01 still
// pass, one second further out does not. With quiet hours off all four remain.
TEST_F(BaseCalendarServiceTest, TheQuietWindowDropsRemindersASecondOutsideItsEnds) {
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    struct Case {
        const char* clock;
        bool kept;
    };
    const std::vector<Case> cases = {{"07:59:58", false}, {"07:59:59", true}, {"22:00:01", true}, {"22:00:02", false}};
    std::vector<CalendarEvent> events;
    for (const auto& c : cases) {
        // The cases name the moment of firing, not the start, so the event is put 300 seconds
        // later to cancel out the default lead time. The next day's date keeps all four in the
        // future.
        const double fire = JdOfClock(zoneId_, std::string("2026-07-03 ") + c.clock);
        events.push_back(AboveHorizon(std::string(c.clock), fire + 300.0 / 86400));
    }
    for (bool quiet : {true, false}) {
        Settings settings = Defaults();
        settings.isDoNotDisturbOn = quiet;
        std::vector<std::string> expected;
        for (const auto& c : cases)
            if (c.kept || !quiet) expected.push_back(c.clock);
        const auto list = service_->NewNotifications(events, today.get(), settings, *zone_);
        EXPECT_EQ(Ids(list), expected) << "quiet hours " << quiet;
        // Each id is the intended clock reading, so this also proves that the lead time was taken
        // off exactly.
        for (const auto& n : list) EXPECT_EQ(ClockOfJd(zoneId_, JdOf(n)), BaseCalendarService::StoredEventId(n));
    }
}

// The lead time is stored as a float number of hours and cut down to whole minutes. 0.083333336 h
// is just over 5 minutes and gives 300 s; 0.0833333 h is 4.999998 minutes and gives 240 s.
// Rounding to the nearest minute would break the second case.
TEST_F(BaseCalendarServiceTest, TheStoredLeadTimeIsUsedInWholeMinutes) {
    struct Case {
        float storedHours;
        double seconds;
    };
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    for (const auto& c : std::vector<Case>{{0.083333336f, 300}, {0.0833333f, 240}, {2.0f, 7200}}) {
        Morvane::PlayerPrefsEx::SetFloat(CalendarSettings::ShortTimeDelayKey, c.storedHours);
        // Built after the preference is written, so that it picks up this case's value.
        CalendarSettings settings(Morvane::Noctilo::States::ContainerName);
        const auto times = BaseCalendarService::FireTimesOf(&settings);
        EXPECT_EQ(times.shortTimeDelay, c.seconds) << c.storedHours;
        // Morning and evening are seconds after midnight: 8 * 3600 = 28800 and 22 * 3600 = 79200.
        EXPECT_EQ(times.morning, 28800);
        EXPECT_EQ(times.evening, 79200);
        const double start = kBerlinMorning + 0.25;
        const auto list = service_->NewNotifications(std::vector<CalendarEvent>{AboveHorizon("e", start)}, today.get(),
                                                     BaseCalendarService::NotificationSettingsOf(&settings), *zone_);
        ASSERT_EQ(list.size(), 1u);
        // A difference of Julian dates times 86400 is in seconds; the two milliseconds of
        // tolerance absorb the rounding of the dates.
        EXPECT_NEAR((start - JdOf(list[0])) * 86400, c.seconds, 0.002);
    }
}

// Sunsets can be worked out beforehand and handed to the reminder builder, keyed by event start.
// The test shows that the pool equals a direct search, that using it changes no fire time, and
// that the builder really reads it.
TEST_F(BaseCalendarServiceTest, ThePoolsSunsetsAreTheSearchedOnesAndTheRemindersReadThem) {
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    // Shower peaks in July, fired at 20:00 before a later sunset, and in
    // December, fired at the sunset itself; two share a start. An
    // above-horizon reminder asks for no sunset.
    const double december = kBerlinMorning + 160;
    std::vector<CalendarEvent> events;
    for (double start : {kBerlinMorning + 0.5, kBerlinMorning + 3.4, december + 0.3, december + 0.3, december + 1.6})
        events.emplace_back("peak" + std::to_string(events.size()), CalendarEventType::MeteorShowerPeak, start,
                            start + 0.05, std::vector<CalendarEventObject>{CalendarEventObject::Jupiter});
    events.push_back(AboveHorizon("up", kBerlinMorning + 0.2));
    const auto sunSets = BaseCalendarService::SunSetsOf(events, *today);
    // Five peaks but four distinct starts, since two share one; the above-horizon event adds no
    // entry.
    ASSERT_EQ(sunSets.size(), 4u);
    for (const auto& entry : sunSets) {
        // The search begins one day before the event's start. Exact equality is intended, because
        // the pool must hold the same value the direct search returns.
        EXPECT_EQ(entry.second,
                  today->GetCalculator().CalcRiseSetTime(CalendarEventObject::Sun, entry.first - 1, false).second)
            << entry.first;
    }
    const auto searched = service_->NewNotifications(events, today.get(), Defaults(), *zone_);
    const auto read = service_->NewNotifications(events, today.get(), Defaults(), *zone_, sunSets);
    // Sunsets an hour earlier move December's reminders by that hour and leave July's at 20:00.
    auto earlier = sunSets;
    // Falsified on purpose: if the builder searched for itself and ignored the pool, the reminders
    // would not move.
    for (auto& entry : earlier) entry.second -= 1.0 / 24;
    const auto moved = service_->NewNotifications(events, today.get(), Defaults(), *zone_, earlier);
    ASSERT_EQ(searched.size(), events.size());
    ASSERT_EQ(read.size(), searched.size());
    ASSERT_EQ(moved.size(), searched.size());
    for (size_t i = 0; i < searched.size(); ++i) {
        EXPECT_EQ(read[i].FireDate.UnixMs(), searched[i].FireDate.UnixMs()) << i;
        const double shift = (JdOf(searched[i]) - JdOf(moved[i])) * 86400;
        // Indices 2 to 4 are the December peaks and follow the sunset by 3600 s. Indices 0 and 1
        // are July peaks held at 20:00, and 5 is the above-horizon event, which uses no sunset.
        EXPECT_NEAR(shift, i >= 2 && i <= 4 ? 3600 : 0, 0.002) << i;
    }
}

// Adding a single reminder from the card goes by the stored settings and not by the defaults: 120
// minutes of lead put the reminder 7200 s before the start.
TEST_F(BaseCalendarServiceTest, AReminderAddedFromTheCardUsesTheSettingsLeadTime) {
    manager_->Settings()->ShortTimeDelay(120);
    const double start = kBerlinMorning + 0.3;
    const auto event = AboveHorizon("card", start);
    EXPECT_TRUE(service_->CanAddNotification(event));
    service_->AddNotification(event);
    auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_NEAR((start - JdOf(reminders[0])) * 86400, 7200, 0.002);
    EXPECT_TRUE(service_->HasNotification(event));
    // Less than the lead time ahead, the reminder would come in the past.
    EXPECT_FALSE(service_->CanAddNotification(AboveHorizon("late", kBerlinMorning + 1.0 / 24)));
    // The event starts at 11:00, so a two-hour lead would mean 09:00, already past at 10:00.
    // Adding must refuse this by itself, even when the caller has not asked CanAddNotification
    // first.
    service_->AddNotification(AboveHorizon("late", kBerlinMorning + 1.0 / 24));
    EXPECT_EQ(Reminders().size(), 1u);
    service_->CancelNotification(event);
    EXPECT_TRUE(Reminders().empty());
    EXPECT_FALSE(service_->HasNotification(event));
}

// A reschedule keeps a scheduled reminder that the user chose, with its id and fire time
// untouched, although its event is not among the new candidates. The unchosen one beside it
// disappears.
TEST_F(BaseCalendarServiceTest, AUsersReminderBeyondTheCandidatesSurvivesARescheduleUnchanged) {
    Choose("mine", true);
    service_->AddNotification(AboveHorizon("mine", kBerlinMorning + 0.2));
    const auto before = Reminders();
    ASSERT_EQ(before.size(), 1u);
    // A reminder nobody chose goes.
    service_->AddNotification(AboveHorizon("other", kBerlinMorning + 0.25));
    ASSERT_EQ(Reminders().size(), 2u);
    ASSERT_TRUE(Reschedule());
    const auto after = Reminders();
    ASSERT_EQ(after.size(), 1u);
    // The same id and the same ticks mean the reminder was carried over and not cancelled and
    // built anew.
    EXPECT_EQ(after[0].Id, before[0].Id);
    EXPECT_EQ(after[0].FireDateTicks(), before[0].FireDateTicks());
    EXPECT_EQ(BaseCalendarService::StoredEventId(after[0]), "mine");
}

// The flag matters only while no choice is stored: the first call stores its opposite. The second
// call flips what is stored, whatever flag it gets. So passing true twice stores false and then
// true, the same as passing true and then false.
TEST_F(BaseCalendarServiceTest, TogglingStoresTheOppositeOfTheStateThenInvertsWhateverIsPassed) {
    struct Case {
        bool first, second;
        bool afterFirst, afterSecond;
    };
    int n = 0;
    for (const auto& c : std::vector<Case>{{false, false, true, false},
                                           {true, true, false, true},
                                           {false, true, true, false},
                                           {true, false, false, true}}) {
        const std::string id = "t" + std::to_string(n++);
        service_->UpdateUserNotificationState(AboveHorizon(id, kBerlinMorning), c.first);
        // Read back from disk after each call, which shows that a toggle is written at once and
        // not just held in memory.
        auto table =
            Morvane::Json::parse(*Morvane::Utils::ReadAllTextSafe(BaseCalendarService::UserNotificationsPath()));
        EXPECT_EQ(table[id].get<bool>(), c.afterFirst) << id;
        service_->UpdateUserNotificationState(AboveHorizon(id, kBerlinMorning), c.second);
        table = Morvane::Json::parse(*Morvane::Utils::ReadAllTextSafe(BaseCalendarService::UserNotificationsPath()));
        EXPECT_EQ(table[id].get<bool>(), c.afterSecond) << id;
    }
}

// Strings are accepted as booleans whatever their case, while a number or null is logged and
// skipped without spoiling the other entries.
TEST_F(BaseCalendarServiceTest, AChoicesFileWithANumberLogsAndLeavesThatIdWithoutAChoice) {
    // Has to be in place before the service is first asked about a choice in this test.
    std::ofstream(BaseCalendarService::UserNotificationsPath()) << R"({"x": 1, "y": "True", "z": "false", "n": null})";
    TestSupport::LogCapture log;
    auto today = ReadyDay();
    ASSERT_NE(today, nullptr);
    Settings settings = Defaults();
    // With the switch off, an event needs a stored "yes" to get a reminder, so an entry that
    // failed to parse shows up as a missing one.
    settings.isCalendarOn = false;
    const std::vector<CalendarEvent> events = {AboveHorizon("x", kBerlinMorning + 0.1),
                                               AboveHorizon("y", kBerlinMorning + 0.1),
                                               AboveHorizon("z", kBerlinMorning + 0.1)};
    // Only "y" was chosen; "x" and "n" did not parse.
    EXPECT_EQ(Ids(service_->NewNotifications(events, today.get(), settings, *zone_)), std::vector<std::string>{"y"});
    // One line each for "x" and "n". "n" belongs to no event here, so the messages come from
    // reading the table and not from looking up candidates.
    EXPECT_EQ(log.CountStartingWith("BaseCalendarService. error parse"), 2u);
    service_->UpdateUserNotificationState(AboveHorizon("x", kBerlinMorning), true);
    auto table = Morvane::Json::parse(*Morvane::Utils::ReadAllTextSafe(BaseCalendarService::UserNotificationsPath()));
    // "x" counted as having no choice, so passing true stored false. The valid "y" survives the
    // rewrite of the file.
    EXPECT_EQ(table["x"].get<bool>(), false);
    EXPECT_EQ(table["y"].get<bool>(), true);
}

// The list joins the scheduled reminders with the calendar's events by id and comes out in order
// of start. A reminder whose event the calendar does not know is left out.
TEST_F(BaseCalendarServiceTest, TheEventsWithRemindersAreListedOnlyWhileNotificationsArePermitted) {
    const auto late = AboveHorizon("late", kBerlinMorning + 0.4);
    const auto early = AboveHorizon("early", kBerlinMorning + 0.3);
    // Handed over with the later event first, so the expected order cannot simply be the
    // calendar's own.
    auto calendar = std::make_shared<SkyTestSupport::FixedCalendar>(std::vector<CalendarEvent>{late, early});
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::Calendar::ICalendarDataProvider>(calendar);
    service_->AddNotification(late);
    service_->AddNotification(early);
    service_->AddNotification(AboveHorizon("unknown", kBerlinMorning + 0.35));
    std::vector<std::string> ids;
    for (const auto& e : service_->GetNotificationEvents()) ids.push_back(*e.Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"early", "late"}));
    LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Denied);
    NotificationScript::Instance()->UpdateRegisterNotifications(false);
    loop_->Frame();
    EXPECT_FALSE(NotificationScript::Instance()->IsRegisteredNotifications());
    // Losing the permission hides the events but leaves the three reminders scheduled.
    EXPECT_EQ(Reminders().size(), 3u);
    EXPECT_TRUE(service_->GetNotificationEvents().empty());
    // The registry is shared across the process, so the calendar is taken out again before it goes
    // away with this test.
    Morvane::ServiceInitializer::UnregisterInstance<Morvane::Sky::Calendar::ICalendarDataProvider>(calendar.get());
}

TEST_F(BaseCalendarServiceTest, TheNightListDropsPerigeeWithoutFullMoonAndDeepSkyAboveTheHorizon) {
    const double night = 2461223.5;
    const CalendarEvent perigee(std::string("p"), CalendarEventType::MoonAtPerigee, night + 0.2, night + 0.2,
                                std::vector<CalendarEventObject>{CalendarEventObject::Moon});
    const CalendarEvent full(std::string("f"), CalendarEventType::FullMoon, night + 0.3, night + 0.3,
                             std::vector<CalendarEventObject>{CalendarEventObject::Moon});
    const auto m31 = AboveHorizon("m31", night + 0.5, CalendarEventObject(Morvane::Sky::SkyObjectType::DeepSpace, 31));
    const auto jupiter = AboveHorizon("jupiter", night + 0.6);
    struct Case {
        const char* name;
        BaseCalendarService::Events events;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"perigee alone", std::vector<CalendarEvent>{perigee, jupiter}, {"jupiter"}},
        {"perigee with a full Moon", std::vector<CalendarEvent>{perigee, full, jupiter}, {"p", "f", "jupiter"}},
        {"deep sky and a planet", std::vector<CalendarEvent>{m31, jupiter}, {"jupiter"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> ids;
        for (const auto& e : BaseCalendarService::NightList(c.events, true, night)) ids.push_back(*e.Id());
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // Three ways to end up with nothing: no events at all, only a deep-sky object, and only a lone
    // perigee.
    for (const auto& empty :
         {BaseCalendarService::Events{}, BaseCalendarService::Events{std::vector<CalendarEvent>{m31}},
          BaseCalendarService::Events{std::vector<CalendarEvent>{perigee}}}) {
        const auto list = BaseCalendarService::NightList(empty, true, night);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Type, CalendarEventType::AboveHorizon);
        EXPECT_FALSE(list[0].Id().has_value());
        EXPECT_EQ(list[0].StartDate, night);
        EXPECT_EQ(list[0].EndDate, night + 1);
        ASSERT_TRUE(list[0].Objects && list[0].Objects->size() == 1);
        EXPECT_EQ((*list[0].Objects)[0], CalendarEventObject::Sun);
    }
    EXPECT_TRUE(BaseCalendarService::NightList(std::nullopt, false, night).empty());
}

// The request is answered through an event and not a return value, so the test pumps frames until
// the answer arrives and checks which thread delivers it.
TEST_F(BaseCalendarServiceTest, TheNightListOfARealNightComesOnTheMainThread) {
    const double night = TimeUtils::StartOfDay(kBerlinMorning, *zone_);
    std::vector<std::vector<CalendarEvent>> received;
    std::vector<double> nights;
    service_->DovUzevavaEventsReceived.Subscribe([&](const std::vector<CalendarEvent>& events, double jd) {
        EXPECT_EQ(Morvane::Dispatcher::CurrentThreadId(), std::this_thread::get_id());
        received.push_back(events);
        nights.push_back(jd);
    });
    service_->RequestDovUzevavaEvents(night);
    ASSERT_TRUE(loop_->FramesUntil([&] { return !received.empty(); }));
    // The answer carries the night it was asked for, so a listener can tell which request it
    // belongs to.
    EXPECT_EQ(nights[0], night);
    ASSERT_FALSE(received[0].empty());
    for (const auto& e : received[0])
        EXPECT_FALSE(e.Type == CalendarEventType::AboveHorizon && e.Objects &&
                     (*e.Objects)[0].Type() == Morvane::Sky::SkyObjectType::DeepSpace);
    // Without a place there is no day data, and the answer is empty rather than never.
    navigator_.reset();
    service_->RequestDovUzevavaEvents(night);
    ASSERT_TRUE(loop_->FramesUntil([&] { return received.size() == 2; }));
    EXPECT_TRUE(received[1].empty());
}

} // namespace
