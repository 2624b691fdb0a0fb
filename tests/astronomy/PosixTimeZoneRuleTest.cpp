#include <gtest/gtest.h>

#include "astronomy/CalendarTime.h"
#include "astronomy/PosixTimeZoneRule.h"

using namespace Morvane::Astronomy;

namespace {

int64_t UnixOf(int y, int mo, int d, int h, int mi) {
    return CalendarTime::FromFields(y, mo, d, h, mi, 0, 0, DateTimeKind::Utc)->UnixMs() / 1000;
}

} // namespace

TEST(PosixTimeZoneRuleTest, ChangesHappenAtTheRuleInstants) {
    struct Case {
        const char* rule;
        int64_t change; // UTC instant of a change
        int32_t before, after;
    } cases[] = {
        // Second Sunday of March and first Sunday of November, 02:00 local.
        {"EST5EDT,M3.2.0,M11.1.0", UnixOf(2050, 3, 13, 7, 0), -18000, -14400},
        {"EST5EDT,M3.2.0,M11.1.0", UnixOf(2050, 11, 6, 6, 0), -14400, -18000},
        // Southern hemisphere, end at 03:00 daylight time.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", UnixOf(2024, 10, 5, 16, 0), 36000, 39600},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", UnixOf(2024, 4, 6, 16, 0), 39600, 36000},
        // Half-hour daylight saving with quoted names.
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", UnixOf(2300, 10, 6, 15, 30), 37800, 39600},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", UnixOf(2300, 3, 31, 15, 0), 39600, 37800},
        // Last Sunday ("5") of March and October, times relative to UTC 01:00.
        {"CET-1CEST,M3.5.0,M10.5.0/3", UnixOf(2099, 3, 29, 1, 0), 3600, 7200},
        {"CET-1CEST,M3.5.0,M10.5.0/3", UnixOf(2099, 10, 25, 1, 0), 7200, 3600},
        // Negative change times: 23:00 local on the Saturday before.
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", UnixOf(2060, 3, 28, 1, 0), -7200, -3600},
        // Day 60 without leap days is 1 March; zero-based day 59 is 29 February in a leap year.
        {"XXX3YYY,J60/2,J300/2", UnixOf(2024, 3, 1, 5, 0), -10800, -7200},
        {"XXX3YYY,59/2,300/2", UnixOf(2024, 2, 29, 5, 0), -10800, -7200},
        {"XXX3YYY,59/2,300/2", UnixOf(2023, 3, 1, 5, 0), -10800, -7200},
    };
    for (const auto& c : cases) {
        auto rule = PosixTimeZoneRule::Parse(c.rule);
        ASSERT_TRUE(rule) << c.rule;
        EXPECT_TRUE(rule->HasDaylightTime());
        EXPECT_EQ(rule->OffsetSecondsAt(c.change - 1), c.before) << c.rule << " " << c.change;
        EXPECT_EQ(rule->OffsetSecondsAt(c.change), c.after) << c.rule << " " << c.change;
    }
}

TEST(PosixTimeZoneRuleTest, FixedAndAllYearRules) {
    auto kathmandu = PosixTimeZoneRule::Parse("<+0545>-5:45");
    ASSERT_TRUE(kathmandu);
    EXPECT_FALSE(kathmandu->HasDaylightTime());
    EXPECT_EQ(kathmandu->OffsetSecondsAt(UnixOf(2200, 7, 1, 0, 0)), 20700);

    auto allYear = PosixTimeZoneRule::Parse("EST5EDT,0/0,J365/25");
    ASSERT_TRUE(allYear);
    for (int64_t t : {UnixOf(2050, 1, 1, 5, 30), UnixOf(2050, 7, 1, 0, 0), UnixOf(2051, 1, 1, 4, 30)})
        EXPECT_EQ(allYear->OffsetSecondsAt(t), -14400) << t;
}

TEST(PosixTimeZoneRuleTest, RejectsWhatItCannotRead) {
    for (const char* text : {"", "EST", "E5", "EST5EDT", "EST5EDT,M3.2.0", "EST5EDT,M13.1.0,M11.1.0",
                             "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "<+05>", "<+05",
                             "EST5EDT,M3.2.0,M11.1.0junk", "EST200", "EST5EDT,J0,J365", "EST5EDT,366,1"})
        EXPECT_FALSE(PosixTimeZoneRule::Parse(text)) << text;
}
