/*
 * Checks the date type that ties a Julian date to calendar fields in a time zone. Most tests build
 * a date from one side, read the other and compare it with worked values, covering the calendar
 * change of 1582, rounding to milliseconds, month arithmetic, comparison, text and conversion to
 * calendar time. The last ones feed it dates beyond the supported years and expect the nearest
 * supported date and one log line. The clock and its local zone are fixed for each test, so
 * results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>

#include "astronomy/ArgumentOutOfRangeException.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Time/Clock.h"
#include "tests/astronomy/Bodies/LogCapture.h"

using namespace Morvane::Astronomy;

namespace {

// One millisecond in days, the unit of Julian dates. Near 2451545 neighbouring doubles lie about
// 0.04 ms apart, so a millisecond is still told apart but a microsecond is not.
constexpr double OneMs = 1.0 / 86400000.0;

const AstronomyTimeZoneInfo& Utc() { return AstronomyTimeZoneInfo::Utc(); }
const AstronomyTimeZoneInfo& Zone(const char* id) { return AstronomyTimeZoneInfo::FindSystemTimeZoneById(id); }

class AstroDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Clock::Reset();
        Engine::Clock::SetLocalZoneId("UTC");
        Engine::Clock::SetUtcNowMs(946728000000);
    }
    // The clock is shared by the whole process, so the fixed time must not leak into other tests.
    void TearDown() override { Engine::Clock::Reset(); }
};

struct Fields {
    int year, month, day, hour, minute, second, ms;
};

void ExpectFields(const AstroDate& d, const Fields& f) {
    EXPECT_EQ(d.year, f.year);
    EXPECT_EQ(d.month, f.month);
    EXPECT_EQ(d.day, f.day);
    EXPECT_EQ(d.hour, f.hour);
    EXPECT_EQ(d.minute, f.minute);
    EXPECT_EQ(d.seconds, f.second);
    EXPECT_EQ(d.milliseconds, f.ms);
}

} // namespace

TEST_F(AstroDateTest, CalendarToJulianDateMatchesWorkedExamples) {
    // Years are counted astronomically, with a year 0, so -584 is 585 BC. Julian days begin at
    // noon: in 2436116.31 the fraction is 7 h 26 min 24 s after noon, which gives 19:26:24.
    struct Case {
        Fields f;
        double jd;
    } cases[] = {
        {{2000, 1, 1, 12, 0, 0, 0}, 2451545.0},     {{1582, 10, 15, 0, 0, 0, 0}, 2299160.5},   // first Gregorian day
        {{1582, 10, 4, 0, 0, 0, 0}, 2299159.5},                                                // last Julian day
        {{1957, 10, 4, 19, 26, 24, 0}, 2436116.31},                                            // 1957 Oct 4.81
        {{333, 1, 27, 12, 0, 0, 0}, 1842713.0},     {{-584, 5, 28, 15, 7, 12, 0}, 1507900.13}, // -584 May 28.63
        {{-4712, 1, 1, 12, 0, 0, 0}, 0.0},          {{1600, 3, 1, 0, 0, 0, 0}, 2305507.5},
    };
    for (const auto& c : cases) {
        AstroDate d(c.f.year, c.f.month, c.f.day, c.f.hour, c.f.minute, c.f.second, c.f.ms, Utc());
        // The tolerance of 1e-7 day is about 9 ms.
        EXPECT_NEAR(d.jd, c.jd, 1e-7) << c.f.year << "-" << c.f.month << "-" << c.f.day;
        AstroDate back(c.jd, Utc());
        ExpectFields(back, c.f);
        // The date keeps the Julian date it was given and does not recompute it from the rounded
        // fields, hence the exact comparison.
        EXPECT_EQ(back.jd, c.jd);
    }
}

TEST_F(AstroDateTest, JulianYearZeroIsLeapAndGregorianCenturiesAreNot) {
    // Year 0 and -4 fall in the Julian calendar, where every fourth year has 29 February.
    EXPECT_DOUBLE_EQ(AstroDate(0, 3, 1, Utc()).jd - AstroDate(0, 2, 28, Utc()).jd, 2.0);
    EXPECT_DOUBLE_EQ(AstroDate(-4, 3, 1, Utc()).jd - AstroDate(-4, 2, 28, Utc()).jd, 2.0);
    // 1500 is divisible by 100 but not by 400. It still has a 29 February because it falls before
    // the change of 1582, unlike 1900 below.
    EXPECT_DOUBLE_EQ(AstroDate(1500, 3, 1, Utc()).jd - AstroDate(1500, 2, 28, Utc()).jd, 2.0);
    EXPECT_DOUBLE_EQ(AstroDate(1900, 3, 1, Utc()).jd - AstroDate(1900, 2, 28, Utc()).jd, 1.0);
    EXPECT_DOUBLE_EQ(AstroDate(2000, 3, 1, Utc()).jd - AstroDate(2000, 2, 28, Utc()).jd, 2.0);
    // The day after 4 October 1582 is 15 October.
    ExpectFields(AstroDate(AstroDate(1582, 10, 4, Utc()).jd + 1.0, Utc()), {1582, 10, 15, 0, 0, 0, 0});
}

TEST_F(AstroDateTest, JulianDatesRoundTripThroughTheCalendar) {
    // From 4713 BC to AD 10000, at odd day fractions.
    for (double jd = 0.0; jd < 5373484.0; jd += 1234.567891) {
        AstroDate d(jd, Utc());
        // Computed from the fields alone; reading back d.jd would only return the input and prove
        // nothing.
        double back =
            AstroDate::CalculateJd(d.year, d.month, d.day, d.hour, d.minute, d.seconds, d.milliseconds, &Utc());
        // The reading drops the fraction of a millisecond.
        ASSERT_NEAR(back, jd, 1.5 * OneMs) << d.ToString();
        ASSERT_GE(d.month, 1);
        ASSERT_LE(d.month, 12);
        // A reading of 1000 would mean that a rounded-up second was not carried.
        ASSERT_LE(d.milliseconds, 999);
    }
}

TEST_F(AstroDateTest, MillisecondsCarryIntoTheNextSecond) {
    double base = AstroDate(2020, 5, 17, 10, 20, 30, Utc()).jd;
    // 999.6 ms rounds to 1000, which is not a valid field, so the seconds go from 30 to 31 and the
    // milliseconds to 0.
    AstroDate carried(base + 0.9996 / 86400.0, Utc());
    ExpectFields(carried, {2020, 5, 17, 10, 20, 31, 0});
    EXPECT_EQ(carried.jd, base + 0.9996 / 86400.0);

    ExpectFields(AstroDate(base + 0.1234 / 86400.0, Utc()), {2020, 5, 17, 10, 20, 30, 123});

    // The carry runs through minutes, hours, days, months and years.
    double newYear = AstroDate(2024, 1, 1, Utc()).jd;
    ExpectFields(AstroDate(newYear - 0.0003 / 86400.0, Utc()), {2024, 1, 1, 0, 0, 0, 0});
    // 0.6 ms before midnight leaves 999.4 ms, which rounds down to 999, so the old year stands.
    // The 0.3 ms above leave 999.7, which rounds up and carries all the way into the new year.
    ExpectFields(AstroDate(newYear - 0.0006 / 86400.0, Utc()), {2023, 12, 31, 23, 59, 59, 999});
}

TEST_F(AstroDateTest, LeapYearsAndMonthLengths) {
    EXPECT_EQ(AstroDate::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(AstroDate::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(AstroDate::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(AstroDate::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(AstroDate::DaysInYear(2024), 366);
    EXPECT_EQ(AstroDate::DaysInYear(2100), 365);
    for (int bad : {0, 13, -1}) {
        try {
            AstroDate::DaysInMonth(2023, bad);
            // Reached only when nothing was thrown. The error is caught by hand because both its
            // text and its parameter name are checked.
            ADD_FAILURE() << "no error for month " << bad;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Month must be between one and twelve.");
            EXPECT_EQ(e.ParamName(), "month");
        }
    }
}

TEST_F(AstroDateTest, AddMonthsAndYearsClampTheDay) {
    // Each row sets either months or years and leaves the other at 0. Thirteen months back from 31
    // March 2024 is February 2023, where day 31 is cut to 28; 25 months on from December 2024
    // crosses two year ends to January 2027.
    struct Case {
        Fields from;
        int months, years;
        Fields to;
    } cases[] = {
        {{2023, 1, 31, 8, 9, 10, 11}, 1, 0, {2023, 2, 28, 8, 9, 10, 11}},
        {{2024, 1, 31, 0, 0, 0, 0}, 1, 0, {2024, 2, 29, 0, 0, 0, 0}},
        {{2024, 1, 15, 0, 0, 0, 0}, -1, 0, {2023, 12, 15, 0, 0, 0, 0}},
        {{2024, 3, 31, 0, 0, 0, 0}, -13, 0, {2023, 2, 28, 0, 0, 0, 0}},
        {{2024, 12, 5, 0, 0, 0, 0}, 25, 0, {2027, 1, 5, 0, 0, 0, 0}},
        {{2024, 2, 29, 0, 0, 0, 0}, 0, 1, {2025, 2, 28, 0, 0, 0, 0}},
        {{2024, 2, 29, 0, 0, 0, 0}, 0, 4, {2028, 2, 29, 0, 0, 0, 0}},
        {{2024, 2, 28, 0, 0, 0, 0}, 0, -1, {2023, 2, 28, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        AstroDate d(c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute, c.from.second, c.from.ms, Utc());
        AstroDate r = c.months ? d.AddMonths(c.months) : d.AddYears(c.years);
        ExpectFields(r, c.to);
        // The fields alone could be right while the Julian date still belonged to the unclamped
        // day, so it is compared with a date built afresh.
        EXPECT_NEAR(r.jd,
                    AstroDate(c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second, c.to.ms, Utc()).jd,
                    1e-9);
    }
}

TEST_F(AstroDateTest, ComparisonsUseAMillisecondTolerance) {
    AstroDate a(2451545.0, Utc());
    AstroDate halfMs(2451545.0 + 0.5 * OneMs, Utc());
    AstroDate twoMs(2451545.0 + 2.0 * OneMs, Utc());
    // Equality within a tolerance does not carry along a chain: four steps of half a millisecond,
    // each equal to the next, add up to the two milliseconds that count as different below.
    EXPECT_TRUE(a == halfMs);
    EXPECT_FALSE(a != halfMs);
    // The ordering shares the tolerance, so two dates that count as equal are never also less than
    // one another.
    EXPECT_FALSE(a < halfMs);
    EXPECT_FALSE(halfMs < a);
    EXPECT_TRUE(a <= halfMs);
    EXPECT_TRUE(a >= halfMs);
    EXPECT_FALSE(a == twoMs);
    EXPECT_TRUE(a < twoMs);
    EXPECT_TRUE(twoMs > a);
    EXPECT_FALSE(a > twoMs);
    EXPECT_TRUE(a <= twoMs);
    EXPECT_FALSE(a >= twoMs);
    // Zones take no part.
    EXPECT_TRUE(a == AstroDate(2451545.0, Zone("Asia/Kathmandu")));
    EXPECT_EQ(static_cast<double>(twoMs), twoMs.jd);
}

TEST_F(AstroDateTest, DayOfWeekDayOfYearAndDate) {
    // Days count from Sunday as 0, so 6 is a Saturday.
    EXPECT_EQ(AstroDate(2000, 1, 1, Utc()).DayOfWeek(), 6);
    EXPECT_EQ(AstroDate(2000, 1, 1, 23, 59, 59, Utc()).DayOfWeek(), 6);
    EXPECT_EQ(AstroDate(1582, 10, 15, Utc()).DayOfWeek(), 5); // a Friday, after Thursday 4 October
    EXPECT_EQ(AstroDate(1582, 10, 4, Utc()).DayOfWeek(), 4);
    // In a zone far east the local day still decides.
    const auto& kiritimati = Zone("Pacific/Kiritimati");
    // Kiritimati is 14 hours ahead of UTC, so this instant is still Saturday 11:00 in UTC, yet the
    // answer is the local Sunday.
    EXPECT_EQ(AstroDate(2024, 6, 2, 1, 0, 0, kiritimati).DayOfWeek(), 0);
    EXPECT_EQ(AstroDate(2024, 6, 1, 23, 0, 0, kiritimati).DayOfWeek(), 6);

    EXPECT_EQ(AstroDate(2024, 12, 31, Utc()).DayOfYear(), 366);
    // 31 days of January, 28 of February and one more make 60.
    EXPECT_EQ(AstroDate(2023, 3, 1, Utc()).DayOfYear(), 60);
    EXPECT_EQ(AstroDate(2023, 1, 1, Utc()).DayOfYear(), 1);

    AstroDate d = AstroDate(2024, 7, 1, 17, 45, 12, 345, Zone("Asia/Kathmandu")).Date();
    ExpectFields(d, {2024, 7, 1, 0, 0, 0, 0});
    // Date() goes back to local midnight, not midnight in UTC. Kathmandu is 5 h 45 min ahead, so
    // that is 18:15 UTC on the day before.
    EXPECT_NEAR(d.jd, AstroDate(2024, 6, 30, 18, 15, 0, Utc()).jd, 1e-9);
}

TEST_F(AstroDateTest, TextForm) {
    EXPECT_EQ(AstroDate(2000, 1, 1, 12, 0, 0, Utc()).ToString(), "2000.01.01 12:00:00:000 UTC");
    EXPECT_EQ(AstroDate(2024, 3, 5, 7, 8, 9, 12, Zone("Asia/Kathmandu")).ToString(),
              "2024.03.05 07:08:09:012 Asia/Kathmandu");
    EXPECT_EQ(AstroDate(1507900.13, Utc()).ToString(), "-584.05.28 15:07:12:000 UTC");
    // A default date has no zone, so the text ends with the separating space. The year is not
    // padded, while the other fields are.
    EXPECT_EQ(AstroDate().ToString(), "0.00.00 00:00:00:000 ");
}

TEST_F(AstroDateTest, ShiftsBySecondsMinutesHours) {
    AstroDate d(2024, 1, 1, Utc());
    ExpectFields(d.AddSeconds(1.5), {2024, 1, 1, 0, 0, 1, 500});
    // Half a minute back from midnight on 1 January crosses the day, month and year at once.
    ExpectFields(d.AddMinutes(-0.5), {2023, 12, 31, 23, 59, 30, 0});
    ExpectFields(d.AddHours(36), {2024, 1, 2, 12, 0, 0, 0});
}

TEST_F(AstroDateTest, ConvertsToAndFromCalendarTime) {
    auto utc = CalendarTime::FromFields(2024, 7, 1, 12, 30, 15, 250, DateTimeKind::Utc);
    auto d = AstroDate::Convert(*utc);
    ASSERT_TRUE(d);
    ExpectFields(*d, {2024, 7, 1, 12, 30, 15, 250});
    // Compares addresses, so the UTC zone must be one shared object and not a copy.
    EXPECT_EQ(d->timeZone, &Utc());
    // Only a time marked as UTC converts; a local or unspecified one gives no date instead of
    // being guessed at.
    EXPECT_FALSE(AstroDate::Convert(utc->WithKind(DateTimeKind::Local)));
    EXPECT_FALSE(AstroDate::Convert(utc->WithKind(DateTimeKind::Unspecified)));

    auto back = AstroDate::Convert(AstroDate(2024, 7, 1, 12, 0, 0, 5, Zone("America/New_York")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    // New York is four hours behind UTC in July, so noon there becomes 16:00.
    EXPECT_EQ(*back, *CalendarTime::FromFields(2024, 7, 1, 16, 0, 0, 5, DateTimeKind::Utc));

    // Calendar time has no year 0, though the astronomical count does.
    EXPECT_FALSE(AstroDate::Convert(AstroDate(0, 6, 1, Utc())));
    EXPECT_FALSE(AstroDate::Convert(AstroDate(2023, 13, 1, Utc())));                   // fields the calendar rejects
    EXPECT_FALSE(AstroDate::Convert(AstroDate(1, 1, 1, 2, 0, 0, Zone("Asia/Tokyo")))); // shifted out of range
}

TEST_F(AstroDateTest, OutOfRangeInputsDoNotFail) {
    const auto& ny = Zone("America/New_York");
    for (double jd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), 1e20, -1e20, -3.65e8, 3.65e9}) {
        // The values are not checked here. The loop passes when no call throws, crashes or runs
        // without end, and New York is used so that the zone's rules are exercised too.
        AstroDate d(jd, ny);
        (void)d.ToString();
        (void)d.DayOfWeek();
        (void)d.AddDays(1);
        (void)AstroDate::JDtoTDB(jd);
    }
    AstroDate far(-1000000, 6, 1, ny);
    EXPECT_TRUE(std::isfinite(far.jd));
    // The lower limit is midnight UTC on 1 January -4712. New York is behind UTC, so its local
    // date is still in the last day of -4713.
    EXPECT_EQ(AstroDate(far.jd, ny).year, -4713); // refused: the first supported instant, read in New York
}

// Julian dates outside the supported years, NaN and infinities give a sound date
// (the nearest supported one; J2000.0 for NaN) and one log line, never year 0.
TEST_F(AstroDateTest, DatesOutsideTheSupportedYearsAreRefusedWithOneLine) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // usedJd is the Julian date the result must hold after the refusal, so the input is replaced
    // and not merely read differently. The row at -0.6 lies just 2.4 hours below the lower limit.
    struct Case {
        double jd;
        int year, month, day;
        double usedJd;
    } cases[] = {
        {499930346.514, 10000, 1, 1, 5373484.5}, // once recursed without end through the 1000 ms carry
        {1e20, 10000, 1, 1, 5373484.5},
        {inf, 10000, 1, 1, 5373484.5},
        {-1e20, -4712, 1, 1, -0.5},
        {-inf, -4712, 1, 1, -0.5},
        {-0.6, -4712, 1, 1, -0.5},
        {std::numeric_limits<double>::quiet_NaN(), 2000, 1, 1, 2451545.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jd);
        // A new capture for each case, so the count below covers this one call.
        NoctiloTest::LogCapture log;
        AstroDate d = AstroDate::FromJd(c.jd, &Utc());
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.jd, c.usedJd);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("is outside the years -4712 to 9999"), std::string::npos) << lines[0].text;
    }
    // The sky clock's own limits and the ends of the margin read without a word.
    for (double jd : {1356538.5, 3182029.5, -0.5, 5373484.5}) {
        NoctiloTest::LogCapture log;
        AstroDate d = AstroDate::FromJd(jd, &Utc());
        EXPECT_EQ(d.jd, jd);
        EXPECT_EQ(d.day, 1);
        // Both limits belong to the accepted range: -0.5 and 5373484.5 come back unchanged and log
        // nothing, while -0.6 above is refused.
        EXPECT_TRUE(log.Lines().empty()) << jd;
    }
    EXPECT_EQ(AstroDate::FromJd(1356538.5, &Utc()).year, -998);
    EXPECT_EQ(AstroDate::FromJd(3182029.5, &Utc()).year, 4000);
}
