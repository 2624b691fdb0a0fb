/*
 * Tests calendar helpers that turn the current instant or a Julian date into starts of days,
 * hours, months and years in a time zone, along with Unix timestamps and the first day of the
 * week. The clock, the device's zone and the week-start source are process-wide settings, so the
 * fixture puts them into a known state before each test and clears them afterwards. Expected
 * instants are written as UTC calendar fields and converted to Julian dates by small local
 * functions, so they do not depend on the zone code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdlib>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "platform/Time/Clock.h"

using namespace Morvane::Astronomy;

namespace {

// Julian date of midnight UTC on 1 January 1970.
constexpr double UnixEpochJd = 2440587.5;

// The fields are read as UTC and must form a valid date, because the result is dereferenced
// unchecked.
int64_t UnixMs(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return CalendarTime::FromFields(y, mo, d, h, mi, s, ms, DateTimeKind::Utc)->UnixMs();
}

// Noon on 1 January 2000 is 946728000000 ms, or 10957.5 days, which gives 2451545.0.
double Jd(int64_t unixMs) { return UnixEpochJd + static_cast<double>(unixMs) / 86400000.0; }

const AstronomyTimeZoneInfo& Zone(const char* id) { return AstronomyTimeZoneInfo::FindSystemTimeZoneById(id); }

class TimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Clock::Reset();
        Engine::Clock::SetLocalZoneId("UTC");
        Engine::Clock::SetUtcNowMs(UnixMs(2000, 1, 1, 12, 0, 0));
        // The zone id is set first, so that a local zone looked up after this reset is the one
        // just chosen.
        AstronomyTimeZoneInfo::ResetLocal();
        // With no source installed, the first day of the week comes from the system locale.
        TimeUtils::SetFirstDayOfWeekSource(nullptr);
    }
    // Undoes what a test changed, so that later tests in the same process do not inherit its
    // clock, zone or week-start source.
    void TearDown() override {
        TimeUtils::SetFirstDayOfWeekSource(nullptr);
        AstronomyTimeZoneInfo::ResetLocal();
        Engine::Clock::Reset();
    }
};

} // namespace

TEST_F(TimeUtilsTest, NowComesFromTheClock) {
    EXPECT_DOUBLE_EQ(TimeUtils::GetNowJD(), 2451545.0);
    Engine::Clock::SetUtcNowMs(UnixMs(2024, 3, 10, 19, 0, 0, 250));
    EXPECT_NEAR(TimeUtils::GetNowJD(), Jd(UnixMs(2024, 3, 10, 19, 0, 0, 250)), 1e-9);
    // 15:00 on the day New York springs forward: 14 hours since its midnight.
    EXPECT_EQ(TimeUtils::GetNowHour(Zone("America/New_York")), 14);
    // Midnight was still on standard time, five hours behind UTC. Using the afternoon's offset of
    // four hours would give 04:00 UTC.
    EXPECT_NEAR(TimeUtils::StartOfToday(Zone("America/New_York")), Jd(UnixMs(2024, 3, 10, 5, 0, 0)), 1e-9);
    // A clock outside the calendar's range still answers.
    Engine::Clock::SetUtcNowMs(CalendarTime::MaxUnixMs + 86400000);
    EXPECT_NEAR(TimeUtils::GetNowJD(), Jd(CalendarTime::MaxUnixMs + 86400000), 1e-6);
}

TEST_F(TimeUtilsTest, StartsOfPeriodsFollowTheOffsetAtTheBoundary) {
    struct Case {
        const char* zone;
        int64_t at; // an instant on the day
        // Expected starts of each period as UTC instants. For Kathmandu, 00:00 UTC is 05:45 local,
        // so the hour began at 05:00 local, or 23:15 UTC the day before. For Lord Howe the clock
        // is at +11:00, but the day began at +10:30, which puts its midnight at 13:30 UTC.
        int64_t day, hour, minute, month, year;
    } cases[] = {
        // New York, spring forward at 02:00 EST on 2024-03-10.
        {"America/New_York", UnixMs(2024, 3, 10, 19, 30, 45, 500), UnixMs(2024, 3, 10, 5, 0, 0),
         UnixMs(2024, 3, 10, 19, 0, 0), UnixMs(2024, 3, 10, 19, 30, 0), UnixMs(2024, 3, 1, 5, 0, 0),
         UnixMs(2024, 1, 1, 5, 0, 0)},
        // Havana springs forward at midnight: the day starts at 01:00 CDT.
        {"America/Havana", UnixMs(2024, 3, 10, 12, 0, 0), UnixMs(2024, 3, 10, 5, 0, 0), UnixMs(2024, 3, 10, 12, 0, 0),
         UnixMs(2024, 3, 10, 12, 0, 0), UnixMs(2024, 3, 1, 5, 0, 0), UnixMs(2024, 1, 1, 5, 0, 0)},
        // Lord Howe, half an hour forward at 02:00 on 2024-10-06; the month began in winter time.
        {"Australia/Lord_Howe", UnixMs(2024, 10, 6, 1, 0, 0), UnixMs(2024, 10, 5, 13, 30, 0),
         UnixMs(2024, 10, 6, 1, 0, 0), UnixMs(2024, 10, 6, 1, 0, 0), UnixMs(2024, 9, 30, 13, 30, 0),
         UnixMs(2023, 12, 31, 13, 0, 0)},
        // Kiritimati jumped from 30 December to 1 January 1995.
        {"Pacific/Kiritimati", UnixMs(1994, 12, 31, 20, 15, 0), UnixMs(1994, 12, 31, 10, 0, 0),
         UnixMs(1994, 12, 31, 20, 0, 0), UnixMs(1994, 12, 31, 20, 15, 0), UnixMs(1994, 12, 31, 10, 0, 0),
         UnixMs(1994, 12, 31, 10, 0, 0)},
        {"Asia/Kathmandu", UnixMs(2024, 7, 1, 0, 0, 0), UnixMs(2024, 6, 30, 18, 15, 0), UnixMs(2024, 6, 30, 23, 15, 0),
         UnixMs(2024, 7, 1, 0, 0, 0), UnixMs(2024, 6, 30, 18, 15, 0), UnixMs(2023, 12, 31, 18, 15, 0)},
    };
    for (const auto& c : cases) {
        const auto& zone = Zone(c.zone);
        double jd = Jd(c.at);
        // A tolerance of 1e-9 days is 86 microseconds, about two steps of a double at this size.
        EXPECT_NEAR(TimeUtils::StartOfDay(jd, zone), Jd(c.day), 1e-9) << c.zone;
        EXPECT_NEAR(TimeUtils::StartOfHour(jd, zone), Jd(c.hour), 1e-9) << c.zone;
        EXPECT_NEAR(TimeUtils::StartOfMinute(jd, zone), Jd(c.minute), 1e-9) << c.zone;
        EXPECT_NEAR(TimeUtils::StartOfMonth(jd, zone), Jd(c.month), 1e-9) << c.zone;
        EXPECT_NEAR(TimeUtils::StartOfYear(jd, zone), Jd(c.year), 1e-9) << c.zone;
        // The overload taking calendar fields must find the same start as the one taking an
        // instant, including days whose midnight was skipped.
        AstroDate local(jd, zone);
        EXPECT_NEAR(TimeUtils::StartOfDay(local.year, local.month, local.day, zone), Jd(c.day), 1e-9) << c.zone;
    }
}

TEST_F(TimeUtilsTest, LocalDates) {
    const auto& kathmandu = Zone("Asia/Kathmandu");
    auto local = TimeUtils::LocalDate(Jd(UnixMs(2024, 7, 1, 0, 0, 0, 789)), kathmandu);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
    // Kathmandu is 5:45 ahead of UTC. The 789 ms of the input are dropped, not rounded up.
    EXPECT_EQ(*local, *CalendarTime::FromFields(2024, 7, 1, 5, 45, 0, 0, DateTimeKind::Local));
    // An AstroDate can hold fields that have no CalendarTime, such as year 0 or 30 February. The
    // conversion then returns an empty result.
    EXPECT_FALSE(TimeUtils::LocalDate(AstroDate(0, 1, 1, kathmandu)));
    EXPECT_FALSE(TimeUtils::LocalDate(AstroDate(2024, 2, 30, kathmandu)));
    // The zone offset comes in hours with a fraction, here three and a half hours behind UTC.
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(AstroDate(2024, 1, 1, Zone("America/St_Johns"))), -3.5f);
}

TEST_F(TimeUtilsTest, UnixTimestamps) {
    auto t = *CalendarTime::FromFields(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(t), 1);
    // Half a second before 1970 belongs to second -1, so the conversion rounds down. Cutting
    // towards zero would give 0.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(*CalendarTime::FromUnixMs(-500, DateTimeKind::Utc)), -1);
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(86400),
              *CalendarTime::FromFields(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(-0.0004).UnixMs(), 0);
    // Fractions round to the nearest millisecond: 1000.6 ms becomes 1001, and the -0.4 ms above
    // becomes 0.
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(1.0006).UnixMs(), 1001);
    EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(-1.5).UnixMs(), -1500);
    EXPECT_EQ(TimeUtils::ReferenceTime1970().UnixMs(), 0);
    EXPECT_EQ(TimeUtils::ReferenceTime1970().Kind(), DateTimeKind::Utc);
    // Values that are out of range or not a number fall back to the 1970 reference time.
    for (double bad : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(bad), TimeUtils::ReferenceTime1970());

    // A local reading is taken in the device's zone.
    Engine::Clock::SetLocalZoneId("Asia/Kathmandu");
    AstronomyTimeZoneInfo::ResetLocal();
    auto local = *CalendarTime::FromFields(2024, 7, 1, 5, 45, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(local), UnixMs(2024, 7, 1, 0, 0, 0) / 1000);
}

TEST_F(TimeUtilsTest, FirstDayOfWeekMapsSevenToSunday) {
    struct Case {
        // The source counts Monday as 1 up to Sunday as 7, while FirstDayOfWeek returns 0 for
        // Sunday and leaves the other days unchanged.
        int answer, expected;
    } cases[] = {{7, 0}, {1, 1}, {6, 6}, {3, 3}};
    for (const auto& c : cases) {
        // The lambda holds c by reference, which is valid while the test body runs. TearDown then
        // removes the source.
        TimeUtils::SetFirstDayOfWeekSource([&c] { return c.answer; });
        EXPECT_EQ(TimeUtils::FirstDayOfWeek(), c.expected) << c.answer;
    }
}

TEST_F(TimeUtilsTest, FirstDayOfWeekComesFromTheLocale) {
    // These answers use the source's numbering, so Sunday is 7 here although FirstDayOfWeek
    // returns 0 for the same locale below.
    EXPECT_EQ(TimeUtils::FirstDayOfWeekForLocale("en_US"), 7);
    EXPECT_EQ(TimeUtils::FirstDayOfWeekForLocale("de_DE"), 1);
    EXPECT_EQ(TimeUtils::FirstDayOfWeekForLocale("ar_EG"), 6);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(TimeUtils::SystemLocaleId(), "de_DE");
    EXPECT_EQ(TimeUtils::FirstDayOfWeek(), 1);
    // Encoding and modifier are both stripped from the id. The changed answer also shows that the
    // locale is read again on each call.
    setenv("LC_ALL", "en_US.UTF-8@euro", 1);
    EXPECT_EQ(TimeUtils::SystemLocaleId(), "en_US");
    EXPECT_EQ(TimeUtils::FirstDayOfWeek(), 0);
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(TimeUtils::SystemLocaleId(), "en_US_POSIX");
    // The variable belongs to the whole process, and TearDown does not clear it.
    unsetenv("LC_ALL");
}

TEST_F(TimeUtilsTest, DeviceZoneNameComesFromTheClock) {
    Engine::Clock::SetLocalZoneId("Australia/Lord_Howe");
    EXPECT_EQ(TimeUtils::CurrentTimeZoneName(), "Australia/Lord_Howe");
    // No further reset is needed, because SetUp made one and this test has not asked for the local
    // zone before.
    EXPECT_EQ(AstronomyTimeZoneInfo::Local().Id(), "Australia/Lord_Howe");
}

TEST_F(TimeUtilsTest, CalendarTimesOfEveryKindGiveTheirInstant) {
    Engine::Clock::SetLocalZoneId("America/St_Johns");
    AstronomyTimeZoneInfo::ResetLocal();
    const auto& kathmandu = Zone("Asia/Kathmandu");
    const auto& ny = Zone("America/New_York");
    // 2024-03-10 06:30 UTC is 04:00 in St. John's (an hour after its change) and 01:30 in New York.
    auto utc = *CalendarTime::FromFields(2024, 3, 10, 6, 30, 0, 0, DateTimeKind::Utc);
    auto local = *CalendarTime::FromFields(2024, 3, 10, 4, 0, 0, 0, DateTimeKind::Local);
    // An unspecified time must be taken as a reading in the device's zone, not in the zone being
    // asked.
    auto unspecified = local.WithKind(DateTimeKind::Unspecified);
    for (const auto& t : {utc, local, unspecified}) {
        EXPECT_EQ(t.ToUniversalTime(), utc);
        // New York changes at 07:00 UTC, half an hour later, so standard time still applies.
        // Reading 04:00 as New York time would wrongly give four hours.
        EXPECT_EQ(ny.GetUtcOffset(t).count(), -5 * 3600);
        EXPECT_EQ(kathmandu.GetUtcOffset(t).count(), 20700);
    }
    // -9000 s is two and a half hours behind UTC, the daylight offset. Standard time would give
    // -12600.
    EXPECT_EQ(AstronomyTimeZoneInfo::Local().OffsetForLocalReading(local.UnixMs()).count(), -9000);
}
