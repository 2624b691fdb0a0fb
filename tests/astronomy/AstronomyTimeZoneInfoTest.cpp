/*
 * Checks how instants, mostly given as Julian dates, become zone offsets and local clock readings,
 * and how local readings become instants again. Expected instants are built from UTC calendar
 * fields by way of Unix seconds, then handed as Julian dates or calendar times to a zone found by
 * its id, to AstroDate or to TimeUtils. The system's zdump serves as an outside reference for the
 * transitions of six zones. The tests share one static clock, whose local zone is set to UTC
 * before each test and which is reset afterwards. Failed lookups, zones without rules and
 * non-finite dates are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/TimeZoneNotFoundException.h"
#include "platform/Time/Clock.h"

using namespace Morvane::Astronomy;

namespace {

// Julian date of 1970-01-01 00:00 UTC. The half is there because Julian days begin at noon.
constexpr double UnixEpochJd = 2440587.5;

// At present-day Julian dates a double moves in steps of about 4.7e-10 day, or 40 microseconds, so
// dates cannot be compared for equality. The tolerance of 1e-9 day used below is 86 microseconds,
// about two steps.
double JdOfUnix(int64_t seconds) { return UnixEpochJd + static_cast<double>(seconds) / 86400.0; }

// The fields must form a valid date, since the result is dereferenced at once. Milliseconds are
// passed as 0, so the division by 1000 is exact, also for the negative values before 1970.
int64_t UnixOf(int y, int mo, int d, int h, int mi, int s) {
    return CalendarTime::FromFields(y, mo, d, h, mi, s, 0, DateTimeKind::Utc)->UnixMs() / 1000;
}

const AstronomyTimeZoneInfo& Zone(const char* id) { return AstronomyTimeZoneInfo::FindSystemTimeZoneById(id); }

class AstronomyTimeZoneInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Clock::Reset();
        Engine::Clock::SetLocalZoneId("UTC");
    }
    void TearDown() override { Engine::Clock::Reset(); }
};

// Answers a fixed offset and counts how often it is asked.
class CountingRules : public TimeZoneRules {
public:
    CountingRules(std::string id, int32_t offset) : id_(std::move(id)), offset_(offset) {}
    std::string Id() const override { return id_; }
    std::string DisplayName() const override { return "counting " + id_; }
    // Ignores the instant, so a result that differs from offset_ cannot have come from here.
    int32_t OffsetSecondsAt(int64_t) const override {
        ++calls;
        return offset_;
    }
    // Mutable because the counted method is const.
    mutable int calls = 0;

private:
    std::string id_;
    int32_t offset_;
};

} // namespace

TEST_F(AstronomyTimeZoneInfoTest, OffsetsInOddZones) {
    struct Case {
        const char* zone;
        int64_t unix;
        // Whole, half and quarter hours are exact in a float, so the conversion to seconds below
        // loses nothing: 5.75 * 3600 gives 20700.
        float hours;
    } cases[] = {
        {"Asia/Kathmandu", UnixOf(2024, 1, 15, 12, 0, 0), 5.75f},
        {"Asia/Kathmandu", UnixOf(1985, 6, 1, 0, 0, 0), 5.5f},
        {"America/St_Johns", UnixOf(2024, 1, 15, 12, 0, 0), -3.5f},
        {"America/St_Johns", UnixOf(2024, 7, 15, 12, 0, 0), -2.5f},
        {"Europe/Moscow", UnixOf(2010, 1, 15, 12, 0, 0), 3.0f},
        {"Europe/Moscow", UnixOf(2010, 7, 15, 12, 0, 0), 4.0f},
        {"Europe/Moscow", UnixOf(2012, 1, 15, 12, 0, 0), 4.0f}, // permanent "summer" time 2011-2014
        {"Europe/Moscow", UnixOf(2015, 7, 15, 12, 0, 0), 3.0f},
        {"Australia/Lord_Howe", UnixOf(2024, 1, 15, 12, 0, 0), 11.0f},
        {"Australia/Lord_Howe", UnixOf(2024, 7, 15, 12, 0, 0), 10.5f},
        {"Pacific/Kiritimati", UnixOf(1994, 6, 1, 0, 0, 0), -10.0f},
        {"Pacific/Kiritimati", UnixOf(2024, 6, 1, 0, 0, 0), 14.0f},
        // Beyond the transitions listed in the files the rule of the footer applies.
        {"America/New_York", UnixOf(2050, 7, 1, 0, 0, 0), -4.0f},
        {"America/New_York", UnixOf(2050, 12, 1, 0, 0, 0), -5.0f},
        {"Australia/Lord_Howe", UnixOf(2300, 1, 15, 0, 0, 0), 11.0f},
        {"Australia/Lord_Howe", UnixOf(2300, 7, 15, 0, 0, 0), 10.5f},
    };
    // The same instant goes through the Julian date and the calendar time, and the offset is read
    // both as hours and as seconds. The routes must agree.
    for (const auto& c : cases) {
        const auto& zone = Zone(c.zone);
        EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JdOfUnix(c.unix), zone), c.hours) << c.zone << " " << c.unix;
        auto utc = *CalendarTime::FromUnixMs(c.unix * 1000, DateTimeKind::Utc);
        EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(utc, zone), c.hours) << c.zone;
        EXPECT_EQ(zone.GetUtcOffset(utc).count(), static_cast<int64_t>(c.hours * 3600)) << c.zone;
    }
}

TEST_F(AstronomyTimeZoneInfoTest, OffsetAtTheExactChangeIsTheOneBefore) {
    const auto& ny = Zone("America/New_York");
    // New York goes from 02:00 to 03:00 local time here: 07:00 UTC less five hours is 02:00.
    int64_t change = UnixOf(2024, 3, 10, 7, 0, 0);
    // The Julian date form looks back half a millisecond, so the exact instant of the change still
    // falls under winter time.
    EXPECT_EQ(ny.GetUtcOffset(JdOfUnix(change)).count(), -5 * 3600);
    // One millisecond later is enough to get past the look-back, and it is about 25 steps of a
    // double, so it survives the addition.
    EXPECT_EQ(ny.GetUtcOffset(JdOfUnix(change) + 0.001 / 86400.0).count(), -4 * 3600);
    EXPECT_EQ(ny.GetUtcOffset(JdOfUnix(change + 1)).count(), -4 * 3600);
    // The calendar-time form has no such shift.
    EXPECT_EQ(ny.GetUtcOffset(*CalendarTime::FromUnixMs(change * 1000, DateTimeKind::Utc)).count(), -4 * 3600);
}

// Every change of offset that the system's own zdump reports from 1900 to 2100
// is checked one second before and at the change, with the local reading.
TEST_F(AstronomyTimeZoneInfoTest, AgreesWithZdumpAtEveryTransition) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto monthOf = [](const char* name) {
        for (int i = 0; i < 12; ++i)
            if (std::strncmp(months[i], name, 3) == 0) return i + 1;
        return 0;
    };
    int checked = 0;
    for (const char* id : {"Asia/Kathmandu", "America/St_Johns", "Europe/Moscow", "Australia/Lord_Howe",
                           "Pacific/Kiritimati", "America/New_York"}) {
        // The -v option lists the transitions and -c limits them to the given years. Error output
        // is dropped so that only the listing reaches the parser.
        std::string command = std::string("zdump -v -c 1900,2100 ") + id + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        // This catches only a failure to start the shell. When zdump itself is missing, popen
        // still succeeds and the pipe is simply empty, which the count after the loop detects.
        if (!pipe) GTEST_SKIP() << "zdump not available";
        const auto& zone = Zone(id);
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            char zoneName[64], uMon[4], lMon[4], abbrev[16];
            int uDay, uH, uM, uS, uY, lDay, lH, lM, lS, lY, isDst;
            long gmtoff;
            // The starred fields skip the weekdays and are not counted, which leaves 16 values:
            // seven for the zone and the UT reading, six for the local reading and three for
            // abbreviation, daylight flag and offset. A line that yields fewer, such as one
            // without a local reading, is passed over.
            if (std::sscanf(line, "%63s %*s %3s %d %d:%d:%d %d UT = %*s %3s %d %d:%d:%d %d %15s isdst=%d gmtoff=%ld",
                            zoneName, uMon, &uDay, &uH, &uM, &uS, &uY, lMon, &lDay, &lH, &lM, &lS, &lY, abbrev, &isDst,
                            &gmtoff) != 16)
                continue;
            int64_t unix = UnixOf(uY, monthOf(uMon), uDay, uH, uM, uS);
            // Half a second in, clear of the half-millisecond look-back.
            double jd = JdOfUnix(unix) + 0.5 / 86400.0;
            ASSERT_EQ(zone.GetUtcOffset(jd).count(), gmtoff) << line;
            // Offsets with seconds (local mean time) lose them in LocalZoneHour, so
            // only whole-minute offsets give the same reading.
            if (gmtoff % 60 == 0) {
                // The added half second shows up only in the milliseconds, so the whole seconds
                // can still be compared with zdump's.
                AstroDate local(jd, zone);
                EXPECT_EQ(local.year, lY) << line;
                EXPECT_EQ(local.month, monthOf(lMon)) << line;
                EXPECT_EQ(local.day, lDay) << line;
                EXPECT_EQ(local.hour, lH) << line;
                EXPECT_EQ(local.minute, lM) << line;
                EXPECT_EQ(local.seconds, lS) << line;
            }
            ++checked;
        }
        pclose(pipe);
    }
    if (checked == 0) GTEST_SKIP() << "zdump printed nothing";
    // A lower bound on the lines understood, so that a listing which mostly fails to parse does
    // not count as agreement.
    EXPECT_GT(checked, 300);
}

TEST_F(AstronomyTimeZoneInfoTest, LocalReadingsAcrossChanges) {
    // Kiritimati skipped 31 December 1994.
    const auto& kiritimati = Zone("Pacific/Kiritimati");
    // At 10:00 UTC the offset goes from -10 to +14 hours. One second earlier it is 23:59:59 on 30
    // December; at the change, 10:00 plus 14 hours is already midnight of 1 January.
    int64_t skip = UnixOf(1994, 12, 31, 10, 0, 0);
    EXPECT_EQ(AstroDate(JdOfUnix(skip - 1), kiritimati).ToString(), "1994.12.30 23:59:59:000 Pacific/Kiritimati");
    // 1e-7 day is 8.64 milliseconds, which is past the look-back and prints as 008 because the
    // fraction is cut off, not rounded.
    EXPECT_EQ(AstroDate(JdOfUnix(skip) + 1e-7, kiritimati).ToString(), "1995.01.01 00:00:00:008 Pacific/Kiritimati");
    EXPECT_NEAR(AstroDate(1995, 1, 1, kiritimati).jd, JdOfUnix(skip), 1e-9);

    // The first reading after a change east of Greenwich is the instant of the change,
    // not an hour later.
    const auto& berlin = Zone("Europe/Berlin");
    // At 01:00 UTC Berlin goes from 02:00 to 03:00. A reading of 03:00 therefore belongs to +2
    // hours and gives 01:00 UTC, while 01:30 still belongs to +1 hour and gives 00:30 UTC.
    int64_t spring = UnixOf(2024, 3, 31, 1, 0, 0);
    EXPECT_NEAR(AstroDate(2024, 3, 31, 3, 0, 0, berlin).jd, JdOfUnix(spring), 1e-9);
    EXPECT_NEAR(AstroDate(2024, 3, 31, 3, 30, 0, berlin).jd, JdOfUnix(spring + 1800), 1e-9);
    EXPECT_NEAR(AstroDate(2024, 3, 31, 1, 30, 0, berlin).jd, JdOfUnix(spring - 1800), 1e-9);
    // In the repeated hour of autumn the later reading is taken.
    EXPECT_NEAR(AstroDate(2024, 10, 27, 2, 30, 0, berlin).jd, JdOfUnix(UnixOf(2024, 10, 27, 1, 30, 0)), 1e-9);

    // Lord Howe moves its clocks by half an hour.
    const auto& lordHowe = Zone("Australia/Lord_Howe");
    // 03:00 less 11 hours is 16:00 UTC on the day before. The reading of 01:00 below precedes the
    // change and uses 10.5 hours, which gives 14:30 UTC.
    EXPECT_NEAR(AstroDate(2024, 10, 6, 3, 0, 0, lordHowe).jd, JdOfUnix(UnixOf(2024, 10, 5, 16, 0, 0)), 1e-9);
    EXPECT_NEAR(AstroDate(2024, 10, 6, 1, 0, 0, lordHowe).jd, JdOfUnix(UnixOf(2024, 10, 5, 14, 30, 0)), 1e-9);
}

TEST_F(AstronomyTimeZoneInfoTest, AddDaysKeepsTheClockTimeAcrossDaylightSaving) {
    struct Case {
        const char* zone;
        int y, mo, d;
        int days;
        // Signed time that really passes between the two noons. From 9 to 10 March noon in New
        // York moves from 17:00 to 16:00 UTC, so one calendar day lasts 23 hours.
        double hoursBetween;
    } cases[] = {
        {"America/New_York", 2024, 3, 9, 1, 23.0},
        {"America/New_York", 2024, 3, 10, -1, -23.0},
        {"America/New_York", 2024, 3, 11, -1, -24.0},
        {"America/New_York", 2024, 11, 2, 1, 25.0},
        {"America/New_York", 2024, 3, 1, 30, 30 * 24.0 - 1.0},
        {"Australia/Lord_Howe", 2024, 10, 5, 1, 23.5},
        {"Australia/Lord_Howe", 2024, 4, 6, 1, 24.5},
        {"Asia/Kathmandu", 2024, 4, 6, 1, 24.0},
    };
    for (const auto& c : cases) {
        const auto& zone = Zone(c.zone);
        AstroDate noon(c.y, c.mo, c.d, 12, 0, 0, zone);
        AstroDate next = noon.AddDays(c.days);
        EXPECT_EQ(next.hour, 12) << c.zone << " " << c.mo << "/" << c.d;
        EXPECT_EQ(next.minute, 0);
        EXPECT_EQ(next.seconds, 0);
        EXPECT_NEAR((next.jd - noon.jd) * 24.0, c.hoursBetween, 1e-6) << c.zone;
        // Reading the plain sum in UTC gives the right day only because noon in these zones falls
        // between 01:00 and 17:00 UTC on the same date, well away from midnight.
        EXPECT_EQ(next.day, AstroDate(noon.jd + c.days, AstronomyTimeZoneInfo::Utc()).day);
    }
}

TEST_F(AstronomyTimeZoneInfoTest, UnknownIdsReachTheCaller) {
    // Ids are matched as they stand: the blank after America/New_York is not trimmed and makes a
    // real zone unknown. Paths are not accepted as ids either, even where such a file exists.
    for (const char* id : {"Nowhere/Atlantis", "", "../../etc/passwd", "/etc/localtime", "America/New_York "}) {
        EXPECT_THROW(AstronomyTimeZoneInfo::FindSystemTimeZoneById(id), TimeZoneNotFoundException) << id;
        EXPECT_EQ(AstronomyTimeZoneInfo::TryFindSystemTimeZoneById(id), nullptr) << id;
    }
    // The loop above has already shown that this id throws, so the handler is reached and the
    // message is compared.
    try {
        AstronomyTimeZoneInfo::FindSystemTimeZoneById("Nowhere/Atlantis");
    } catch (const TimeZoneNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Nowhere/Atlantis not found in timezone database");
    }
}

TEST_F(AstronomyTimeZoneInfoTest, EqualityByIdAndTheUtcShortcut) {
    const auto& a = Zone("Asia/Kathmandu");
    AstronomyTimeZoneInfo copy = a;
    EXPECT_NE(&copy, &a);
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(a == Zone("Europe/Moscow"));
    EXPECT_EQ(a.Id(), "Asia/Kathmandu");
    EXPECT_EQ(a.ToString(), "Asia/Kathmandu");
    EXPECT_EQ(&Zone("Asia/Kathmandu"), &a); // found once, kept

    const auto& utc = AstronomyTimeZoneInfo::Utc();
    EXPECT_EQ(utc.Id(), "UTC");
    EXPECT_EQ(&AstronomyTimeZoneInfo::Utc(), &utc);

    // A zone with the UTC id but not the shared instance is asked.
    auto rules = std::make_shared<CountingRules>("UTC", 3600);
    AstronomyTimeZoneInfo impostor(rules);
    // Equality looks at the id alone, so two zones can be equal and still give different offsets.
    EXPECT_TRUE(impostor == utc);
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0, impostor), 1.0f);
    // Exactly one call: the comparison above asks for no offset, and the conversion asks once.
    EXPECT_EQ(rules->calls, 1);
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0, utc), 0.0f);

    // A default-constructed zone has no rules and acts as offset 0 with an empty name. A null zone
    // gives 0 as well.
    AstronomyTimeZoneInfo none;
    EXPECT_FALSE(none.HasZone());
    EXPECT_EQ(none.GetUtcOffset(2451545.0).count(), 0);
    EXPECT_EQ(none.ToString(), "");
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0, nullptr), 0.0f);
}

TEST_F(AstronomyTimeZoneInfoTest, OffsetsOfHistoricZonesDropSeconds) {
    // Moscow's local mean time in 1900 was +2:30:17.
    const auto& moscow = Zone("Europe/Moscow");
    double jd = JdOfUnix(UnixOf(1900, 6, 1, 0, 0, 0));
    EXPECT_EQ(moscow.GetUtcOffset(jd).count(), 2 * 3600 + 30 * 60 + 17);
    // 9017 seconds are cut to 150 whole minutes, hence 2.5 hours; with the 17 seconds it would be
    // about 2.5047.
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(jd, moscow), 2.5f);
}

TEST_F(AstronomyTimeZoneInfoTest, ExtremeInstantsDoNotFail) {
    const auto& ny = Zone("America/New_York");
    for (double jd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0.0}) {
        auto offset = ny.GetUtcOffset(jd).count();
        // The bounds hold for New York's local mean time as well as for its winter and summer
        // time. An offset of 0 fails them, so falling back to UTC for NaN or infinity would be
        // noticed.
        EXPECT_GE(offset, -6 * 3600);
        EXPECT_LE(offset, -4 * 3600);
    }
    // A local reading far before the first transition must get the same offset as the earliest
    // instant.
    EXPECT_EQ(ny.OffsetForLocalReading(INT64_MIN / 2).count(),
              ny.GetUtcOffset(-std::numeric_limits<double>::infinity()).count());
}
