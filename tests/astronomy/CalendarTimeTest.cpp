/*
 * Checks that CalendarTime accepts only real calendar fields within years 1 to 9999, and that
 * fields and Unix milliseconds convert both ways. Creation and addition return an empty result
 * when out of range, so the tests dereference only results expected to exist.
 */
#include <gtest/gtest.h>

#include "astronomy/CalendarTime.h"

using namespace Morvane::Astronomy;

TEST(CalendarTimeTest, FieldsAreCheckedLikeACalendar) {
    EXPECT_TRUE(CalendarTime::FromFields(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc));
    EXPECT_TRUE(CalendarTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(CalendarTime::FromFields(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc));
    // Each row breaks one field, such as 29 February in a common year or a second of 60.
    int bad[][7] = {{2023, 2, 29, 0, 0, 0, 0}, {2023, 13, 1, 0, 0, 0, 0},   {2023, 0, 1, 0, 0, 0, 0},
                    {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 1, 24, 0, 0, 0},   {2023, 1, 1, 0, 60, 0, 0},
                    {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 1000}, {0, 1, 1, 0, 0, 0, 0},
                    {10000, 1, 1, 0, 0, 0, 0}, {2023, 1, 0, 0, 0, 0, 0}};
    for (auto& f : bad)
        EXPECT_FALSE(CalendarTime::FromFields(f[0], f[1], f[2], f[3], f[4], f[5], f[6], DateTimeKind::Utc))
            << f[0] << "-" << f[1];
}

TEST(CalendarTimeTest, FieldsReadBackIncludingBeforeTheEpoch) {
    auto t = *CalendarTime::FromFields(1969, 12, 31, 23, 59, 58, 750, DateTimeKind::Local);
    // 23:59:58.750 is 1.25 s before 1970. Reading the fields back needs division that rounds down,
    // or the time of day would come out negative. The Local kind does not shift the count.
    EXPECT_EQ(t.UnixMs(), -1250);
    EXPECT_EQ(t.Year(), 1969);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 31);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 750);
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    EXPECT_EQ(CalendarTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)->UnixMs(), CalendarTime::MinUnixMs);
    EXPECT_EQ(CalendarTime::FromFields(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc)->UnixMs(),
              CalendarTime::MaxUnixMs);
}

TEST(CalendarTimeTest, AddingStaysInRange) {
    auto last = *CalendarTime::FromUnixMs(CalendarTime::MaxUnixMs, DateTimeKind::Utc);
    EXPECT_FALSE(last.AddMilliseconds(1));
    // Adding this to a positive time would overflow 64 bits, so the range must be checked without
    // relying on a wrapped sum.
    EXPECT_FALSE(last.AddMilliseconds(INT64_MAX));
    EXPECT_FALSE(last.AddMilliseconds(INT64_MIN));
    auto back = last.AddMilliseconds(-999);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Second(), 59);
    EXPECT_EQ(back->Millisecond(), 0);
    EXPECT_FALSE(CalendarTime::FromUnixMs(CalendarTime::MinUnixMs - 1, DateTimeKind::Utc));
}
