/*
 * Runs the reminder service on the generated calendar and compares it with fire times worked out
 * separately by the formatter. It covers a week of days in Berlin, a repeated reschedule that must
 * leave the platform alone, and a move to Tokyo while the device keeps Berlin time. Place and
 * device zone are set apart throughout: the place decides the quiet hours, the device clock
 * decides the reminder's title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/app/Calendar/CalendarServiceFixture.h"

namespace {

using namespace CalendarTestSupport;
using Morvane::Astronomy::TimeUtils;
using Morvane::Sky::SkyCalculator::DataFormatter;
using Morvane::Sky::SkyCalculator::TodaySpecialEventsCalculator;

// Noon of a day's local clock.
double Noon(const std::string& zone, const std::string& date) { return JdOfClock(zone, date + " 12:00:00"); }

class CalendarRemindersRealSky : public CalendarServiceSky {
protected:
    void SetUp() override {
        CalendarServiceSky::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Without the built catalogues there are no real events to test, so the tests are skipped
        // and do not fail.
        if (!UseGeneratedCalendar()) GTEST_SKIP() << "no generated calendar; build the catalogues first";
        DeviceZone("Europe/Berlin");
    }
    // The clock's reading in the device zone, as the system formats it.
    static bool IsDeviceClockTitle(const std::string& title, double jd) {
        // Accepts the 24-hour and the 12-hour form, since the system's format setting decides
        // which one is used: 20:05 or 8:05 PM.
        return title == ClockOfJd("Europe/Berlin", jd, "%H:%M") || title == ClockOfJd("Europe/Berlin", jd, "%-I:%M %p");
    }
};

// Each day is rescheduled at local noon, and the reminders must match the computed list in number,
// order and time.
TEST_F(CalendarRemindersRealSky, ANewUserAtBerlinGetsTheNotifiedEventsOfAWeekAtTheirFireTimes) {
    std::size_t total = 0;
    for (int day = 0; day < 7; ++day) {
        const std::string date = RunDate(zoneId_, "-d '2026-08-10 " + std::to_string(day) + " days' +%F");
        Now(Noon(zoneId_, date));
        ASSERT_TRUE(Reschedule()) << date;
        const auto reminders = Reminders();

        // The same day computed here, and the fire times the formatter gives with the default settings.
        auto today = ReadyDay();
        ASSERT_NE(today, nullptr);
        const auto candidates = TodaySpecialEventsCalculator(today).LocalNotificationEvents(true, false);
        ASSERT_TRUE(candidates.has_value());
        DataFormatter formatter(nullptr);
        // The same values the service uses by default: 08:00 and 22:00 as seconds after midnight,
        // and five minutes of lead.
        formatter.MorningFireTime(8 * 3600);
        formatter.EveningFireTime(22 * 3600);
        formatter.ShortTimeDelay(300);
        auto& calculator = today->GetCalculator();
        const auto sunset = [&](double jd) {
            // Starts one day before the event, as the service's own sunset search does; another
            // starting point could find a different sunset.
            return calculator.CalcRiseSetTime(CalendarEventObject::Sun, jd - 1, false).second;
        };
        std::vector<std::pair<std::string, std::int64_t>> expected;
        for (const auto& e : *candidates) {
            const double fire = formatter.EventFireJd(e, sunset, *zone_);
            if (fire < TimeUtils::GetNowJD()) continue;
            const std::string clock = ClockOfJd(zoneId_, fire);
            // Comparing text works here because the clock has a fixed width of HH:MM:SS. The
            // bounds are the quiet window with its second of slack.
            if (clock < "07:59:59" || clock > "22:00:01") continue;
            expected.emplace_back(*e.Id(), ClockMs(fire));
        }
        std::vector<std::pair<std::string, std::int64_t>> got;
        for (const auto& n : reminders) {
            got.emplace_back(BaseCalendarService::StoredEventId(n), n.FireDate.UnixMs());
            const std::string clock = ClockOfJd(zoneId_, JdOf(n));
            EXPECT_GE(clock, "07:59:59");
            EXPECT_LE(clock, "22:00:01");
            EXPECT_TRUE(IsDeviceClockTitle(n.Title, JdOf(n))) << n.Title;
            EXPECT_FALSE(n.AlertBody.empty());
            std::cout << "  " << date << " " << BaseCalendarService::StoredEventId(n) << " fires "
                      << ClockOfJd(zoneId_, JdOf(n), "%F %T %Z") << ": " << n.AlertBody << "\n";
        }
        ASSERT_EQ(got.size(), expected.size()) << date;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, expected[i].first) << date;
            EXPECT_NEAR(static_cast<double>(got[i].second), static_cast<double>(expected[i].second), 1) << date;
        }
        total += got.size();
    }
    // Seven days without a single reminder would pass the comparisons above, so an empty week has
    // to fail here.
    EXPECT_GT(total, 0u);
}

// A reschedule compares the new list with what is already scheduled, so an identical result
// cancels and sends nothing.
TEST_F(CalendarRemindersRealSky, AnUnchangedRescheduleMakesNoPlatformCall) {
    Now(Noon(zoneId_, "2026-08-10"));
    ASSERT_TRUE(Reschedule());
    ASSERT_FALSE(Reminders().empty());
    const auto ops = PlatformOps();
    ASSERT_TRUE(Reschedule());
    EXPECT_EQ(PlatformOps(), ops);
}

TEST_F(CalendarRemindersRealSky, AMoveFromBerlinToTokyoResendsOnlyWhatChangedWithTitlesOnTheDeviceClock) {
    Now(Noon(zoneId_, "2026-08-10"));
    // A reminder of the user's own, for an event no reschedule offers, inside both places' quiet windows.
    service_->UpdateUserNotificationState(AboveHorizon("mine", TimeUtils::GetNowJD() + 2.0 / 24), false);
    // The event starts at 14:00 in Berlin and its reminder fires at 13:55, which is 20:55 in
    // Tokyo, so it passes the quiet window in both places.
    service_->AddNotification(AboveHorizon("mine", TimeUtils::GetNowJD() + 2.0 / 24));
    ASSERT_TRUE(Reschedule());
    const auto inBerlin = Reminders();
    ASSERT_GT(inBerlin.size(), 1u);

    // The sky moves to Tokyo; the device stays on Berlin's clock.
    PlaceAt(kTokyo);
    // Marks where the calls of the second reschedule begin, so the first one's are left out of the
    // count.
    const auto opsBefore = PlatformOps().size();
    ASSERT_TRUE(Reschedule());
    const auto inTokyo = Reminders();
    ASSERT_GT(inTokyo.size(), 1u);
    for (const auto& n : inTokyo) {
        EXPECT_TRUE(IsDeviceClockTitle(n.Title, JdOf(n))) << n.Title << " at " << ClockOfJd("Asia/Tokyo", JdOf(n));
        const std::string clock = ClockOfJd("Asia/Tokyo", JdOf(n));
        EXPECT_GE(clock, "07:59:59");
        EXPECT_LE(clock, "22:00:01");
    }
    // Reminders with equal identity must keep their id; one that changed must get an id that none
    // of the Berlin reminders had.
    std::set<int> oldIds, kept;
    for (const auto& o : inBerlin) oldIds.insert(o.Id);
    for (const auto& n : inTokyo) {
        const auto same = std::find_if(inBerlin.begin(), inBerlin.end(),
                                       [&](const LocalNotification& o) { return o.Identity() == n.Identity(); });
        if (same != inBerlin.end()) {
            EXPECT_EQ(n.Id, same->Id);
            kept.insert(n.Id);
        } else {
            EXPECT_EQ(oldIds.count(n.Id), 0u) << "a changed reminder kept its id";
        }
    }
    EXPECT_EQ(kept.size(), 1u) << "only the user's own reminder is the same in both places";
    // What the platform saw: every old reminder that changed is cancelled, every new one sent.
    const auto ops = PlatformOps();
    std::multiset<std::string> seen(ops.begin() + static_cast<long>(opsBefore), ops.end());
    for (const auto& o : inBerlin)
        EXPECT_EQ(seen.count("cancelled " + std::to_string(o.Id)), kept.count(o.Id) ? 0u : 1u) << o.Id;
    for (const auto& n : inTokyo)
        EXPECT_EQ(seen.count("scheduled " + std::to_string(n.Id)), kept.count(n.Id) ? 0u : 1u) << n.Id;
    // Each changed old reminder costs a cancel and each changed new one a send. With 5 in Berlin,
    // 4 in Tokyo and 1 kept, that is 4 cancels and 3 sends, and the formula gives 2 * 3 + 1 = 7.
    // Any extra call would break the equality.
    EXPECT_EQ(seen.size(), 2 * (inTokyo.size() - kept.size()) + (inBerlin.size() - inTokyo.size()));
}

} // namespace
