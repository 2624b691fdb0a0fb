/*
 * Checks that reminder times follow the wall clock, not the hours elapsed since midnight, on days
 * when the two disagree. Expected moments come from the helpers in ZoneClock.h, which turn a
 * zone's clock text into a Julian day and back, so the code under test isn't measured against
 * itself. One test filters single notifications by the quiet window, the other asks the formatter
 * when events fire.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Notification/LocalNotification.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "tests/app/Calendar/ZoneClock.h"

namespace {

using CalendarTestSupport::ClockOfJd;
using CalendarTestSupport::JdOfClock;
using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Notification::LocalNotification;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventType;
using Morvane::Sky::SkyCalculator::DataFormatter;

LocalNotification At(double jd, const AstronomyTimeZoneInfo& zone) {
    return LocalNotification(*AstroDate::Convert(AstroDate(jd, zone)), "body", "title");
}

// Days whose clocks jump: Berlin's 23- and 25-hour days and Lord Howe's half-hour step back.
struct ShiftDay {
    const char* zone;
    const char* date;
};
// Counting elapsed time goes wrong on each of these days: 07:30 comes 6.5 hours after midnight on
// the first, 8.5 on the second and 8 on the third.
const std::vector<ShiftDay> kShiftDays = {
    {"Europe/Berlin", "2026-03-29"}, {"Europe/Berlin", "2026-10-25"}, {"Australia/Lord_Howe", "2026-04-05"}};

TEST(ReminderClockTimeTest, TheQuietWindowKeepsItsClockTimesOnDaysTheClocksJump) {
    struct Case {
        const char* clock;
        bool kept;
    };
    // The default window, 08:00 to 22:00 with a second's grace either side.
    const std::vector<Case> cases = {{"07:30:00", false}, {"07:59:58", false}, {"07:59:59", true},
                                     {"08:30:00", true},  {"21:30:00", true},  {"22:00:01", true},
                                     {"22:00:02", false}, {"22:30:00", false}};
    for (const auto& day : kShiftDays) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(day.zone);
        for (const auto& c : cases) {
            const double jd = JdOfClock(day.zone, std::string(day.date) + " " + c.clock);
            ASSERT_GT(jd, 0) << "date could not read " << day.date << " " << c.clock;
            // Reading the moment back first makes sure that a failure below lies with the filter
            // and not with the conversion.
            ASSERT_EQ(ClockOfJd(day.zone, jd), c.clock);
            const std::vector<LocalNotification> one{At(jd, zone)};
            // Both limits are inclusive seconds of the clock day: 28799 is 07:59:59 and 79201 is
            // 22:00:01.
            const auto kept = DataFormatter::FilterByTime(&one, 8 * 3600 - 1, 22 * 3600 + 1, zone);
            // A rejected notification leaves an empty list, which is not the same as no result.
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(kept->size(), c.kept ? 1u : 0u) << day.zone << " " << day.date << " " << c.clock;
        }
    }
}

TEST(ReminderClockTimeTest, EveningAndMorningRemindersFireAtTheirClockTimesOnDaysTheClocksJump) {
    DataFormatter formatter(nullptr);
    formatter.MorningFireTime(8 * 3600);
    formatter.EveningFireTime(22 * 3600);
    for (const auto& day : kShiftDays) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(day.zone);
        // An evening event without a sunset fires at 20:00 of its day, or of the day before when it starts earlier.
        struct Case {
            const char* start;
            int dayShift;
        };
        // At 12:00 the 20:00 of the same day is already too late, so the reminder moves to the
        // evening before, across the clock change.
        for (const auto& c : std::vector<Case>{{"21:30:00", 0}, {"23:30:00", 0}, {"12:00:00", -1}}) {
            const double start = JdOfClock(day.zone, std::string(day.date) + " " + c.start);
            const CalendarEvent event(std::string("e"), CalendarEventType::MoonCloseToPlanet, start, start,
                                      std::nullopt);
            // The null day summary is what leaves the formatter without a sunset.
            const double fire = formatter.EventFireJd(event, nullptr, zone);
            EXPECT_EQ(ClockOfJd(day.zone, fire), "20:00:00") << day.zone << " " << day.date << " " << c.start;
            // The day is shifted by calendar, not by subtracting 24 hours: 2026-03-29 with -1
            // gives 2026-03-28.
            const std::string expectedDay = CalendarTestSupport::RunDate(
                day.zone, "-d '" + std::string(day.date) + " " + std::to_string(c.dayShift) + " days' +%F");
            EXPECT_EQ(ClockOfJd(day.zone, fire, "%F"), expectedDay) << day.zone << " " << c.start;
        }
        // A season's start fires at 10:00 of its day.
        const double start = JdOfClock(day.zone, std::string(day.date) + " 16:00:00");
        // The reminder comes before the 16:00 start. On Berlin's 25-hour day its 10:00 is 11 hours
        // after midnight, on the 23-hour day only 9.
        const CalendarEvent equinox(std::string("q"), CalendarEventType::Equinox, start, start, std::nullopt);
        EXPECT_EQ(ClockOfJd(day.zone, formatter.EventFireJd(equinox, nullptr, zone), "%F %T"),
                  std::string(day.date) + " 10:00:00")
            << day.zone;
    }
}

} // namespace
